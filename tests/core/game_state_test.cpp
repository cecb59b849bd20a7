/*
 * Runs short sequences of GameState calls and checks the predicates and the last state after each
 * one. The state is static, so it outlives a test and has to be reset with Init before a new
 * sequence starts. Across the rows, a Begin adds an entry, the matching End takes one out, and
 * Normal is reported once none is left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/game_state.h"

using beadline::GameState;

namespace {

// Init runs before and after the test body, so entries left elsewhere cannot get in and none made
// here leak out.
class GameStateTest : public ::testing::Test {
  protected:
    void SetUp() override { GameState::Init(); }
    void TearDown() override { GameState::Init(); }
};

TEST_F(GameStateTest, StackCases) {
    using Op = std::function<void()>;
    const struct {
        const char* name;
        std::vector<Op> ops;
        // More than one flag can hold at once. Joining, replacing, joining and then one EndJoining
        // drops the first entry, which leaves replacing and joining, with Joining last. Flying has
        // no flag here: it shows as normal being false and last being Flying.
        bool normal, reversing, backwarding, joining, replacing;
        GameState::State last;
    } cases[] = {
        {"after Init", {}, true, false, false, false, false, GameState::Normal},
        {"two flights, one ended",
         {GameState::BeginFlying, GameState::BeginFlying, GameState::EndFlying},
         false,
         false,
         false,
         false,
         false,
         GameState::Flying},
        {"two flights, both ended",
         {GameState::BeginFlying, GameState::BeginFlying, GameState::EndFlying,
          GameState::EndFlying},
         true,
         false,
         false,
         false,
         false,
         GameState::Normal},
        {"end without begin",
         {GameState::EndReversing},
         true,
         false,
         false,
         false,
         false,
         GameState::Normal},
        {"reversing ended under backwarding",
         {GameState::BeginReversing, GameState::BeginBackwarding, GameState::EndReversing},
         false,
         false,
         true,
         false,
         false,
         GameState::Backwarding},
        {"end removes the first entry only",
         {GameState::BeginJoining, GameState::BeginReplacingPusher, GameState::BeginJoining,
          GameState::EndJoining},
         false,
         false,
         false,
         true,
         true,
         GameState::Joining},
        {"Init discards leftovers",
         {GameState::BeginFlying, GameState::BeginBackwarding, GameState::Init},
         true,
         false,
         false,
         false,
         false,
         GameState::Normal},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole table, so each row needs its own reset.
        GameState::Init();
        for (const Op& op : c.ops) op();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameState::IsNormal(), c.normal);
        EXPECT_EQ(GameState::IsReversing(), c.reversing);
        EXPECT_EQ(GameState::IsBackwarding(), c.backwarding);
        EXPECT_EQ(GameState::IsJoining(), c.joining);
        EXPECT_EQ(GameState::IsReplacingPusher(), c.replacing);
        EXPECT_EQ(GameState::GetLastState(), c.last);
    }
}

}  // namespace
