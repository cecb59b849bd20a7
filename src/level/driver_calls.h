#pragma once
// The level driver's calls into the shell: level progress, analytics, dialogs, music, guides,
// the score bar, sounds and advertisements. Each appears in the play trace; the ones whose
// subsystem is not in the game yet do only that.
#include <string_view>

namespace beadline {

class MainController;

struct DriverCalls {
    /// The level the player chose (the stored current level).
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    /// A press of the cannon (swaps its two balls).
    static void PressCannon();
    static void LogLevelStart(int level);
    /// Start-up steps after the chains exist: the score bar's full mark, the level music after
    /// 1 s, the level's guide, the attempt count.
    static void OnLevelStarted(MainController& driver);
    static void ShowPauseDialog();
    static void ShowContinueOffer();
    static void ShowCompleteDialog(int stars, int score, bool isWin);
    static int ReachedStars();
    static int CurrentScore();
    static void RecordWin(int level, int stars);
    static void PlayEffect(std::string_view effect, float volume);
    static void ShowInterstitial();
};

}  // namespace beadline
