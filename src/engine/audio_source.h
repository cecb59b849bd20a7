#pragma once
// An audio player on a scene object: one channel ("source") of the World's AudioDevice, with
// the clip it plays, looping, volume and mute. One-shots share the source's volume and mute: a
// one-shot on a muted source is still issued, silently (volume 0), so nothing is skipped.
// isPlaying() is true from Play() until Stop(); the length of a clip that does not loop is not
// tracked. Destroying the source stops its channel.
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource();

    std::string clip;
    bool loop = false;

    float volume() const { return volume_; }
    /// Clamped to 0…1.
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool isPlaying() const { return playing_; }

    /// Starts `clip` on this source (from the start).
    void Play();
    void Stop();
    /// Plays `oneShot` once at volume × volumeScale, beside whatever the source plays.
    void PlayOneShot(std::string_view oneShot, float volumeScale = 1.0f);

    int sourceId() const { return id_; }
    void OnDestroy() override;

  private:
    int id_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
};

}  // namespace engine
