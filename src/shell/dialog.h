#pragma once
// Base of every modal window. A dialog is created from its template by DialogController,
// shown with the animator's "show" trigger while the animator rests in "Idle", and destroyed
// after its "hide" clip (or at once). Dialogs are never reused.
//
// A dialog counts as showing only when it was shown from "Idle": one without an animator, or
// one whose animator is busy, is displayed but never marked showing, and Close then does
// nothing. The back key closes the current dialog (a hidden one is inactive and hears nothing),
// except a level-complete dialog and the continue offer, which wait for an answer.
//
// While its "show" clip plays (and `inputDelay` seconds after), a dialog's controls take no
// input: a cover over the whole dialog swallows presses, so a tap meant for the play field
// beneath cannot answer a dialog that has just appeared.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "shell/dialog_type.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace beadline {

class Dialog : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;  // taken from the dialog's own object when not set
    /// The animator state that plays the hiding clip; its length is the closing delay. Empty:
    /// the dialog closes at once.
    std::string hidingAnimation;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;

    engine::Event<Dialog&> onDialogOpened;
    /// Raised just before the dialog object is destroyed.
    engine::Event<Dialog&> onDialogClosed;
    /// Raised right after the dialog object was destroyed (its memory lasts to the frame's end).
    engine::Event<> onDialogCompleteClosed;

    DialogType dialogType = DialogType::QuitGame;
    bool isShowing = false;
    /// Seconds after the "show" clip has played before the controls take input.
    float inputDelay = 0.0f;

    void Awake() override;
    /// The dialog start-up every dialog runs when it first appears; overrides call it first.
    void Start() override;
    void Update() override;

    virtual void Show();
    virtual void Close();
    /// Hook run once the dialog is gone; dialogs that skip the start-up never hear it.
    virtual void OnDialogCompleteClosed() {}

    void DoClose();
    /// Deactivates the dialog under a stacked one; it stays in the stack.
    void Hide();
    bool IsIdle() const;
    bool IsShowing() const { return isShowing; }
    /// Whether the controls take input (the show has played and the delay passed).
    bool TakesInput() const { return !inputGuard_; }

  private:
    void GuardInput();
    void OpenInputWhenShown();

    engine::Ref<engine::Object> inputGuard_;
    double shownAt_ = -1.0;  // game time the show clip finished; < 0 while it plays
};

/// The default button click, through the game's sound settings (silent without them).
void PlayButtonSound();

}  // namespace beadline
