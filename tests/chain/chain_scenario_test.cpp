// Whole chains over time: waves spawned by the spawner meeting each other through real contacts,
// and the shipped levels draining into the hole with nobody shooting.
#include <gtest/gtest.h>

#include <memory>

#include "chain_fixture.h"
#include "core/level_loader.h"
#include "platform/native/directory_assets.h"

namespace chain_test {
namespace {

using ChainScenario = ChainTest;

TEST_F(ChainScenario, NextWaveRushesIntoThePusherAndReplacesIt) {
    Start(Level({RandomWave(4, 4), RandomWave(4, 4)}, StraightPath(40)));
    ASSERT_TRUE(RunUntil([&] { return Chain().completeSpawning; }, 30.0));
    EXPECT_EQ(Chain().listPushers.size(), 2u);
    bool replaced = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            replaced = replaced || GameState::IsReplacingPusher();
            return Chain().listPushers.size() == 1 && GameState::IsNormal() &&
                   Ball(4).leader() != nullptr;
        },
        20.0));
    EXPECT_TRUE(replaced);
    // One section of eight balls and the second wave's pusher at its rear.
    ASSERT_EQ(Chain().spheres.size(), 9u);
    EXPECT_EQ(Ball(8).type, Type::Pusher);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(Ball(i).leader(), &Ball(i - 1)) << i;
    RunFor(6.0);  // past every rush: the whole chain at the level's speed
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(Ball(i).speed, 0.5f) << i;
}

TEST_F(ChainScenario, ShippedLevelsDrainIntoTheHoleUntilTheLevelIsLost) {
    auto assets = std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        LevelLoad load = LevelLoader::Load(*assets, LevelLoader::LevelName(n));
        ASSERT_TRUE(load.ok());
        ChainLevel t(static_cast<std::uint64_t>(n));
        t.Start(*load.attacks);
        // Nobody answers the continue offer: the chains keep draining.
        ASSERT_TRUE(t.RunUntil(
            [&] { return t.driver->status == MainController::Status::Completed; }, 900.0));
        EXPECT_FALSE(t.driver->isWin);
        EXPECT_GE(t.driver->numBallFallHoles, 8);
        EXPECT_EQ(MainController::overnomore, 0);
    }
}

}  // namespace
}  // namespace chain_test
