/*
 * Drives the music, the sound effects and their toggle buttons with a recording device in place of
 * real audio. Music and Sound act on engine audio sources, whose calls end up in the device; the
 * tests step the world by game time and then read back the device's sources, its started clips and
 * its one-shots. The fixture installs the device before it creates the audio object and then steps
 * once, so a test begins with the sound switch applied. The last test needs no world: it looks the
 * clips up by name.
 */
#include <gtest/gtest.h>

#include "content/audio_clips.h"
#include "engine/audio_source.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/audio_toggle_buttons.h"
#include "shell/c_player_prefs.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "support/recording_audio.h"

using namespace beadline;
using testing_support::RecordingAudio;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : device(std::make_shared<RecordingAudio>()) {
        world.services().audio = device;
        audio = &CreateAudioObject(world);
        music = audio->GetComponent<Music>();
        sound = audio->GetComponent<Sound>();
        world.Step();  // Start: Sound applies its switch
    }
    RecordingAudio::Source& MusicSource() {
        return device->sources[music->audioSource->sourceId()];
    }
    // Steps until game time reaches `seconds` more.
    void RunFor(double seconds) { world.Run(static_cast<int>(std::lround(seconds * 60.0))); }

    std::shared_ptr<RecordingAudio> device;
    engine::World world;
    engine::Object* audio;
    Music* music;
    Sound* sound;
};

TEST_F(AudioTest, FreshInstallHasBothSwitchesOn) {
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(device->sources[sound->audioSource->sourceId()].muted);
}

TEST_F(AudioTest, TrackChangeFadesOutInFiveStepsThenStartsAtFullVolume) {
    music->Play(Music::Type::Home);  // nothing plays yet: the fade runs down at once
    RunFor(0.6);
    ASSERT_TRUE(MusicSource().playing);
    EXPECT_EQ(MusicSource().clip, "music_Home");
    EXPECT_EQ(music->currentType, Music::Type::Home);

    music->Play(Music::Type::Home);  // already current and playing: nothing
    // A change of track would already have lowered the volume here, since its first fade step
    // happens inside Play.
    EXPECT_EQ(music->audioSource->volume(), 1.0f);

    music->Play(Music::Type::Main1);
    const double began = world.time();
    // This first reading comes before any Step and is already 0.8, because Play makes the first
    // cut itself. Four more cuts follow at 0.1 s intervals, and the new track starts 0.1 s after
    // the volume reaches 0, about 0.5 s in all.
    std::vector<float> volumes{music->audioSource->volume()};
    // The 2 s limit ends the loop if the track never changes.
    while (MusicSource().clip == "music_Home" && world.time() - began < 2.0) {
        world.Step();
        if (music->audioSource->volume() != volumes.back())
            volumes.push_back(music->audioSource->volume());
    }
    const double took = world.time() - began;
    // Down by 0.2 every 0.1 s from full volume, then back to full with the new track.
    const std::vector<float> expected = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 1.0f};
    ASSERT_EQ(volumes.size(), expected.size());
    // Repeated float steps of 0.2 need not land exactly on these values, hence the tolerance.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-5);
    EXPECT_GE(took, 0.5);
    EXPECT_LT(took, 0.6);
    EXPECT_EQ(MusicSource().clip, "music_Main1");
    EXPECT_TRUE(MusicSource().playing);
    EXPECT_EQ(music->audioSource->volume(), 1.0f);
    // Two starts only: the repeated request for Home did not restart it.
    EXPECT_EQ(device->started, (std::vector<std::string>{"music_Home", "music_Main1"}));
}

TEST_F(AudioTest, DisabledMusicKeepsTheLastStartedTrack) {
    music->Play(Music::Type::Home);
    RunFor(0.6);
    music->SetEnabled(false, true);
    EXPECT_FALSE(MusicSource().playing);
    music->Play(Music::Type::Main2);  // the next scene asks for its track
    RunFor(0.6);
    EXPECT_FALSE(MusicSource().playing);
    // The request for Main2 left no trace, neither in the current type nor as a half-done fade of
    // the volume. Switching on again therefore starts Home, not Main2.
    EXPECT_EQ(music->currentType, Music::Type::Home);
    EXPECT_EQ(music->audioSource->volume(), 1.0f);
    music->SetEnabled(true, true);
    RunFor(0.6);
    EXPECT_TRUE(MusicSource().playing);
    EXPECT_EQ(MusicSource().clip, "music_Home");
    EXPECT_TRUE(Music::IsEnabled());
}

