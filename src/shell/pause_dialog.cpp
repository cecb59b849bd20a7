/*
 * Runs the pause menu around the shared flag GameState::pauseGame, which is set half a second
 * after Start and cleared by each way out handled here. The toggles show the stored switches at
 * first and are written back by SaveSetting when the player picks menu or continue.
 */
#include "shell/pause_dialog.h"

#include "core/game_state.h"
#include "engine/timer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/c_utils.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace beadline {

int PauseDialog::adscount = 0;

void PauseGameSoon(Dialog& dialog) {
    engine::Ref<Dialog> ref(&dialog);
    engine::Timer::Schedule(dialog.object(), 0.5, [ref] {
        // A dialog closed within the half second must not set the flag, as nothing would be left
        // to clear it.
        if (ref && ref->IsShowing()) GameState::pauseGame = true;
    });
}

void PauseDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { MenuClick(); };
    onNoClick = [this] { ContinueClick(); };
    // Showing the stored switches is no change by the player: no click.
    if (music) music->SetIsOn(Music::IsEnabled(), false);
    if (sound) sound->SetIsOn(Sound::IsEnabled(), false);
    ++adscount;
    if (AdmobController* ads = AdmobController::instance.get()) {
        ads->ShowBannerBig();
        ads->HideBanner();
        // The static count outlives each dialog, so the interstitial is asked for on every second
        // one: 1, then 2, then back to 0.
        if (adscount == 2) ads->ShowInterstitial();
    }
    if (adscount == 2) adscount = 0;
    PauseGameSoon(*this);
}

// The back key is a way out too: it must not leave the chains standing.
void PauseDialog::Update() {
    // Runs before the base update, while isShowing still tells whether this dialog was open when
    // the key was pressed.
    if (world().input().backPressed() && isShowing) GameState::pauseGame = false;
    YesNoDialog::Update();
}

void PauseDialog::MenuClick() {
    GotoMenu();
}

void PauseDialog::GotoMenu() {
    GameState::pauseGame = false;
    SaveSetting();
    CUtils::LoadScene(1, true);
}

void PauseDialog::ContinueClick() {
    GameState::pauseGame = false;
    SaveSetting();
}

void PauseDialog::ReplayClick() {
    GameState::pauseGame = false;
    CUtils::ReloadScene(true);
    PlayButtonSound();
    Close();
}

void PauseDialog::SaveSetting() {
    // The true applies the music switch at once, starting or stopping the track.
    if (music && Music::instance) Music::instance->SetEnabled(music->isOn(), true);
    if (sound && Sound::instance) Sound::instance->SetEnabled(sound->isOn());
}

void PauseDialog::OnToggleChanged() {
    // Gives just the click; the new values wait for SaveSetting.
    PlayButtonSound();
}

void PauseDialog::CloseDialog() {
    GameState::pauseGame = false;
    if (AdmobController* ads = AdmobController::instance.get()) ads->HideBannerBig();
}

}  // namespace beadline
