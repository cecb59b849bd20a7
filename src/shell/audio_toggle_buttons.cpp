/*
 * Each toggle copies its stored switch into the button on start and writes it back on a click. The
 * base click must run first, as it flips the isOn that is then stored.
 */
#include "shell/audio_toggle_buttons.h"

#include "shell/c_player_prefs.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace beadline {

void ButtonMusicToggle::Start() {
    TButton::Start();
    SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
    TButton::OnButtonClick();
    if (Music::instance) {
        Music::instance->SetEnabled(isOn, true);
    } else {
        // Without a live Music object the choice still goes to the preferences.
        CPlayerPrefs::SetBool(Music::ENABLED_KEY, isOn);
    }
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void ButtonSoundToggle::Start() {
    TButton::Start();
    SetIsOn(Sound::IsEnabled());
}

void ButtonSoundToggle::OnButtonClick() {
    TButton::OnButtonClick();
    if (Sound::instance) {
        Sound::instance->SetEnabled(isOn);
        // Played after the switch, so turning effects on is heard.
        Sound::instance->PlayButton(Sound::Button::Default);
    } else {
        CPlayerPrefs::SetBool(Sound::ENABLED_KEY, isOn);
    }
}

}  // namespace beadline
