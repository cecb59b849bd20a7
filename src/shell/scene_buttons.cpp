#include "shell/scene_buttons.h"

#include "engine/world.h"
#include "shell/c_utils.h"
#include "shell/dialog_requests.h"

namespace beadline {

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
    if (useKeyCode && KeyPressed(keyCode) && !DialogRequests::AnyShowing()) OnButtonClick();
}

void ButtonReplay::OnButtonClick() {
    MyButton::OnButtonClick();
    if (!showConfirmDialog) {
        CUtils::ReloadScene(useScreenFader);
        return;
    }
    DialogRequest request;
    request.dialog = "YesNo";
    request.replaceCurrent = false;
    request.message = std::string(CONFIRM_TEXT);
    request.onYes = [fade = useScreenFader] { CUtils::ReloadScene(fade); };
    DialogRequests::Show(std::move(request));
}

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    DialogRequest request;
    request.dialog = "Pause";
    DialogRequests::Show(std::move(request));
}

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}

void GotoScene::LoadScene() {
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void GotoScene::Update() {
    if (useKeyCode && KeyPressed(keyCode) && !DialogRequests::AnyShowing()) LoadScene();
}

}  // namespace beadline
