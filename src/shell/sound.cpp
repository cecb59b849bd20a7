/*
 * Plays clips on one shared effects player and keeps its mute state in line with the stored
 * switch. Clicks and effects both end in PlayOneShot, which plays the clip and then traces it. The
 * switch itself lives in the preferences, so UpdateSetting has to run after a change before the
 * players follow it. Static callers reach the component through `instance`, which is set in Awake
 * and cleared on destruction.
 */
#include "shell/sound.h"

#include <array>

#include "level/play_trace.h"
#include "shell/c_player_prefs.h"

namespace beadline {

// A plain pointer that does not own the component; it is null before Awake and after OnDestroy.
Sound* Sound::instance = nullptr;

// Names are looked up by enumerator value, so this list must keep the order and length of Others.
// Case matters: "Trungcannon" is entry 12 and "trungcannon" is entry 28. The value is not
// range-checked, so it must be a real enumerator.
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
    // Applies the stored switch to the players, which would otherwise keep their own mute state
    // until the next change.
    UpdateSetting();
}

void Sound::OnDestroy() {
    // If another Sound has registered since, its pointer is left alone.
    if (instance == this) instance = nullptr;
}

bool Sound::IsEnabled() {
    // Reads the preference on each call instead of a cached copy; a missing entry counts as on.
    return CPlayerPrefs::GetBool(ENABLED_KEY, true);
}

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(ENABLED_KEY, enabled);
    // Must follow the write, because UpdateSetting reads the switch back from the preferences.
    UpdateSetting();
}

void Sound::UpdateSetting() {
    // Read once so that both players get the same state. Either player may be unset.
    const bool muted = IsMuted();
    if (audioSource) audioSource->SetMute(muted);
    if (loopAudioSource) loopAudioSource->SetMute(muted);
}

namespace {

// The one-shot on the effects player, and its trace line with the volume the device gets.
void PlayOneShot(engine::AudioSource& player, const std::string& clip, std::string_view name) {
    player.PlayOneShot(clip);
    // A muted player keeps its volume setting, so the trace has to put 0 in its place: an effect
    // at 0.5 is traced as 0.5 with effects on and as 0 with them off.
    const float volume = player.mute() ? 0.0f : player.volume();
    PlayTrace::Emit("sound", {{"effect", name}, {"volume", volume}});
}

}  // namespace

void Sound::PlayButton(Button type) {
    const auto index = static_cast<std::size_t>(type);
    // A button type with no clip assigned is skipped, without sound or trace line. The volume is
    // whatever the last effect left, so a click after PlayEffect plays at 0.5.
    if (audioSource && index < buttonClips.size())
        PlayOneShot(*audioSource, buttonClips[index], "button");
}

void Sound::Play(Others type, float volume) {
    if (!audioSource) return;
    // Set before the clip starts, so that both playback and trace use it. It changes even when the
    // type turns out to have no clip.
    audioSource->SetVolume(volume);
    const auto index = static_cast<std::size_t>(type);
    if (index < otherClips.size()) PlayOneShot(*audioSource, otherClips[index], OthersName(type));
}

void Sound::PlayEffect(Others type) {
    // Lets game code request an effect without checking whether the sound component exists.
    if (instance != nullptr) instance->Play(type, EFFECT_VOLUME);
}

void Sound::Play(engine::AudioSource& player) {
    // The switch is checked only at the start. UpdateSetting mutes just the two players held here,
    // so turning effects off later does not reach another player passed in.
    if (IsEnabled()) player.Play();
}

}  // namespace beadline
