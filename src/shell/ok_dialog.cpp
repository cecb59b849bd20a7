#include "shell/ok_dialog.h"

void OkDialog::OnOkClick() {
    PlayButtonSound();
    if (onOkClick) onOkClick();
    PlayButtonSound();
    Close();
}
