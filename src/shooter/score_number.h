#pragma once
// ScoreNumber: the score label of a level scene (static `instance`). It shows the level's score
// `score` in decimal on a Text of the same object, redrawn whenever the score changes; it keeps
// no score of its own.
#include "core/level_score.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace beadline {

class ScoreNumber : public engine::Component {
  public:
    static engine::Ref<ScoreNumber> instance;

    /// The score shown (set in the scene).
    engine::Ref<LevelScore> score;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Redraw();
};

}  // namespace beadline
