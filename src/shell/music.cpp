/*
 * Plays one track at a time through a single audio source. Play filters out requests that need no
 * change and starts ChangeTrack, which fades, swaps the clip and records it in currentType;
 * UpdateSetting replays that type when music is switched back on.
 */
#include "shell/music.h"

#include <array>

#include "engine/routine.h"
#include "shell/c_player_prefs.h"

namespace beadline {

engine::Ref<Music> Music::instance;

std::string_view Music::TypeName(Type type) {
    static constexpr std::array<std::string_view, TYPE_COUNT> NAMES = {"None",  "Home",  "Main1",
                                                                       "Main2", "Main3", "Main4"};
    return NAMES[static_cast<std::size_t>(type)];
}

void Music::Awake() {
    instance = this;
}

void Music::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool Music::IsEnabled() {
    return CPlayerPrefs::GetBool(ENABLED_KEY, true);
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(ENABLED_KEY, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource) return;
    if (IsEnabled()) {
        Play(currentType);
    } else {
        audioSource->Stop();
    }
}

void Music::Play(Type type) {
    if (type == Type::None || !audioSource) return;
    if (type == currentType && audioSource->isPlaying()) return;
    StartRoutine(ChangeTrack(type));
}

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

engine::Routine Music::ChangeTrack(Type type) {
    // From full volume this takes five steps, 1.0 to about 0, or half a second. The source is
    // tested again after each wait because it may be gone by then.
    while (audioSource && audioSource->volume() >= 0.1f) {
        audioSource->SetVolume(audioSource->volume() - 0.2f);
        co_await engine::Wait(0.1);
    }
    if (!audioSource) co_return;
    audioSource->Stop();
    const auto index = static_cast<std::size_t>(type);
    // The switch is read after the fade, so music turned off meanwhile stays silent.
    if (IsEnabled() && index < musicClips.size()) {
        currentType = type;
        audioSource->clip = musicClips[index];
        audioSource->Play();
    }
    // Restored even when nothing was started; otherwise the next track would begin at the faded
    // volume.
    audioSource->SetVolume(1.0f);
}

}  // namespace beadline
