#include "shell/level_controller.h"

#include <algorithm>

#include "shell/c_player_prefs.h"

namespace beadline {

std::string LevelController::NumStarKey(int level) {
    return "num_star_level_" + std::to_string(level);
}

int LevelController::GetCurrentLevel() {
    return CPlayerPrefs::GetInt(CURRENT_LEVEL_KEY, 1);
}
void LevelController::SetCurrentLevel(int level) {
    CPlayerPrefs::SetInt(CURRENT_LEVEL_KEY, level);
}
int LevelController::GetUnlockLevel() {
    return CPlayerPrefs::GetInt(UNLOCKED_LEVEL_KEY, 1);
}
// A level's outcome is saved at once: a crash or a killed process right after a win must not
// take the unlock or the stars with it.
void LevelController::SetUnlockLevel(int level) {
    CPlayerPrefs::SetInt(UNLOCKED_LEVEL_KEY, level);
    CPlayerPrefs::Save();
}

int LevelController::GetNumStar(int level, int defaultStar) {
    return CPlayerPrefs::GetInt(NumStarKey(level), defaultStar);
}

void LevelController::SetNumStar(int level, int value) {
    CPlayerPrefs::SetInt(NumStarKey(level), std::max(value, GetNumStar(level, 0)));
    CPlayerPrefs::Save();
}

void LevelController::RecordOutcome(int level, bool isWin, int stars) {
    if (!isWin) return;
    SetNumStar(level, stars);
    if (level == GetUnlockLevel()) SetUnlockLevel(level + 1);
}

}  // namespace beadline
