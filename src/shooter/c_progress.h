#pragma once
// CProgress: the star bar of a level. Its width shows `current` as a share of `maxProgress`
// (the level driver sets that to the level's full mark); each threshold of `targetsPercent`
// shows its star once reached, and stays reached. The number of reached thresholds is the
// number of stars earned. With `maxProgress` 0 the bar never changes.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

class CProgress : public engine::Component {
public:
    std::vector<float> targetsPercent;
    float maxProgress = 1000.0f;
    std::vector<engine::Ref<engine::Object>> stars;
    std::vector<bool> reachTargets;
    engine::Ref<engine::RectTransform> rectransform;
    float maxWidth = 0.0f;
    float current = 0.0f;

    float Current() const { return current; }
    /// Sets the value and redraws.
    void SetCurrent(float value);
    int GetReachedTarget() const;

    void Start() override;

private:
    void Redraw();
};

}  // namespace beadline
