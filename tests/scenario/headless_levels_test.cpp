// Whole levels played headless through the beadline binary, as a reviewer or a bot would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_beadline.h"
#include "support/temp_dir.h"

namespace {

using Result = testing_support::BeadlineResult;
using testing_support::RunBeadline;

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

// With nobody shooting, the chain reaches the hole: the continue offer opens at the fifth
// fallen ball, once; paying rubies pushes the chains back once; the level is then lost at the
// eighth fallen ball, or at the first fall after it when balls drop faster than the offer's
// two seconds.
TEST_P(ShippedLevel, WithoutShotsTheOfferComesOnceAndTheLevelIsLost) {
    const testing_support::TempDir dir;
    const auto trace = dir.path() / "trace.jsonl";
    const Result r = RunBeadline("simulate --level Level_" + std::to_string(GetParam()) +
                                 " --seed 7 --seconds 900 --continue rubies --trace " +
                                 trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["status"], "Completed");
    EXPECT_FALSE(summary["isWin"].get<bool>());

    int offers = 0, answers = 0, backwards = 0, completes = 0;
    for (const auto& line : ReadTrace(trace)) {
        const std::string event = line["event"];
        if (event == "continueOffer") {
            ++offers;
            EXPECT_EQ(line["fallen"], 5);
        } else if (event == "continueAnswer") {
            ++answers;
            EXPECT_EQ(line["answer"], "rubies");
        } else if (event == "backward") {
            ++backwards;
        } else if (event == "complete") {
            ++completes;
            EXPECT_GE(line["fallen"].get<int>(), 8);
            EXPECT_FALSE(line["isWin"].get<bool>());
        }
    }
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(backwards, 1);
    EXPECT_EQ(completes, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, 11));

// Levels that once stood for ever: the bot, giving up every continue, always brings them to an
// end. rear_stall.json: a wave's pusher linked behind a section the gap check had stopped. The
// others are shipped levels with a path crossing itself (a node moved across the field) or with
// every node doubled, where balls met the path runner and their links ran round in a loop.
TEST(HeadlessRun, LevelsThatOnceStoodStillEnd) {
    const testing_support::TempDir dir;
    const auto shipped = [](int n) {
        std::ifstream in(std::string(BEADLINE_SOURCE_ASSETS) + "/levels/Level_" +
                         std::to_string(n) + ".json");
        return nlohmann::json::parse(in);
    };
    nlohmann::json crossed = shipped(6), crossedToo = shipped(6), doubled = shipped(7);
    crossed["paths"][0][10] = {-2, 4};
    crossedToo["paths"][1][8] = {-2, 4};
    for (auto& path : doubled["paths"]) {
        nlohmann::json twice = nlohmann::json::array();
        for (const auto& node : path) twice.insert(twice.end(), 2, node);
        path = twice;
    }
    const struct {
        std::string name;
        nlohmann::json level;
        int seed;
    } cases[] = {
        {"crossed", crossed, 2060},
        {"crossed_too", crossedToo, 8},
        {"doubled", doubled, 4656},
    };
    std::vector<std::pair<std::string, int>> runs{
        {std::filesystem::path(__FILE__).parent_path() / "levels" / "rear_stall.json", 4}};
    for (const auto& c : cases) {
        const auto file = dir.path() / (c.name + ".json");
        std::ofstream(file) << c.level.dump();
        runs.emplace_back(file.string(), c.seed);
    }
    for (const auto& [file, seed] : runs) {
        const Result r = RunBeadline("autoplay --level " + file + " --seed " +
                                     std::to_string(seed) + " --seconds 600 --continue giveup");
        ASSERT_EQ(r.exitCode, 0) << file << "\n" << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out)["status"], "Completed") << file;
    }
}

// A level whose chain carries a timed bomb ends by the bomb when nobody shoots: lost, long
// before the slow chain reaches the hole.
TEST(HeadlessRun, TimedBombEndsALevelNobodyPlays) {
    const auto level = std::filesystem::path(__FILE__).parent_path() / "levels" / "timed_bomb.json";
    const Result r = RunBeadline("simulate --level " + level.string() + " --seed 3 --seconds 120");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["status"], "Completed");
    EXPECT_FALSE(summary["isWin"].get<bool>());
    EXPECT_EQ(summary["numBallFallHoles"], 0);
    EXPECT_LT(summary["gameTime"].get<double>(), 40.0);
}

TEST(HeadlessRun, SameSeedSameTraceByteForByte) {
    const testing_support::TempDir temp;
    const auto& dir = temp.path();
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        const auto file = dir / ("beadline_det_" + std::to_string(i) + ".jsonl");
        const Result r = RunBeadline("simulate --level Level_6 --seed 11 --seconds 40 --snapshot-every 30 --trace " + file.string());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        traces[i] = Slurp(file);
    }
    EXPECT_GT(traces[0].size(), 1000u);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(HeadlessRun, BadInputIsNamed) {
    struct Case {
        std::string args, expect;
    };
    const Case cases[] = {
        {"simulate --level Level_999 --seed 1", "Level_999"},
        {"simulate --level Level_1 --seed 1 --continue maybe", "--continue"},
        {"simulate --level Level_1 --seed 1 --bogus", "bogus"},
        {"simulate --seed 1", "--level"},
    };
    for (const Case& c : cases) {
        const Result r = RunBeadline(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.args << "\n" << r.out;
    }
    const testing_support::TempDir dir;
    const auto shots = dir.path() / "bad_shots.txt";
    std::ofstream(shots) << "1.0 0 0\n2.0 banana\n";
    const Result r = RunBeadline("simulate --level Level_1 --seed 1 --shots " + shots.string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(":2:"), std::string::npos) << r.out;
}

}  // namespace
