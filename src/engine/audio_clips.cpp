/*
 * Keeps clips in a map sorted by name and works out their playing time from the sample count.
 */
#include "engine/audio_clips.h"

namespace engine {

double AudioClip::duration() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0;
    // Dividing by channels first counts whole frames: 88200 stereo samples at 44100 per second are
    // 44100 frames, or 1 second.
    return static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate;
}

void AudioClipLibrary::Add(std::string name, AudioClip clip) {
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
