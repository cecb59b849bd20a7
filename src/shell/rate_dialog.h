#pragma once
// The rate prompt of the map. Yes opens the game's store page (CUtils::storeUrl) and stops the
// prompt for good; no stops it for a while (the map reads "ask_rate_time").
#include "shell/yes_no_dialog.h"

namespace beadline {

class RateDialog : public YesNoDialog {
  public:
    /// Shows the large banner only: this dialog skips the common start-up and its hook.
    void Start() override;
    void OnYesClick() override;
    void OnNoClick() override;
};

}  // namespace beadline
