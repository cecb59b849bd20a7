#pragma once
// The level-complete dialog, won or lost: counts the score up in `scoreText` and lights the
// stars earned. The level driver fills numStars, score and isWin between GetDialog and
// ShowDialog. The back key does not close it; its buttons are generic scene buttons.
#include "engine/routine.h"
#include "shell/dialog.h"

namespace engine {
class Object;
}

namespace beadline {

class CompleteDialog : public Dialog {
  public:
    /// Seconds between score ticks; the count-up takes about 52 of them.
    static constexpr double SCORE_TICK = 0.03;
    static constexpr int SCORE_STEPS = 52;

    /// Level-complete dialogs since the last interstitial, for the life of the process.
    static int adscount;

    engine::Ref<engine::Animator> starsAnim;
    engine::Ref<engine::Animator> scoreAnim;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Object> complete;
    engine::Ref<engine::Object> fail;
    int numStars = 0;
    int score = 0;
    bool isWin = false;

    void Start() override;

  private:
    engine::Routine StarAnimation();
    engine::Routine ScoreAnimation();
};

}  // namespace beadline
