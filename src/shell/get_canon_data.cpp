/*
 * Resets the stage in Start, then lets Update raise it by at most one a frame.
 */
#include "shell/get_canon_data.h"

#include "shell/c_player_prefs.h"
#include "shell/level_controller.h"

namespace beadline {

int GetCanonData::i = 1;

void GetCanonData::Start() {
    CPlayerPrefs::SetInt(LevelController::LEVEL_CANON_KEY, 1);
    i = CPlayerPrefs::GetInt(LevelController::LEVEL_CANON_KEY);
    level = LevelController::GetCurrentLevel();
}

void GetCanonData::Update() {
    const auto stage = static_cast<std::size_t>(i);
    // With thresholds {5, 10, 20} and level 12: 5 < 12 gives 2, 10 < 12 gives 3, then 3 < 3 fails.
    if (stage < levelCannon.size() && levelCannon[stage - 1] < level) {
        ++i;
        CPlayerPrefs::SetInt(LevelController::LEVEL_CANON_KEY, i);
    }
}

}  // namespace beadline
