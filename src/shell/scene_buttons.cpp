/*
 * Connects clicks and the back key to scene changes and dialogs. Each button first runs the base
 * click, then passes its settings to CUtils or the dialog manager. The two key-driven switches
 * poll in Update and hold back while a dialog is showing, so one back press does not both answer a
 * dialog and leave the scene.
 */
#include "shell/scene_buttons.h"

#include "engine/world.h"
#include "shell/c_utils.h"
#include "shell/dialog_controller.h"

namespace beadline {

namespace {

// Without a dialog manager this is false, so the key still works.
bool AnyDialogShowing() {
    const DialogController* dc = DialogController::instance.get();
    return dc != nullptr && dc->IsDialogShowing();
}

}  // namespace

// KeyCode::None never counts as pressed.
bool KeyPressed(KeyCode key) {
    return key == KeyCode::Escape && engine::World::Current().input().backPressed();
}

void ButtonPlay::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void ButtonGotoScene::Update() {
    // Goes through the click handler, so the key also gives the base click's sound.
    if (useKeyCode && KeyPressed(keyCode) && !AnyDialogShowing()) OnButtonClick();
}

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    if (!showConfirmDialog) {
        CUtils::ReloadScene(useScreenFader);
        return;
    }
    // The yes callback copies the fade setting and so does not need this button to exist when it
    // runs. Without a dialog manager the scene is not reloaded.
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowYesNoDialog(
            "", std::string(CONFIRM_TEXT), [fade = useScreenFader] { CUtils::ReloadScene(fade); },
            nullptr, DialogShow::STACK);
}

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = DialogController::instance.get())
        dc->ShowDialog(dialogType, dialogShow);
}

void GotoScene::LoadScene() {
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void GotoScene::Update() {
    // Unlike ButtonGotoScene, this loads the scene directly, with no button click involved.
    if (useKeyCode && KeyPressed(keyCode) && !AnyDialogShowing()) LoadScene();
}

}  // namespace beadline
