#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace platform::sdl {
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log().warn("audio: no audio subsystem ({}); the game runs silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log().warn("audio: no audio device ({}); the game runs silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(32);
    Mix_ReserveChannels(SOURCES);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();  // after halting: the mixer no longer reads them
    Mix_CloseAudio();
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
    int channel = Mix_PlayChannel(-1, chunk, 0);  // -1 never picks a reserved channel
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::Play(int source, std::string_view clip, bool loop, float volume) {
    if (!open_ || source < 0 || source >= SOURCES) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    volume_[source] = volume;
    ApplyVolume(source);
    Mix_PlayChannel(source, chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(int source) {
    if (open_ && source >= 0 && source < SOURCES) Mix_HaltChannel(source);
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
    if (open_) Mix_Volume(source, muted_[source] ? 0 : MixVolume(volume_[source]));
}

}  // namespace platform::sdl
