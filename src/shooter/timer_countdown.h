#pragma once
// TimerCountdown: the level timer of timed levels (static `instance`). It counts `timed` down
// once a second and shows "Timer:  " and the seconds left; at 10 seconds left it shows the
// hurry-up text and plays a warning. At 0 the level ends: won when `_winOrLose` is set, lost
// otherwise. Bonus-time pick-ups add seconds to `timed`. While the level is not being played
// (ended, waiting on its dialog) the clock stands.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace beadline {

class TimerCountdown : public engine::Component {
  public:
    static engine::Ref<TimerCountdown> instance;
    static constexpr int HURRY_UP_AT = 10;

    engine::Ref<engine::Text> timerCountdown;
    int timed = 60;
    bool _winOrLose = false;
    engine::Ref<engine::Text> hurryUp;

    /// What the clock shows with `seconds` left: "Timer:  " and the seconds.
    static std::string Caption(int seconds) { return "Timer:  " + std::to_string(seconds); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Count();
};

}  // namespace beadline
