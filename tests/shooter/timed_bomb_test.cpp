// A timed bomb in a chain counts down on the ball and ends the level when nobody removes it.
#include <gtest/gtest.h>

#include "chain/chain_fixture.h"
#include "engine/ui.h"
#include "shooter/bomb_time.h"

namespace chain_test {
namespace {

using TimedBomb = ChainTest;

TEST_F(TimedBomb, CountsDownOnTheBallAndEndsTheLevel) {
    Start(Level({ListedWave("1 a 2")}, StraightPath(60), {}, 0.05f));
    ASSERT_TRUE(RunUntil([&] { return Chain().completeSpawning; }, 20.0));
    Sphere& bomb = Ball(1);
    ASSERT_EQ(bomb.type, Type::BombTime);
    ASSERT_NE(bomb.GetComponent<BombTime>(), nullptr);
    const auto* count = bomb.object().GetComponentInChildren<engine::Text>();
    ASSERT_NE(count, nullptr);
    std::vector<std::string> shown;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (shown.empty() || shown.back() != count->text) shown.push_back(count->text);
            return driver->status == MainController::Status::Completed;
        },
        40.0));
    EXPECT_FALSE(driver->isWin);
    EXPECT_EQ(driver->numBallFallHoles, 0);
    ASSERT_GE(shown.size(), 6u);  // from 5, 6 or 7 down to 0
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(shown[shown.size() - 2], "1");
}

}  // namespace
}  // namespace chain_test
