/*
 * Swaps the standard banner for the large one on opening, and runs the common yes or no handling
 * before its own step.
 */
#include "shell/rate_dialog.h"

#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/c_player_prefs.h"
#include "shell/c_utils.h"

namespace beadline {

void RateDialog::Start() {
    if (AdmobController* ads = AdmobController::instance.get()) {
        ads->ShowBannerBig();
        ads->HideBanner();
    }
}

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
}

void RateDialog::OnNoClick() {
    YesNoDialog::OnNoClick();
    // Only an explicit no stores the time; the yes path leaves it untouched.
    CPlayerPrefs::SetDouble("ask_rate_time", world().services().clock->LocalSeconds());
}

}  // namespace beadline