TEST_F(AudioTest, EffectsVolumeStaysForLaterOneShotsAndMuteSilencesThem) {
    sound->Play(Sound::Others::Win, 0.5f);
    // Takes no volume of its own: the 0.5 of the call before still holds, which is why this click
    // is expected at 0.5.
    sound->PlayButton();
    sound->SetEnabled(false);
    sound->Play(Sound::Others::Shoot, 0.5f);  // still issued, silently
    sound->PlayButton();
    sound->SetEnabled(true);
    sound->PlayButton();
    // All five are recorded, the muted ones at volume 0. Muting leaves the set volume alone, so
    // the last click is back at 0.5 without being told.
    ASSERT_EQ(device->oneShots.size(), 5u);
    const std::vector<std::pair<std::string, float>> expected = {{"sfx_Win", 0.5f},
                                                                 {"button_Default", 0.5f},
                                                                 {"sfx_Shoot", 0.0f},
                                                                 {"button_Default", 0.0f},
                                                                 {"button_Default", 0.5f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(device->oneShots[i].clip, expected[i].first);
        EXPECT_EQ(device->oneShots[i].volume, expected[i].second);
    }
    sound->SetEnabled(false);
    EXPECT_TRUE(device->sources[sound->loopAudioSource->sourceId()].muted);
    engine::AudioSource& other = audio->AddComponent<engine::AudioSource>();
    other.clip = "sfx_timer";
    sound->Play(other);
    EXPECT_FALSE(other.isPlaying());  // other players start only while effects are on
}

TEST_F(AudioTest, ToggleClickPlaysTheClickBeforeAndAfterTheSwitch) {
    engine::Object& musicButton = world.CreateObject("music");
    auto& musicClick = musicButton.AddComponent<engine::Button>();
    auto& musicImage = musicButton.AddComponent<engine::Image>();
    auto& musicToggle = musicButton.AddComponent<ButtonMusicToggle>();
    musicToggle.on = "music_on";
    musicToggle.off = "music_off";
    engine::Object& soundButton = world.CreateObject("sound");
    auto& soundClick = soundButton.AddComponent<engine::Button>();
    // No Image sits on this button, so the toggle has to work without a sprite to swap.
    auto& soundToggle = soundButton.AddComponent<ButtonSoundToggle>();
    world.Step();
    EXPECT_TRUE(musicToggle.IsOn());
    EXPECT_EQ(musicImage.sprite, "music_on");

    musicClick.onClick.Invoke();
    EXPECT_FALSE(musicToggle.IsOn());
    EXPECT_EQ(musicImage.sprite, "music_off");
    EXPECT_FALSE(Music::IsEnabled());
    soundClick.onClick.Invoke();
    EXPECT_FALSE(soundToggle.IsOn());
    EXPECT_FALSE(Sound::IsEnabled());
    // Two clicks per toggle; the sound toggle's second one is already muted.
    ASSERT_EQ(device->oneShots.size(), 4u);
    // One-shots 0 and 1 come from the music button, 2 and 3 from the sound button. Switching music
    // off does not mute effects, so number 1 is still heard.
    EXPECT_GT(device->oneShots[1].volume, 0.0f);
    EXPECT_GT(device->oneShots[2].volume, 0.0f);
    EXPECT_EQ(device->oneShots[3].volume, 0.0f);
}

TEST(AudioClips, EveryNameTheGamePlaysExists) {
    for (int i = 0; i < Sound::OTHERS_COUNT; ++i) {
        // Each number below OTHERS_COUNT is turned into a clip name, so an effect added without
        // its clip fails here.
        const AudioClip* clip = FindAudioClip(EffectClipName(static_cast<Sound::Others>(i)));
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_FALSE(clip->loop);
        EXPECT_GT(clip->seconds(), 0.05);
        EXPECT_LT(clip->seconds(), 1.0);
    }
    ASSERT_NE(FindAudioClip(ButtonClipName(Sound::Button::Default)), nullptr);
    // Type 0 is not looked up; the tracks count from 1. They must loop, while the effects above
    // must not.
    for (int t = 1; t < Music::TYPE_COUNT; ++t) {
        const AudioClip* track = FindAudioClip(MusicClipName(static_cast<Music::Type>(t)));
        ASSERT_NE(track, nullptr) << t;
        EXPECT_TRUE(track->loop);
        EXPECT_GT(track->seconds(), 8.0);
        // A loop that joins without a click: it ends at (near) silence.
        EXPECT_LT(std::abs(track->samples.back()), 600);
    }
    EXPECT_EQ(Sound::OthersName(Sound::Others::bossbang), "bossbang");
}

}  // namespace
