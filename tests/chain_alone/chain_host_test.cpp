// The chain on its own: built and linked with the layers up to the chain and nothing above them
// (no level driver, no cannon, no content). A recording host stands where the level would be and
// hears what the chains report, in the order they report it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/chain_host.h"
#include "chain/mono_utils.h"
#include "chain/pusher.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "engine/collider.h"
#include "engine/world.h"

namespace {

using namespace beadline;
using engine::Vec3;
using Type = Sphere::Type;

// Writes each report it keeps as one line of text in `heard`, so tests can check order as well as
// counts. The completion time, compliments and continues leave no line, so they can't disturb a
// check on the first or last entry.
class RecordingHost : public ChainHost {
  public:
    std::vector<engine::Ref<SphereController>> chains;
    std::vector<std::string> heard;

    const std::vector<engine::Ref<SphereController>>& Chains() const override { return chains; }
    int NumPaths() const override { return static_cast<int>(chains.size()); }
    void OnChainStart(const Attacks&) override { heard.push_back("start"); }
    void OnCompletePath(int path) override { heard.push_back("cleared " + std::to_string(path)); }
    void SetCompleteTime(double) override {}
    void IncreaseFallingHole() override { heard.push_back("fell"); }
    void OnGroupExploded(const std::vector<Sphere*>& group, int points) override {
        heard.push_back("exploded " + std::to_string(group.size()) + " for " +
                        std::to_string(points));
    }
    void GiveCompliment(Vec3, int) override {}
    void OnContinued() override {}

    // Counts whole-line matches: "exploded 3 for 156" doesn't count a group of another size or
    // score.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& h : heard) n += h == what ? 1 : 0;
        return n;
    }
};

// T is the component put on the object, so Ball<Pusher> builds a Pusher where the default builds a
// Sphere. `kind` is captured by value because the template builds its objects after this function
// has returned.
template <class T = Sphere>
engine::Template Ball(Type kind) {
    return {"Ball", [kind](engine::Object& o) {
                o.SetTag("Sphere");
                o.AddComponent<T>().type = kind;
                o.AddComponent<engine::CircleCollider>(Sphere::RADIUS);
            }};
}

class ChainAlone : public ::testing::Test {
  protected:
    // GameState is process-wide, so every test begins by initialising it afresh.
    void SetUp() override { GameState::Init(); }

    /// One chain on a straight path of `length`, rolling at `speed`, spawning the ball list
    /// `balls` after `delay` seconds.
    SphereController& Start(const std::string& balls, float length, float speed,
                            float delay = 0.0f) {
        MonoUtils& utils = world.CreateObject("MonoUtils").AddComponent<MonoUtils>();
        for (int c = 0; c < 6; ++c) utils.spheres.push_back(Ball(static_cast<Type>(c)));
        utils.pusher = Ball<Pusher>(Type::Pusher);
        Attacks config;
        config.speed = speed;
        config.numPaths = 1;
        config.colorball = 4;
        Attack wave;
        wave.listBalls = balls;
        wave.delay = delay;
        config.attacks = {wave};
        std::vector<Vec3> path;
        // Points lie 0.5 apart, both ends included: a length of 3 gives seven. The small margin
        // keeps the end point in.
        for (float s = 0.0f; s <= length + 1e-4f; s += 0.5f)
            path.push_back({0.0f, -4.0f + s, 0.0f});
        config.paths = {path};
        // The statics are reset before the new attacks go in, so the reset can't touch them.
        SphereController::ResetStatics();
        SphereController::attacks = config;
        host = &world.CreateObject("Level").AddComponent<RecordingHost>();
        auto& chain = host->object().AddComponent<SphereController>();
        chain.index = 0;
        // The chain is listed with its host before the first step, the one in which it reports its
        // start.
        host->chains.emplace_back(chain);
        world.Step();
        return chain;
    }
    // Adding 0.5 rounds to the nearest whole step instead of cutting off: 20 s is 1200 steps.
    void RunFor(double seconds) { world.Run(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::World world{engine::WorldConfig{1, 1.0 / 60.0}};
    RecordingHost* host = nullptr;
};

TEST_F(ChainAlone, EveryBallFallsIntoTheHoleThenThePathClearsOnce) {
    SphereController& chain = Start("1 2 3 4", 3.0f, 2.0f);
    EXPECT_EQ(host->heard.front(), "start");
    // At 2 units per second the path takes 1.5 s, so most of this time passes after the last fall
    // and would show a path that clears twice.
    RunFor(20.0);
    EXPECT_TRUE(chain.completeSpawning);
    EXPECT_TRUE(chain.spheres.empty());
    EXPECT_EQ(host->Count("fell"), 4);
    EXPECT_EQ(host->Count("cleared 0"), 1);
    EXPECT_EQ(host->heard.back(), "cleared 0") << "the last fall comes before the path clears";
    EXPECT_EQ(MonoUtils::GetTotalBalls(), 0);
}

TEST_F(ChainAlone, ThreeOfAColourExplodeAndTheHostHearsTheGroupWithItsPoints) {
    // With speed 0 and the wave 1000 s away, the chain holds only the balls spawned below.
    SphereController& chain = Start("1", 30.0f, 0.0f, 1000.0f);  // the wave never comes
    // The flag is true for the first ball only, while the chain is still empty.
    for (Type kind : {Type::Sphere1, Type::Sphere1, Type::Sphere1, Type::Sphere2})
        chain.Spawn(chain.spheres.empty(), kind);
    EXPECT_EQ(MonoUtils::GetTotalBalls(), 4);
    chain.OnListSpheresChanged(*chain.spheres[1], 3);
    // Three balls score 3 * 4 * 13 = 156. The 2 at the end is no part of the group.
    EXPECT_EQ(host->Count("exploded 3 for 156"), 1);
    EXPECT_EQ(host->Count("fell"), 0);
}

}  // namespace
