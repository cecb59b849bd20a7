// The cannon driven through the beadline binary: scripted taps go through the same input path
// as a person's finger, and the bot wins an easy level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_beadline.h"
#include "support/temp_dir.h"

namespace {

using Result = testing_support::BeadlineResult;
using testing_support::RunBeadline;

std::vector<nlohmann::json> Events(const std::filesystem::path& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("event", "") == name) out.push_back(std::move(j));
    }
    return out;
}

// A "swap" line presses the cannon's own touch area: the two balls change places and nothing
// is fired; a "TIME X Y" line then fires the ball that the swap brought up.
TEST(ScriptedShots, SwapPressesTheCannonAndAPointFires) {
    const testing_support::TempDir dir;
    const auto shots = dir.path() / "shots.txt";
    const auto trace = dir.path() / "trace.jsonl";
    std::ofstream(shots) << "# the cannon fills its slots 1.2 s after the start\n"
                            "2.0 swap\n"
                            "3.0 0.6 3.0\n";
    const Result r = RunBeadline("simulate --level Level_1 --seed 3 --seconds 5 --shots " +
                                 shots.string() + " --trace " + trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;

    const auto swaps = Events(trace, "swap");
    const auto fired = Events(trace, "shoot");
    ASSERT_EQ(swaps.size(), 1u);
    ASSERT_EQ(fired.size(), 1u) << "the press on the cannon must not fire";
    EXPECT_EQ(fired[0]["kind"], swaps[0]["current"]);
    EXPECT_FLOAT_EQ(fired[0]["x"].get<float>(), 0.6f);
    EXPECT_NEAR(fired[0]["y"].get<float>(), 3.0f, 1e-3f);
}

// "booster ID" presses that footer button and "hammer" the hammer's, through the pointer: each
// use spends one from the store, which the run leaves saved, and a refused use spends none.
TEST(ScriptedShots, BoosterAndHammerPressesSpendFromTheStore) {
    const testing_support::TempDir dir;
    const auto shots = dir.path() / "shots.txt";
    const auto trace = dir.path() / "trace.jsonl";
    const auto store = dir.path() / "store";
    std::ofstream(shots) << "3.0 booster 1\n"  // a bomb into the cannon
                            "3.5 booster 1\n"  // refused: the cannon holds a bomb already
                            "5.0 booster 0\n"  // the rain
                            "5.5 booster 0\n"  // refused: it is still falling
                            "6.0 hammer\n";
    const Result r = RunBeadline(
        "simulate --level Level_2 --seed 1 --seconds 8 --boosters 3 "
        "--shots " +
        shots.string() + " --trace " + trace.string() + " --data-dir " + store.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto uses = Events(trace, "booster");
    ASSERT_EQ(uses.size(), 4u);
    const bool charged[] = {true, false, true, false};
    for (std::size_t i = 0; i < uses.size(); ++i) EXPECT_EQ(uses[i]["charged"], charged[i]) << i;
    EXPECT_EQ(uses[1]["why"], "already loaded");
    EXPECT_EQ(uses[3]["why"], "rain falling");
    EXPECT_GE(Events(trace, "rain").size(), 1u);
    EXPECT_EQ(Events(trace, "hammer").size(), 1u);
    for (const auto& [id, left] : {std::pair{0, "2"}, {1, "2"}, {4, "3"}}) {
        const Result got = RunBeadline("prefs --data-dir " + store.string() + " get booster_" +
                                       std::to_string(id) + "_number");
        EXPECT_EQ(got.out.substr(0, got.out.find('\n')), left) << id;
    }
    std::ofstream(shots) << "1 booster 7\n";
    const Result bad = RunBeadline("simulate --level Level_2 --seed 1 --shots " + shots.string());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.out.find("ID 0 to 4"), std::string::npos) << bad.out;
}

// The bot plays the first level through the pointer and wins it; the same seed, the same game.
TEST(Autoplay, BotWinsTheFirstLevel) {
    const Result r = RunBeadline("autoplay --level Level_1 --seed 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["status"], "Completed");
    EXPECT_TRUE(summary["isWin"].get<bool>()) << r.out;
    EXPECT_GT(summary["shots"].get<int>(), 10);
    EXPECT_EQ(RunBeadline("autoplay --level Level_1 --seed 1").out, r.out);
}

}  // namespace
