#include "shell/quit_game_dialog.h"

#include "engine/world.h"

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { world().services().app->Quit(); };
}
