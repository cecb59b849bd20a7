#pragma once
// The generic buttons that change scenes, pause, rate and open dialogs, and GotoScene, the same
// key-or-call scene switch as a plain component. Their settings are scene data.
#include "engine/component.h"
#include "shell/dialog_type.h"
#include "shell/my_button.h"

namespace beadline {

/// Keys a scene switch can listen to; the back key (Escape on the desktop) is the one there is.
enum class KeyCode { None, Escape };

class ButtonPlay : public MyButton {
  public:
    int gotoIndex = 1;
    bool useScreenFader = false;
    void OnButtonClick() override;
};

class ButtonGotoScene : public MyButton {
  public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    KeyCode keyCode = KeyCode::Escape;
    void OnButtonClick() override;
    /// The key fires the change too, while no dialog is showing.
    void Update() override;
};

class ButtonReplay : public MyButton {
  public:
    static constexpr std::string_view CONFIRM_TEXT = "Do you want to replay the game ?";
    bool showConfirmDialog = false;
    bool useScreenFader = false;
    /// With confirmation: a yes/no dialog with no title, stacked over any open one, whose yes
    /// reloads the scene; without: reloads at once.
    void OnButtonClick() override;
};

class ButtonPause : public MyButton {
  public:
    /// Shows the pause dialog, replacing the current dialog.
    void OnButtonClick() override;
};

class ButtonRate : public MyButton {
  public:
    /// Opens the store page and stores "rate_game" = true.
    void OnButtonClick() override;
};

class ButtonOpenDialog : public MyButton {
  public:
    DialogType dialogType = DialogType::YesNo;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;
    /// Plays the button sound and shows the dialog of `dialogType` with `dialogShow`.
    void OnButtonClick() override;
};

class GotoScene : public engine::Component {
  public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    KeyCode keyCode = KeyCode::Escape;
    void LoadScene();
    void Update() override;
};

/// Whether `key` went down this frame.
bool KeyPressed(KeyCode key);

}  // namespace beadline
