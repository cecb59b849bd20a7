#pragma once
// A level with the shooter's objects on top of the chain fixture: the cannon, score, compliment
// display, gauge and effect templates, and the game's audio object, with the effect sounds and
// play events recorded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../chain/chain_fixture.h"
#include "content/audio_clips.h"
#include "content/shooter_scene.h"
#include "core/play_trace.h"
#include "shooter/ball_shooter.h"
#include "shooter/score_number.h"
#include "shooter/sphere_impact.h"

namespace shooter_test {

using namespace beadline;
using chain_test::StraightPath;
using engine::Vec3;
using Type = Sphere::Type;
using Status = Sphere::Status;

class RecordingAudio : public engine::AudioDevice {
  public:
    std::vector<std::string> clips;
    void PlayOneShot(std::string_view clip, float) override { clips.emplace_back(clip); }
    void Play(int, std::string_view, bool, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetMuted(int, bool) override {}
    /// One-shots of the effect `name` ("Shoot": its clip "sfx_Shoot").
    int Count(std::string_view name) const {
        std::string clip = "(no effect named " + std::string(name) + ")";
        for (int i = 0; i < Sound::OTHERS_COUNT; ++i)
            if (Sound::OthersName(static_cast<Sound::Others>(i)) == name)
                clip = EffectClipName(static_cast<Sound::Others>(i));
        int n = 0;
        for (const auto& c : clips) n += c == clip ? 1 : 0;
        return n;
    }
};

class ShooterLevel : public chain_test::ChainLevel {
  public:
    explicit ShooterLevel(std::uint64_t seed = 1) : ChainLevel(seed) {
        world.services().audio = audio;
        CreateAudioObject(world);
        PlayTrace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
    }
    ~ShooterLevel() { PlayTrace::SetSink(nullptr); }

    /// A still chain on a straight path up the middle of the field (entry at y = −4), and a
    /// far-off wave so that the path never counts as cleared.
    Attacks StillLevel(float length = 9.0f) {
        return Level({chain_test::ListedWave("1", 1000.0f)}, StraightPath(length), {}, 0.0f);
    }

    void Start(const Attacks& a) {
        utils = &CreateTemplateHolder(world);
        driver = &world.CreateObject("MainController").AddComponent<MainController>();
        shooter = &ShooterScene::Create(world, *utils, *driver);
        driver->StartLevel(a);
        world.Step();
    }

    /// A ball of `kind` in flight at `at`.
    Sphere& Fired(Type kind, Vec3 at, Vec3 direction = {0, 1, 0}) {
        Sphere& b = SphereController::Spawn(kind);
        b.SetPosition(at);
        b.flyingDirection = direction;
        b.Fly();
        return b;
    }

    /// The contact of a flying ball with a chain ball, as the trigger stage reports it.
    void Hit(Sphere& flying, Sphere& chainBall) {
        SphereImpact::OnContact(flying, chainBall.object());
    }

    std::vector<Type> Kinds(int chain = 0) {
        std::vector<Type> out;
        for (auto& s : Chain(chain).spheres)
            if (s) out.push_back(s->type);
        return out;
    }
    int Score() const { return driver != nullptr ? driver->score.Points() : -1; }

    /// Trace events of one name, in order.
    std::vector<nlohmann::json> Events(std::string_view name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }

    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::vector<nlohmann::json> trace;
    BallShooter* shooter = nullptr;
};

class ShooterTest : public ::testing::Test, public ShooterLevel {};

}  // namespace shooter_test
