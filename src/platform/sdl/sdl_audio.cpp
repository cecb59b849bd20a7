#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "platform/sdl/loaded_library.h"

namespace platform::sdl {

// SDL2_mixer is loaded when audio is first opened, not linked: it brings some thirty libraries
// of decoders the game never uses (its clips are generated samples), and loading them at
// process start costs every launch — screenshots and other runs without audio too — several
// milliseconds before the window opens. Without the library the game runs silent. It is loaded
// once for the process and stays: libraries it brings keep global state and do not expect to be
// unloaded.
struct SdlAudio::Mixer {
    void* library = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    int (*ReserveChannels)(int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*Volume)(int, int) = nullptr;

    /// Loads the library and every function the device uses; false (and the reason in `error`)
    /// if any is missing.
    bool Load() {
        library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (library == nullptr) {
            error = SDL_GetError();
            return false;
        }
        auto bind = [&](auto& fn, const char* name) { LoadFunction(library, fn, name, error); };
        bind(OpenAudio, "Mix_OpenAudio");
        bind(QuerySpec, "Mix_QuerySpec");
        bind(AllocateChannels, "Mix_AllocateChannels");
        bind(ReserveChannels, "Mix_ReserveChannels");
        bind(HaltChannel, "Mix_HaltChannel");
        bind(CloseAudio, "Mix_CloseAudio");
        bind(PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(Volume, "Mix_Volume");
        if (!error.empty()) error += " in SDL2_mixer";
        return error.empty();
    }

    /// The process's one mixer, loaded on first use; nullptr (the reason in `error`) when it
    /// cannot be loaded.
    static const Mixer* Get(std::string& error) {
        static const Mixer mixer = [] {
            Mixer m;
            m.ok = m.Load();
            return m;
        }();
        error = mixer.error;
        return mixer.ok ? &mixer : nullptr;
    }
    bool ok = false;
    std::string error;
};

namespace {

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* c) const {
    // Our chunks own a buffer from SDL_malloc (the converted samples).
    if (c == nullptr) return;
    SDL_free(c->abuf);
    SDL_free(c);
}

SdlAudio::SdlAudio(std::shared_ptr<const engine::AudioClipLibrary> clips)
    : clips_(std::move(clips)) {
    for (float& v : volume_) v = 1.0f;
    std::string error;
    mix_ = Mixer::Get(error);
    if (mix_ == nullptr) {
        engine::Log().warn("audio: cannot load SDL2_mixer ({}); the game runs silent", error);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log().warn("audio: no audio subsystem ({}); the game runs silent", SDL_GetError());
        return;
    }
    if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log().warn("audio: no audio device ({}); the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix_->QuerySpec(&frequency_, &format_, &channels_);
    mix_->AllocateChannels(32);
    mix_->ReserveChannels(SOURCES);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    chunks_.clear();  // after halting: the mixer no longer reads them
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(std::string_view name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
    const engine::AudioClip* clip = clips_ ? clips_->Find(name) : nullptr;
    if (clip == nullptr || clip->samples.empty() || clip->sampleRate <= 0 ||
        (clip->channels != 1 && clip->channels != 2)) {
        if (missing_.insert(std::string(name)).second)
            engine::Log().warn("audio: no playable clip named '{}'", name);
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        engine::Log().warn("audio: cannot convert clip '{}': {}", name, SDL_GetError());
        missing_.insert(std::string(name));
        return nullptr;
    }
    const int bytes = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
    cvt.len = bytes;
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) *
                                             static_cast<std::size_t>(std::max(1, cvt.len_mult))));
    if (cvt.buf == nullptr) return nullptr;
    std::memcpy(cvt.buf, clip->samples.data(), static_cast<std::size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (chunk == nullptr) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 0;  // we free it ourselves (ChunkDeleter)
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
    chunk->volume = MIX_MAX_VOLUME;
    Mix_Chunk* raw = chunk;
    chunks_.emplace(std::string(name), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return raw;
}

void SdlAudio::PlayOneShot(std::string_view clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    int channel = mix_->PlayChannelTimed(-1, chunk, 0, -1);  // -1 never picks a reserved channel
    if (channel >= 0) mix_->Volume(channel, MixVolume(volume));
}

void SdlAudio::Play(int source, std::string_view clip, bool loop, float volume) {
    if (!open_ || source < 0 || source >= SOURCES) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    volume_[source] = volume;
    ApplyVolume(source);
    mix_->PlayChannelTimed(source, chunk, loop ? -1 : 0, -1);
}

void SdlAudio::Stop(int source) {
    if (open_ && source >= 0 && source < SOURCES) mix_->HaltChannel(source);
}

void SdlAudio::SetVolume(int source, float volume) {
    if (source < 0 || source >= SOURCES) return;
    volume_[source] = volume;
    ApplyVolume(source);
}

void SdlAudio::SetMuted(int source, bool muted) {
    if (source < 0 || source >= SOURCES) return;
    muted_[source] = muted;
    ApplyVolume(source);
}

void SdlAudio::ApplyVolume(int source) {
    if (open_) mix_->Volume(source, muted_[source] ? 0 : MixVolume(volume_[source]));
}

}  // namespace platform::sdl
