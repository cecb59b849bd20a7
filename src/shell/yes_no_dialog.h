#pragma once
// A dialog with a yes and a no answer; either answer runs its callback (if set), plays the
// button sound and closes the dialog.
#include <functional>

#include "shell/dialog.h"

namespace beadline {

class YesNoDialog : public Dialog {
  public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;

    virtual void OnYesClick();
    virtual void OnNoClick();
};

}  // namespace beadline
