#include "shell/sound.h"

#include <array>

#include "shell/c_player_prefs.h"

namespace beadline {

engine::Ref<Sound> Sound::instance;

std::string_view Sound::OthersName(Others type) {
    static constexpr std::array<std::string_view, OTHERS_COUNT> NAMES = {"Shoot",
                                                                         "Hit",
                                                                         "Explosion",
                                                                         "Match",
                                                                         "FireBall",
                                                                         "MoveBack",
                                                                         "Pause",
                                                                         "Win",
                                                                         "Fail",
                                                                         "ChangeColor",
                                                                         "Ganchet",
                                                                         "Trungboss",
                                                                         "Trungcannon",
                                                                         "cannonxuathien",
                                                                         "trungboss2",
                                                                         "boss2xuathien",
                                                                         "trungbossbienhinh",
                                                                         "bossbienhinhban",
                                                                         "chapbanh",
                                                                         "bosstrum",
                                                                         "c1",
                                                                         "c2",
                                                                         "c3",
                                                                         "c4",
                                                                         "c5",
                                                                         "booter",
                                                                         "bossdie",
                                                                         "banhra",
                                                                         "trungcannon",
                                                                         "timer",
                                                                         "Bomtime",
                                                                         "booster",
                                                                         "cucruby",
                                                                         "ruby1",
                                                                         "bossbang"};
    return NAMES[static_cast<std::size_t>(type)];
}

void Sound::Awake() {
    instance = this;
}
void Sound::Start() {
    UpdateSetting();
}

void Sound::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool Sound::IsEnabled() {
    return CPlayerPrefs::GetBool(ENABLED_KEY, true);
}

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(ENABLED_KEY, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting() {
    const bool muted = IsMuted();
    if (audioSource) audioSource->SetMute(muted);
    if (loopAudioSource) loopAudioSource->SetMute(muted);
}

void Sound::PlayButton(Button type) {
    const auto index = static_cast<std::size_t>(type);
    if (audioSource && index < buttonClips.size()) audioSource->PlayOneShot(buttonClips[index]);
}

void Sound::Play(Others type, float volume) {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    const auto index = static_cast<std::size_t>(type);
    if (index < otherClips.size()) audioSource->PlayOneShot(otherClips[index]);
}

void Sound::Play(std::string_view clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

void Sound::Play(engine::AudioSource& player) {
    if (IsEnabled()) player.Play();
}

}  // namespace beadline
