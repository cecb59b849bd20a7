#pragma once
// UltimateIceBoom: the ice bomb event (at most one a level, static `instance`). `timeL` seconds
// after the scene starts, the bomb (`boss`), its blast zone (`plane`) and its fuse
// (`explosion`) appear and its timer runs `timeH` seconds. When it runs out the bomb goes and
// the blast (`blast`, a frost wave that freezes the balls it touches, and `flash`) is made at
// the bomb for a second. A flying ball that strikes the bomb (tag "Fire") defuses it: zone and
// fuse vanish, and no blast follows.
//
// The countdown runs in game seconds: every frame takes the frame's time off `time` until it
// falls below 0.
//
// TimerNo: the bomb's timer bar; its fill is the time left over `timeH`, every frame.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

class UltimateIceBoom : public engine::Component {
  public:
    static constexpr double BLAST_TIME = 1.0;
    static constexpr double DEFUSE_EFFECT_TIME = 1.0;

    static engine::Ref<UltimateIceBoom> instance;

    float timeL = 0.0f;  // seconds before it shows
    float timeH = 0.0f;  // its duration
    engine::Ref<engine::Object> boss, plane, explosion;
    engine::Template blast, flash;  // made at the bomb when the time runs out
    float time = 0.0f;              // seconds left

    bool showing() const { return showing_; }
    bool defused() const { return defused_; }
    bool blown() const { return blown_; }

    /// A flying ball struck `bomb`: the bomb hides with a burst, and its zone and fuse go.
    void Defuse(engine::Object& bomb);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show();
    void Blow();

    bool showing_ = false, defused_ = false, blown_ = false;
};

class TimerNo : public engine::Component {
  public:
    engine::Ref<engine::Image> timeBar;
    /// The fill of the bar (also kept here, for a bar drawn in the field).
    float fill = 1.0f;

    void Update() override;
};

}  // namespace beadline
