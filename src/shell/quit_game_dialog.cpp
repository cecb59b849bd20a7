#include "shell/quit_game_dialog.h"

#include "engine/world.h"

namespace beadline {

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { world().services().app->Quit(); };
}

}  // namespace beadline
