// The frame checks of a level in play: quiet while the game keeps its rules, and loud (through
// the check handler) as soon as one is broken — a link that does not come back, a flight left
// registered, a score that falls, a chain that nothing moves any more.
#include "level/play_invariants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/scenes.h"
#include "core/game_state.h"
#include "core/level_score.h"
#include "engine/check.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "shell/level_controller.h"

namespace {

using namespace beadline;

class PlayInvariantsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::World::kFrameChecks) GTEST_SKIP() << "frame checks are off in this build";
        previous_ = engine::SetCheckHandler(
            [this](std::string_view what, std::string_view, int) { broken.emplace_back(what); });
        world.services().assets =
            std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
        LevelController::SetCurrentLevel(1);
        content::RegisterScenes(world);
        world.LoadSceneNow(content::LEVEL_SCENE);
    }
    void TearDown() override { engine::SetCheckHandler(std::move(previous_)); }
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }
    bool Heard(const std::string& part) const {
        for (const auto& b : broken)
            if (b.find(part) != std::string::npos) return true;
        return false;
    }
    SphereController& Chain() { return *MainController::instance->sphereControllers.at(0); }
    /// The chain and its balls stop running their rules: nothing moves or mends them any more.
    static void Freeze(SphereController& chain) {
        chain.SetEnabled(false);
        for (const auto& ball : chain.spheres) ball->SetEnabled(false);
    }

    engine::World world{engine::WorldConfig{3, 1.0 / 60.0}};
    std::vector<std::string> broken;
    engine::CheckHandler previous_;
};

TEST_F(PlayInvariantsTest, QuietWhileTheRulesHold) {
    RunSeconds(20.0);
    ASSERT_GT(Chain().spheres.size(), 3u);
    EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(PlayInvariantsTest, ALinkThatDoesNotComeBackIsReported) {
    RunSeconds(10.0);
    SphereController& chain = Chain();
    ASSERT_GT(chain.spheres.size(), 3u);
    Freeze(chain);  // so that nothing mends the link before the check reads it
    chain.spheres[1]->_leader = nullptr;  // the first ball still has it as its follower
    world.Step();
    EXPECT_TRUE(Heard("follower does not lead it back"));
}

TEST_F(PlayInvariantsTest, AFlightLeftRegisteredIsReported) {
    RunSeconds(1.0);
    GameState::BeginFlying();  // a flight nobody will end: the cannon would wait for ever
    RunSeconds(PlayInvariants::FLIGHT_GRACE_SECONDS / 2);
    EXPECT_TRUE(broken.empty());  // an impact's flight ends a frame later; that is allowed
    RunSeconds(PlayInvariants::FLIGHT_GRACE_SECONDS);
    EXPECT_TRUE(Heard("flights have been registered"));
}

TEST_F(PlayInvariantsTest, AFallingScoreIsReported) {
    RunSeconds(1.0);
    MainController::instance->score.Add(500);
    world.Step();
    MainController::instance->score.Reset(1000.0f);  // back to 0 points
    world.Step();
    EXPECT_TRUE(Heard("the score fell from 500 to 0"));
}

TEST_F(PlayInvariantsTest, AChainNothingMovesIsReportedAfterAMinute) {
    RunSeconds(10.0);
    SphereController& chain = Chain();
    chain.completeSpawning = true;  // nothing more to come
    Freeze(chain);
    RunSeconds(PlayInvariants::STALL_SECONDS / 2);
    EXPECT_TRUE(broken.empty());  // still within the allowance
    RunSeconds(PlayInvariants::STALL_SECONDS * 0.75);
    EXPECT_TRUE(Heard("the level stands still"));
}

}  // namespace
