#pragma once
// Sound clips by name: 16-bit PCM that content generates at start-up and audio devices play.
// The library owns its clips; a device keeps a shared reference to the library and may convert
// and cache a clip the first time it plays it, so add every clip before play starts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;  // 1: mono; 2: stereo, samples interleaved left, right
    std::vector<std::int16_t> samples;

    /// Length in seconds (0 for an empty or malformed clip).
    double duration() const;
};

class AudioClipLibrary {
  public:
    /// Adds a clip, replacing one of the same name.
    void Add(std::string name, AudioClip clip);
    /// The clip of that name, or nullptr.
    const AudioClip* Find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }
    /// Every name, sorted.
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace engine
