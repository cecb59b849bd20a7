#pragma once
// Sound: button clicks and the game's effect clips, and the persistent effects switch
// ("sound_enabled", default on). Every one-shot of the game goes through here and is written to
// the play trace as a "sound" event with the volume it really plays at. With effects off both
// players are muted: one-shots are still issued, at volume 0, so switching back on is audible at
// once. One instance lives on the persistent services object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace beadline {

class Sound : public engine::Component {
  public:
    enum class Button { Default };
    enum class Others {
        Shoot,
        Hit,
        Explosion,
        Match,
        FireBall,
        MoveBack,
        Pause,
        Win,
        Fail,
        ChangeColor,
        Ganchet,
        Trungboss,
        Trungcannon,
        cannonxuathien,
        trungboss2,
        boss2xuathien,
        trungbossbienhinh,
        bossbienhinhban,
        chapbanh,
        bosstrum,
        c1,
        c2,
        c3,
        c4,
        c5,
        booter,
        bossdie,
        banhra,
        trungcannon,
        timer,
        Bomtime,
        booster,
        cucruby,
        ruby1,
        bossbang,
    };
    static constexpr int OTHERS_COUNT = 35;
    static std::string_view OthersName(Others type);

    static constexpr std::string_view ENABLED_KEY = "sound_enabled";
    /// The volume of the play field's effects.
    static constexpr float EFFECT_VOLUME = 0.5f;

    static Sound* instance;

    engine::Ref<engine::AudioSource> audioSource;      // one-shot effects
    engine::Ref<engine::AudioSource> loopAudioSource;  // muted together with audioSource
    std::vector<std::string> buttonClips;              // indexed by Button
    std::vector<std::string> otherClips;               // indexed by Others

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    /// Stores the switch, then UpdateSetting().
    void SetEnabled(bool enabled);
    /// Mutes both players when effects are off, unmutes them when on.
    void UpdateSetting();

    void PlayButton(Button type = Button::Default);
    /// Sets the effects player's volume (it stays so for later one-shots, clicks included),
    /// then plays the clip once.
    void Play(Others type, float volume);
    /// Play(type, EFFECT_VOLUME) on the instance; nothing without one.
    static void PlayEffect(Others type);
    /// Starts another player, only while effects are on.
    void Play(engine::AudioSource& player);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace beadline
