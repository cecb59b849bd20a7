#pragma once
// The three-boss sequence and the timers that show a boss some time into the level.
//
// BaConBosss: the three bosses of a sequence in order; the later two start hidden. Each beaten
// boss calls ChangeBoss: the beaten one bursts and goes, and 3 s later the next one shows; after
// the third, 2 s later, the sequence reports a cleared path to the level driver (its index is
// the driver's path count, outside the chains' range, so it always counts).
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace beadline {

class BaConBosss : public engine::Component {
  public:
    static constexpr double NEXT_BOSS_DELAY = 3.0;
    static constexpr double EFFECT_TIME = 3.0;
    static constexpr double LAST_REPORT_DELAY = 2.0;

    static inline engine::Ref<BaConBosss> instance;

    engine::Ref<engine::Object> boss1, boss2, boss3;
    int soBoss = 3;  // bosses not yet beaten

    /// The boss of the sequence now beaten: 3 → 2 → 1 → 0; a call after the third does nothing.
    void ChangeBoss();

    void Awake() override { instance = this; }
    void Start() override;
};

/// Shows `boss` `timeL` seconds after the level starts.
class HienBoss : public engine::Component {
  public:
    engine::Ref<engine::Object> boss;
    float timeL = 0.0f;
    void Start() override;
};

/// As HienBoss; `speed` is the flight speed two projectile kinds read.
class HienBoss2Tay : public engine::Component {
  public:
    static inline engine::Ref<HienBoss2Tay> instance;
    engine::Ref<engine::Object> boss;
    float timeL = 0.0f;
    float speed = 3.0f;
    void Awake() override { instance = this; }
    void Start() override;
};

/// A boss shown for a while only in a level played at the frontier of progress (the ruby
/// pick-up's flag): hidden at once otherwise; else shown after `timeL` seconds and removed
/// `timeHide` seconds after that.
class HienBoss2 : public engine::Component {
  public:
    engine::Ref<engine::Object> boss;
    float timeL = 0.0f;
    float timeHide = 0.0f;
    void Start() override;
};

/// Shows `boss` now.
void ShowBoss(engine::Object& boss);

}  // namespace beadline
