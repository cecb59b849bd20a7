/*
 * Polls the back key in Update and opens the quit dialog if a dialog controller exists and shows
 * nothing.
 */
#include "shell/first_scene_controller.h"

#include "engine/world.h"
#include "shell/dialog_controller.h"

namespace beadline {

void FirstSceneController::Update() {
    if (!world().input().backPressed()) return;
    DialogController* dc = DialogController::instance.get();
    if (dc == nullptr || dc->IsDialogShowing()) return;
    dc->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
}

}  // namespace beadline
