#pragma once
// ScoreNumber: the level score (one per level scene, static `instance`). The score starts at 0
// with the scene and only grows; every gain also feeds the star bar `progress`. A Text on the
// same object, if there is one, always shows the score.
#include "engine/component.h"
#include "engine/handle.h"
#include "shooter/c_progress.h"

namespace beadline {

class ScoreNumber : public engine::Component {
public:
    static engine::Ref<ScoreNumber> instance;

    int _number = 0;
    engine::Ref<CProgress> progress;

    int Number() const { return _number; }
    void AddScore(int points);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Redraw();
};

}  // namespace beadline
