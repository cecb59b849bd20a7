#pragma once
// The rate prompt of the map. Yes opens the game's store page and stops the prompt for good;
// no stops it for a while (the map reads "ask_rate_time").
#include <string>

#include "shell/yes_no_dialog.h"

namespace beadline {

class RateDialog : public YesNoDialog {
  public:
    /// The game's store page (a build setting, filled in by the template).
    std::string storeUrl;

    /// Shows the large banner only: this dialog skips the common start-up and its hook.
    void Start() override;
    void OnYesClick() override;
    void OnNoClick() override;
};

}  // namespace beadline
