#pragma once
// TButton: a two-state button; a click flips isOn, and the Image on its object shows `on` or
// `off` to match.
#include <string>

#include "shell/my_button.h"

namespace beadline {

class TButton : public MyButton {
  public:
    std::string on, off;  // sprite names

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    /// The base click (button sound), then the flip.
    void OnButtonClick() override;

  protected:
    bool isOn = false;
    void UpdateImage();
};

}  // namespace beadline
