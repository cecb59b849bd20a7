#pragma once
// A dialog with a single OK answer.
#include <functional>

#include "shell/dialog.h"

namespace beadline {

class OkDialog : public Dialog {
  public:
    std::function<void()> onOkClick;

    /// Plays the button sound, runs onOkClick, plays the sound again and closes.
    virtual void OnOkClick();
};

}  // namespace beadline
