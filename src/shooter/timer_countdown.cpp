/*
 * Runs the level clock as one routine, started from Start, that waits a second, lowers `timed`,
 * redraws the label and looks again. Since `timed` is read afresh on each pass, seconds added to
 * it while the routine waits lengthen the countdown. When none are left, the routine passes the
 * result to the ShooterHost on the object named "MainController", hides the clock and ends.
 */
#include "shooter/timer_countdown.h"

#include <string>

#include "chain/effects.h"
#include "core/play_trace.h"
#include "engine/object.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shooter/shooter_host.h"

namespace beadline {

engine::Ref<TimerCountdown> TimerCountdown::instance;

namespace {

void Show(engine::Ref<engine::Text>& label, bool on) {
    if (engine::Text* t = label.get()) t->object().SetActive(on);
}

}  // namespace

void TimerCountdown::Awake() {
    instance = this;
}

// The check keeps a timer that goes away late from clearing the reference a newer one set in its
// Awake.
void TimerCountdown::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void TimerCountdown::Start() {
    Show(hurryUp, false);
    PlayTrace::Emit("timer", {{"seconds", timed}, {"winWhenUp", _winOrLose}});
    StartRoutine(Count());
}

engine::Routine TimerCountdown::Count() {
    for (;;) {
        // While the level has ended another way the clock stands (no warning behind its
        // dialog); a continued level takes it up again.
        if (const ShooterHost* host = ShooterHost::host.get(); host && !host->IsPlaying()) {
            Show(hurryUp, false);
            co_await engine::Wait(1.0);
            continue;
        }
        // Tested before the wait, so a timer that starts at 0 ends the level at once.
        if (timed <= 0) {
            PlayTrace::Emit("timeUp", {{"isWin", _winOrLose}});
            engine::Object* found = world().Find("MainController");
            ShooterHost* driver = found != nullptr ? found->GetComponent<ShooterHost>() : nullptr;
            if (driver != nullptr) {
                if (_winOrLose)
                    driver->OnCompletePath(100);
                else
                    driver->OnComplete();
            }
            Show(timerCountdown, false);
            co_return;
        }
        co_await engine::Wait(1.0);
        --timed;
        if (engine::Text* t = timerCountdown.get()) t->text = Caption(timed);
        // An exact match, so the text stays up for one tick: from 60, the fiftieth tick leaves 10
        // and shows it, and the tick to 9 hides it.
        if (timed == HURRY_UP_AT) {
            Show(hurryUp, true);
            Sound::PlayEffect(Sound::Others::timer);
            if (engine::Text* h = hurryUp.get())
                h->transform().Translate(engine::Vec3{0.0f, world().deltaTime(), 0.0f});
        } else {
            Show(hurryUp, false);
        }
    }
}

}  // namespace beadline
