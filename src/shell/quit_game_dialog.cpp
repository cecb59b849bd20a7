/*
 * Makes yes save the preferences first and then ask the application to quit.
 */
#include "shell/quit_game_dialog.h"

#include "engine/world.h"
#include "shell/c_player_prefs.h"

namespace beadline {

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] {
        CPlayerPrefs::Save();
        world().services().app->Quit();
    };
}

}  // namespace beadline
