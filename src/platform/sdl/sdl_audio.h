#pragma once
// engine::AudioDevice over SDL2_mixer (loaded when the device opens). Clips come from an
// AudioClipLibrary by name and are converted to the device's format the first time they play.
// Sources 0..SOURCES-1 are reserved mixer channels (music, loops, stoppable sounds); one-shots take
// any other free channel. Without an audio device (none present, or SDL_AUDIODRIVER=dummy failing)
// or without the mixer library every call is a no-op after one log line, so the game runs on
// silently.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio_clips.h"
#include "engine/services.h"

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudio final : public engine::AudioDevice {
  public:
    static constexpr int SOURCES = 8;

    explicit SdlAudio(std::shared_ptr<const engine::AudioClipLibrary> clips);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True when a device was opened.
    bool open() const { return open_; }

    void PlayOneShot(std::string_view clip, float volume) override;
    void Play(int source, std::string_view clip, bool loop, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    void SetMuted(int source, bool muted) override;

  private:
    struct Mixer;  // the mixer library's functions
    Mix_Chunk* Chunk(std::string_view name);
    void ApplyVolume(int source);

    std::shared_ptr<const engine::AudioClipLibrary> clips_;
    const Mixer* mix_ = nullptr;  // the process's, never unloaded
    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;  // names already logged as unknown
    float volume_[SOURCES] = {};
    bool muted_[SOURCES] = {};
};

}  // namespace platform::sdl
