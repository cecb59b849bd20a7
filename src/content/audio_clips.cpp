/*
 * Synthesizes the game's sounds from plain waveforms and sets up the object that plays them.
 * GameAudioClips builds one table on first use, with Effect for the short sounds and Track for the
 * music, and keeps it until the program ends; FindAudioClip and GameAudioLibrary read that table.
 * CreateAudioObject gives Music and Sound clip names, not samples. Table and players take those
 * names from the same three functions, which is what makes a lookup match.
 */
#include "content/audio_clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio_clips.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/world.h"

namespace beadline {
namespace {

constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr double TAU = 2.0 * std::numbers::pi;

// A small fixed-seed generator: the clips must not depend on any run's random source.
struct Lcg {
    std::uint32_t state;
    double Next() {  // 0…1
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat quickly. The result
        // can be 0 but stays below 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    }
};

std::int16_t ToSample(double v) {
    // The clamp keeps the cast in range: 1.0 becomes 32000, under the 16-bit limit of 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0));
}

double Wave(int shape, double phase, Lcg& noise) {
    switch (shape) {
        case 0:
            return std::sin(phase);
        case 1:
            return std::sin(phase) > 0.0 ? 0.6 : -0.6;  // square
        case 2:
            // With x the fraction of a turn, this is 1 at x = 0, 0 at a quarter and -1 at half.
            return 2.0 * std::fabs(std::fmod(phase / TAU, 1.0) * 2.0 - 1.0) - 1.0;  // triangle
        default:
            return noise.Next() * 2.0 - 1.0;  // noise
    }
}

// One effect: a tone (or noise burst) gliding from f0 to f1 with a fast attack and a decay.
AudioClip Effect(std::string name, int index) {
    const int shape = index % 4;
    // The index is the enum value, so reordering Sound::Others changes how effects sound. It picks
    // 0 to 23 semitones above 220 Hz: index 5 gives 35 % 24 = 11, about 415 Hz.
    const double f0 = 220.0 * std::pow(2.0, (index * 7 % 24) / 12.0);
    const double f1 = f0 * (index % 3 == 0 ? 0.5 : index % 3 == 1 ? 1.5 : 1.0);
    const double length = 0.12 + 0.04 * (index % 9);
    const auto n = static_cast<std::size_t>(length * RATE);
    AudioClip clip{std::move(name), false, {}};
    clip.samples.resize(n);
    Lcg noise{static_cast<std::uint32_t>(index) * 2654435761u + 1u};
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Sums the phase sample by sample because the pitch moves; multiplying the current pitch
        // by the elapsed time would distort the glide.
        phase += TAU * (f0 + (f1 - f0) * t) / RATE;
        const double envelope = std::min(1.0, t * 40.0) * std::pow(1.0 - t, 2.0);
        clip.samples[i] = ToSample(0.5 * envelope * Wave(shape, phase, noise));
    }
    return clip;
}

// One track: a bass line and a pentatonic melody over 8 bars; every note ends at silence, so
// the loop joins without a click.
AudioClip Track(std::string name, int type) {
    static constexpr int SCALE[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const double bpm = 84.0 + 12.0 * type;
    const double beat = 60.0 / bpm;
    const int beats = 32;
    const double root = 196.0 * std::pow(2.0, (type * 5 % 12) / 12.0);
    const auto n = static_cast<std::size_t>(beats * beat * RATE);
    std::vector<double> mix(n, 0.0);
    Lcg pick{static_cast<std::uint32_t>(type) * 40503u + 7u};
    auto note = [&](int startBeat, double lengthBeats, double freq, double gain) {
        const auto start = static_cast<std::size_t>(startBeat * beat * RATE);
        const auto len = static_cast<std::size_t>(lengthBeats * beat * RATE);
        for (std::size_t i = 0; i < len && start + i < n; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(len);
            const double envelope = std::min(1.0, t * 30.0) * (1.0 - t);
            mix[start + i] +=
                gain * envelope * std::sin(TAU * freq * static_cast<double>(i) / RATE);
        }
    };
    for (int b = 0; b < beats; b += 2) {
        // Changes every four bass notes: b / 8 runs from 0 to 3 and picks degrees 0, 7, 2 and 9.
        const int degree = SCALE[(b / 8 * 3) % 5];
        note(b, 2.0, root / 2.0 * std::pow(2.0, degree / 12.0), 0.25);
    }
    for (int b = 0; b < beats; ++b) {
        // A rest draws one random number and a note two, so an extra draw here would change the
        // rest of the melody.
        if (pick.Next() < 0.25) continue;  // rests
        const int degree = SCALE[static_cast<int>(pick.Next() * 8.0) % 8];
        note(b, 1.0, root * std::pow(2.0, degree / 12.0), 0.2);
    }
    AudioClip clip{std::move(name), true, {}};
    clip.samples.reserve(n);
    // At most one bass and one melody note sound together, 0.25 + 0.2 = 0.45, so the clamp in
    // ToSample does not cut the mix.
    for (double v : mix) clip.samples.push_back(ToSample(v));
    return clip;
}

}  // namespace

std::string EffectClipName(Sound::Others type) {
    return "sfx_" + std::string(Sound::OthersName(type));
}
std::string ButtonClipName(Sound::Button) {
    return "button_Default";
}
std::string MusicClipName(Music::Type type) {
    return type == Music::Type::None ? std::string()
                                     : "music_" + std::string(Music::TypeName(type));
}

const std::vector<AudioClip>& GameAudioClips() {
    static const std::vector<AudioClip> clips = [] {
        std::vector<AudioClip> out;
        for (int i = 0; i < Sound::OTHERS_COUNT; ++i)
            out.push_back(Effect(EffectClipName(static_cast<Sound::Others>(i)), i));
        AudioClip click = Effect(ButtonClipName(Sound::Button::Default), 5);
        // Keeps the first 1102 samples, 0.05 s, of an effect about 0.32 s long.
        click.samples.resize(static_cast<std::size_t>(0.05 * RATE));
        out.push_back(std::move(click));
        for (int t = 1; t < Music::TYPE_COUNT; ++t)
            out.push_back(Track(MusicClipName(static_cast<Music::Type>(t)), t));
        return out;
    }();
    return clips;
}

// The pointer stays good until the program ends, because the table does not change once built. An
// unknown name gives nullptr.
const AudioClip* FindAudioClip(std::string_view name) {
    for (const AudioClip& c : GameAudioClips())
        if (c.name == name) return &c;
    return nullptr;
}

std::shared_ptr<engine::AudioClipLibrary> GameAudioLibrary() {
    auto library = std::make_shared<engine::AudioClipLibrary>();
    // The clip's loop flag is not passed on; looping is set on the players in CreateAudioObject.
    for (const AudioClip& c : GameAudioClips())
        library->Add(c.name, engine::AudioClip{AudioClip::SAMPLE_RATE, 1, c.samples});
    return library;
}

engine::Object& CreateAudioObject(engine::World& world) {
    engine::Object& o = world.CreateObject("Audio");
    world.DontDestroyOnLoad(o);
    auto& musicPlayer = o.AddComponent<engine::AudioSource>();
    musicPlayer.loop = true;
    auto& effects = o.AddComponent<engine::AudioSource>();
    auto& loops = o.AddComponent<engine::AudioSource>();
    loops.loop = true;

    auto& music = o.AddComponent<Music>();
    music.audioSource = musicPlayer;
    // Starts at 0, unlike the loop that builds the tracks, so that names are added for the type
    // values in order with no gap.
    for (int t = 0; t < Music::TYPE_COUNT; ++t)
        music.musicClips.push_back(MusicClipName(static_cast<Music::Type>(t)));
    auto& sound = o.AddComponent<Sound>();
    sound.audioSource = effects;
    sound.loopAudioSource = loops;
    sound.buttonClips.push_back(ButtonClipName(Sound::Button::Default));
    for (int i = 0; i < Sound::OTHERS_COUNT; ++i)
        sound.otherClips.push_back(EffectClipName(static_cast<Sound::Others>(i)));
    return o;
}

}  // namespace beadline
