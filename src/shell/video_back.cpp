/*
 * Carries out the player's answer to the continue offer. Start asks for the game to be paused, and
 * the answers that resume or restart play clear GameState::pauseGame themselves before closing. A
 * continue for rubies is either paid in full, or turned into a toast and the shop stacked over the
 * offer.
 */
#include "shell/video_back.h"

#include "chain/sphere_controller.h"
#include "engine/world.h"
#include "level/game_state.h"
#include "level/main_controller.h"
#include "services/admob_controller.h"
#include "shell/c_utils.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/pause_dialog.h"
#include "shell/rewarded_button.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"

namespace beadline {

engine::Ref<VideoBack> VideoBack::instance;

void VideoBack::Awake() {
    // The override replaces the inherited set-up, so that has to be called by name.
    YesNoDialog::Awake();
    instance = this;
}

void VideoBack::OnDestroy() {
    // Clears the slot only if it still points here, so a newer offer that has taken it stays
    // reachable.
    if (instance == this) instance = nullptr;
}

void VideoBack::Start() {
    YesNoDialog::Start();
    if (AdmobController* ads = AdmobController::instance.get()) {
        ads->ShowBannerBig();
        ads->HideBanner();
    }
    PauseGameSoon(*this);
}

void VideoBack::WatchVideo() {
    if (RewardedButton* button = RewardedButton::instance.get()) button->OnClick();
    world().services().prefs->SetInt(VIDEO_CLICK_KEY, VIDEO_CLICK_CONTINUE);
}

void VideoBack::RubiesClick() {
    // A balance of exactly 6 is enough. With 5, nothing is debited and the offer is not closed.
    if (CurrencyController::GetBalance() >= CONTINUE_PRICE) {
        CurrencyController::DebitBalance(CONTINUE_PRICE);
        GameState::pauseGame = false;
        Close();
        SphereController::BackwardAds();
        return;
    }
    Toast::ShowMessage("Not enough rubies, please buy more.", 1.5);
    DialogController* dc = DialogController::instance.get();
    if (dc == nullptr) return;
    // The cast gives null both for a missing dialog and for one of another type; the toast is then
    // the only answer.
    auto* shop = dynamic_cast<ShopDialog*>(dc->GetDialog(DialogType::Shop));
    if (shop == nullptr) return;
    if (shop->tabs) shop->tabs->SetCurrentTab(1);
    dc->ShowDialog(*shop, DialogShow::STACK);  // closing the shop brings the offer back
}

void VideoBack::DongOver() {
    Close();
    if (MainController* main = MainController::instance.get()) main->OnComplete();
}

void VideoBack::ReplayClick() {
    GameState::pauseGame = false;
    CUtils::ReloadScene(true);
    PlayButtonSound();
    Close();
}

void VideoBack::CloseDialog() {
    GameState::pauseGame = false;
}

void VideoBack::OnToggleChanged() {
    PlayButtonSound();
}

}  // namespace beadline
