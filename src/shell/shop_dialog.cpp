/*
 * Sells booster packs for rubies and ties the pause state and the banners to the shop's opening
 * and closing. OpenOnTab selects the tab before showing the dialog. Back and the close control
 * both resume the game, unless a continue offer still exists.
 */
#include "shell/shop_dialog.h"

#include "core/game_state.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/c_player_prefs.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/pause_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "shell/video_back.h"

namespace beadline {

namespace {

// A continue offer waiting under the shop keeps the level paused until it is answered.
void ResumeUnlessAnOfferWaits() {
    if (!VideoBack::instance) GameState::pauseGame = false;
}

}  // namespace

void ShopDialog::OpenOnTab(int tab, DialogShow option) {
    DialogController* dc = DialogController::instance.get();
    if (dc == nullptr) return;
    auto* shop = dynamic_cast<ShopDialog*>(dc->GetDialog(DialogType::Shop));
    if (shop == nullptr) return;
    if (shop->tabs) shop->tabs->SetCurrentTab(tab);
    dc->ShowDialog(*shop, option);
}

void ShopDialog::Start() {
    if (AdmobController* ads = AdmobController::instance.get()) {
        // The large banner is hidden in any case; the standard one appears only if "remove_ads" is
        // not set.
        ads->HideBannerBig();
        if (!CPlayerPrefs::GetBool("remove_ads", false)) ads->ShowBanner();
    }
    Dialog::Start();
    PauseGameSoon(*this);
}

void ShopDialog::Update() {
    // Checked before the base Update, which may handle the same back press and change isShowing.
    if (world().input().backPressed() && isShowing) ResumeUnlessAnOfferWaits();
    Dialog::Update();
}

void ShopDialog::OnBuyBoosterClick(int boosterID) {
    // Guards the array index below; an unknown id costs and grants nothing.
    if (boosterID < 0 || boosterID >= static_cast<int>(BOOSTER_NUMBERS.size())) return;
    // A balance of exactly 10 is enough. With 9 the player is sent to tab 1, where rubies are
    // earned.
    if (CurrencyController::GetBalance() < BOOSTER_PRICE) {
        Toast::ShowMessage("Not enough rubies, please buy more.", 1.5);
        if (tabs) tabs->SetCurrentTab(1);
        return;
    }
    // Id 2 adds 4 boosters, and the debit below takes 10 rubies whatever the pack size.
    Utils::ChangeBoosterNumber(boosterID, BOOSTER_NUMBERS[boosterID]);
    Toast::ShowMessage("Succesful", 1.5);
    CurrencyController::DebitBalance(BOOSTER_PRICE);
}

void ShopDialog::CloseDialog() {
    ResumeUnlessAnOfferWaits();
    if (AdmobController* ads = AdmobController::instance.get()) ads->HideBanner();
}

}  // namespace beadline
