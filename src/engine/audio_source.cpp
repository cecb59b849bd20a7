/*
 * Forwards volume, mute and playback to the world's audio device under this source's own id,
 * keeping a copy of the settings that Play sends again.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/services.h"
#include "engine/world.h"

namespace engine {
namespace {
int g_nextSource = 0;
}

AudioSource::AudioSource() : id_(++g_nextSource) {}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    world().services().audio->SetVolume(id_, volume_);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    world().services().audio->SetMuted(id_, mute_);
}

void AudioSource::Play() {
    // Leaves the device and playing_ as they were, so an earlier clip is not stopped.
    if (clip.empty()) return;
    playing_ = true;
    AudioDevice& device = *world().services().audio;
    // Sent before playback starts, so that a muted source does not begin audibly.
    device.SetMuted(id_, mute_);
    device.Play(id_, clip, loop, volume_);
}

void AudioSource::Stop() {
    playing_ = false;
    world().services().audio->Stop(id_);
}

void AudioSource::PlayOneShot(std::string_view oneShot, float volumeScale) {
    if (oneShot.empty()) return;
    world().services().audio->PlayOneShot(oneShot, mute_ ? 0.0f : volume_ * volumeScale);
}

void AudioSource::OnDestroy() {
    if (playing_) Stop();
}

}  // namespace engine
