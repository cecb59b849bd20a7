#pragma once
// The game's sounds, synthesized at start-up so that every name the game plays exists: one
// short effect per Sound::Others value, the button click, and one looping track per Music::Type
// (None has none). Clips are 16-bit mono PCM; an audio device looks them up by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/music.h"
#include "shell/sound.h"

namespace engine {
class AudioClipLibrary;
class Object;
class World;
}  // namespace engine

namespace beadline {

struct AudioClip {
    static constexpr int SAMPLE_RATE = 22050;
    std::string name;
    bool loop = false;
    std::vector<std::int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / SAMPLE_RATE; }
};

std::string EffectClipName(Sound::Others type);  // "sfx_" + name
std::string ButtonClipName(Sound::Button type);  // "button_Default"
std::string MusicClipName(Music::Type type);     // "music_" + name; "" for None

/// Every clip, generated on the first call (deterministic: the same samples every run).
const std::vector<AudioClip>& GameAudioClips();
const AudioClip* FindAudioClip(std::string_view name);
/// Every clip in the form an audio device plays.
std::shared_ptr<engine::AudioClipLibrary> GameAudioLibrary();

/// The persistent audio object: Music with its player and Sound with its two players, their
/// clip lists filled with the names above. Music and Sound register their instances.
engine::Object& CreateAudioObject(engine::World& world);

}  // namespace beadline
