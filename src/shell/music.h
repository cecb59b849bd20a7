#pragma once
// Music: the background track of each scene, with a short fade when the track changes, and the
// persistent music switch ("music_enabled", default on). One instance lives on the persistent
// services object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace beadline {

class Music : public engine::Component {
  public:
    enum class Type { None, Home, Main1, Main2, Main3, Main4 };
    static constexpr int TYPE_COUNT = 6;
    static std::string_view TypeName(Type type);

    static constexpr std::string_view ENABLED_KEY = "music_enabled";

    static engine::Ref<Music> instance;

    engine::Ref<engine::AudioSource> audioSource;
    /// Clip names indexed by Type (the entry for None is unused).
    std::vector<std::string> musicClips;
    Type currentType = Type::None;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    /// Stores the switch; with updateMusic, applies it at once (UpdateSetting).
    void SetEnabled(bool enabled, bool updateMusic);
    /// Without a player: nothing. Enabled: Play(currentType); disabled: stops the player.
    void UpdateSetting();
    /// None, or the current track while it plays: nothing. Otherwise the track change starts:
    /// the player fades out by 0.2 every 0.1 s while its volume is at least 0.1, stops, starts
    /// `type` if music is enabled (else currentType stays), and returns to full volume.
    void Play(Type type);
    void Play() { Play(currentType); }
    void Stop();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine ChangeTrack(Type type);
};

}  // namespace beadline
