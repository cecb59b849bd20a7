#pragma once
// The ruby pick-up some levels place in the field (static `instance`: the one created last). A
// ball that touches it credits 1–4 rubies, and it bursts and goes 1.2 s later; every touch in
// that time credits again. `flag` (true at program start) is set by the map when a level starts:
// whether the chosen level is at or beyond the unlocked one; a level shows its pick-up only
// then.
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/skeleton.h"
#include "shell/level_controller.h"

namespace beadline {

class RubyIncrease : public engine::Component {
  public:
    static inline bool& flag = LevelController::startsAtFrontier;
    static engine::Ref<RubyIncrease> instance;
    static constexpr int MIN_RUBIES = 1, MAX_RUBIES = 4;
    static constexpr double REMOVE_TIME = 1.2;

    engine::Ref<engine::SkeletonAnimation> skeletoAnimation;
    /// The rubies the last touch credited.
    int x = 0;

    void Awake() override { instance = this; }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace beadline
