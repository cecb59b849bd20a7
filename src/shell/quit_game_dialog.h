#pragma once
// The quit confirmation of the home screen: yes quits the application, no only closes.
#include "shell/yes_no_dialog.h"

namespace beadline {

class QuitGameDialog : public YesNoDialog {
  public:
    void Start() override;
};

}  // namespace beadline
