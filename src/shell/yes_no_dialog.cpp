/*
 * Each answer runs its callback before Close, so the callback comes while the dialog is open.
 */
#include "shell/yes_no_dialog.h"

namespace beadline {

void YesNoDialog::OnYesClick() {
    if (onYesClick) onYesClick();
    PlayButtonSound();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    PlayButtonSound();
    Close();
}

}  // namespace beadline
