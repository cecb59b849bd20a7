/*
 * Presents a level's result when the dialog starts: two independent routines animate the stars and
 * the score while the win or fail object is switched on. The result fields must be filled before
 * Start, which reads isWin at once.
 */
#include "shell/complete_dialog.h"

#include <algorithm>
#include <string>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "services/admob_controller.h"

namespace beadline {

int CompleteDialog::adscount = 0;

void CompleteDialog::Start() {
    Dialog::Start();
    if (isWin) StartRoutine(StarAnimation());
    StartRoutine(ScoreAnimation());
    if (complete) complete->SetActive(isWin);
    if (fail) fail->SetActive(!isWin);
    // Every second dialog, wins and losses alike, is followed by an interstitial.
    if (adscount++ == 1) {
        // Without an ad controller the counter still resets, so the rhythm of two continues.
        if (AdmobController* ads = AdmobController::instance.get()) ads->ShowInterstitial();
        adscount = 0;
    }
}

engine::Routine CompleteDialog::StarAnimation() {
    co_await engine::Wait(0.7);
    if (numStars == 0 || !starsAnim) co_return;
    starsAnim->SetTrigger(numStars == 1 ? "one" : numStars == 2 ? "two" : "three");
}

engine::Routine CompleteDialog::ScoreAnimation() {
    co_await engine::Wait(0.4);
    // A score of 1000 gives a step of 19: 52 ticks reach 988 and the 53rd is capped at 1000. The
    // minimum of 1 keeps the loop moving for scores below 52.
    const int step = std::max(score / SCORE_STEPS, 1);
    int shown = 0;
    while (shown < score) {
        co_await engine::Wait(SCORE_TICK);
        shown = std::min(shown + step, score);
        if (scoreText) scoreText->text = std::to_string(shown);
    }
    if (scoreAnim) scoreAnim->SetTrigger("animate");
}

}  // namespace beadline
