#include "shell/development_only.h"

#include "shell/c_player_prefs.h"
#include "shell/level_controller.h"

namespace beadline {

void DevelopmentOnly::Start() {
    if (setRuby) {
        // The ruby balance is "coins"; like every balance change it is flushed at once.
        CPlayerPrefs::SetInt("coins", ruby);
        CPlayerPrefs::Save();
    }
    if (setUnlockLevel) LevelController::SetUnlockLevel(unlockLevel);
    if (clearAllPrefs) {
        CPlayerPrefs::DeleteAll();
        CPlayerPrefs::Save();
    }
}

}  // namespace beadline
