/*
 * Answers the click by running the optional callback before closing.
 */
#include "shell/ok_dialog.h"

namespace beadline {

void OkDialog::OnOkClick() {
    PlayButtonSound();
    if (onOkClick) onOkClick();
    PlayButtonSound();
    Close();
}

}  // namespace beadline
