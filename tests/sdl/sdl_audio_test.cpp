#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

// SDL's dummy audio driver: a real device for the mixer, no sound card needed.
TEST(SdlAudio, LoadsTheMixerAndPlaysClipsOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto clips = std::make_shared<engine::AudioClipLibrary>();
    engine::AudioClip beep;
    beep.sampleRate = 22050;  // converted to the device's rate on first play
    beep.samples.assign(2205, 1000);
    clips->Add("beep", beep);
    {
        platform::sdl::SdlAudio audio(clips);
        ASSERT_TRUE(audio.open()) << "the mixer library or the dummy device did not open";
        audio.PlayOneShot("beep", 0.5f);
        audio.Play(0, "beep", true, 1.0f);
        audio.SetMuted(0, true);
        audio.Play(1, "no such clip", false, 1.0f);  // logged once, then nothing
        audio.Play(platform::sdl::SdlAudio::SOURCES, "beep", false, 1.0f);  // not a source
        audio.Stop(0);
    }
    // Closed and opened again: the device opens a second time on the library loaded once.
    platform::sdl::SdlAudio again(clips);
    EXPECT_TRUE(again.open());
}
