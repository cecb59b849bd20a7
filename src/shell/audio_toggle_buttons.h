#pragma once
// The music and sound toggle buttons. On start each shows its switch; a click plays the button
// sound, flips, stores the switch and plays the button sound again (after switching effects
// off, that second click is already muted).
#include "shell/t_button.h"

namespace beadline {

class ButtonMusicToggle : public TButton {
  public:
    void Start() override;
    void OnButtonClick() override;
};

class ButtonSoundToggle : public TButton {
  public:
    void Start() override;
    void OnButtonClick() override;
};

}  // namespace beadline
