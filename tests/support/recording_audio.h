#pragma once
// An audio device that remembers what it was asked to do, with each source's volume and mute.
#include <map>
#include <string>
#include <vector>

#include "engine/services.h"

namespace testing_support {

class RecordingAudio final : public engine::AudioDevice {
  public:
    struct OneShot {
        std::string clip;
        float volume;
    };
    struct Source {
        std::string clip;
        bool playing = false;
        bool muted = false;
        float volume = 1.0f;
    };
    std::vector<OneShot> oneShots;
    std::vector<std::string> started;  // clips started on any source, in order
    std::map<int, Source> sources;

    void PlayOneShot(std::string_view clip, float volume) override {
        oneShots.push_back({std::string(clip), volume});
    }
    void Play(int source, std::string_view clip, bool, float volume) override {
        Source& s = sources[source];
        s.clip = std::string(clip);
        s.playing = true;
        s.volume = volume;
        started.push_back(s.clip);
    }
    void Stop(int source) override { sources[source].playing = false; }
    void SetVolume(int source, float volume) override { sources[source].volume = volume; }
    void SetMuted(int source, bool muted) override { sources[source].muted = muted; }
};

}  // namespace testing_support
