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
    const Result r =
        RunBeadline("simulate --level Level_" + std::to_string(GetParam()) +
                    " --seed 7 --seconds 900 --continue rubies --trace " + trace.string());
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

// Bot wins whose path bonus used to land after the complete dialog had opened: the dialog
// shows the score and stars the level ends with.
TEST(HeadlessRun, TheCompleteDialogShowsTheFinalScore) {
    const testing_support::TempDir dir;
    for (const char* run : {"--level Level_2 --seed 1", "--level Level_6 --seed 2"}) {
        SCOPED_TRACE(run);
        const auto trace = dir.path() / "trace.jsonl";
        const Result r = RunBeadline(std::string("autoplay ") + run +
                                     " --continue giveup --trace " + trace.string());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const auto summary = nlohmann::json::parse(r.out);
        ASSERT_TRUE(summary["isWin"].get<bool>());
        int completes = 0;
        for (const auto& line : ReadTrace(trace)) {
            if (line["event"] != "complete") continue;
            ++completes;
            EXPECT_EQ(line["score"], summary["score"]);
            EXPECT_EQ(line["stars"], summary["stars"]);
        }
        EXPECT_EQ(completes, 1);
    }
}

// Without --continue the bot answers the continue offer as a careful player: it pays while it
// has the rubies for a level it has not won yet, and gives up otherwise; --continue overrides
// it. Level_18 with seed 1 reaches the offer: a fresh player pays; the same store, poorer after
// the first continue, and a player with 5 rubies give up.
TEST(HeadlessRun, TheBotAnswersTheContinueOfferAsACarefulPlayer) {
    const testing_support::TempDir temp;
    const auto trace = temp.path() / "trace.jsonl";
    const auto won = temp.path() / "won", poor = temp.path() / "poor";
    ASSERT_EQ(RunBeadline("prefs --data-dir " + poor.string() + " set coins 5").exitCode, 0);
    struct Case {
        std::string dir, extra;
        const char* answer;  // "" for none
        const char* status;
    };
    const Case cases[] = {
        {won.string(), "", "rubies", "Completed"},  // a fresh player, 10 rubies
        {won.string(), "", "giveup", "Completed"},  // the same store again
        {poor.string(), "", "giveup", "Completed"},
        {(temp.path() / "fresh").string(), "--continue wait --seconds 20", "", "Playing"},
    };
    for (const Case& c : cases) {
        const std::string args = "autoplay --level Level_18 --seed 1 --data-dir " + c.dir + " " +
                                 c.extra + " --trace " + trace.string();
        SCOPED_TRACE(args);
        const Result r = RunBeadline(args);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out)["status"], c.status);
        std::vector<std::string> answers;
        for (const auto& line : ReadTrace(trace))
            if (line["event"] == "continueAnswer") answers.push_back(line["answer"]);
        EXPECT_EQ(answers, std::string(c.answer).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.answer});
    }
}

// Levels that once stood for ever: the bot, giving up every continue, always brings them to an
// end. rear_stall.json: a wave's pusher linked behind a section the gap check had stopped. The
// others are shipped levels with a path crossing itself (a node moved across the field) or with
// every node doubled, where balls met the path runner and their links ran round in a loop.
// Level_33 and join_in_roll_back.json: a ball joined a section that was rolling back, whose
// push then ran it back over the balls behind, off the path's start, with the join never ending.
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
        {std::filesystem::path(__FILE__).parent_path() / "levels" / "rear_stall.json", 4},
        {std::filesystem::path(__FILE__).parent_path() / "levels" / "join_in_roll_back.json", 19},
        {"Level_33", 5}};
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
        const Result r = RunBeadline(
            "simulate --level Level_6 --seed 11 --seconds 40 --snapshot-every 30 --trace " +
            file.string());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        traces[i] = Slurp(file);
    }
    EXPECT_GT(traces[0].size(), 1000u);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(HeadlessRun, BadInputIsNamed) {
    const testing_support::TempDir temp;
    const std::string dir = temp.path().string();
    std::ofstream(temp.path() / "bad_shots.txt") << "1.0 0 0\n2.0 banana\n";
    // A shot line of binary garbage, three megabytes long.
    std::ofstream(temp.path() / "huge_line.txt", std::ios::binary)
        << "1.0 0 0\n2.0 " << std::string(3'000'000, '\xff') << "\n";
    std::ofstream(temp.path() / "far_shot.txt") << "1.0 1e300 0\n";
    std::ofstream(temp.path() / "mine.json") << R"({"speed": 0, "paths": [[[0, 0], [1, 0]]]})";
    struct Case {
        std::string args, expect;
    };
    const std::string run = "simulate --level Level_1 --seed 1 ";
    const Case cases[] = {
        {"simulate --level Level_999 --seed 1", "Level_999"},
        {run + "--continue maybe", "--continue"},
        {run + "--bogus", "bogus"},
        {"simulate --seed 1", "--level"},
        // Numbers: finite, in a range the message names in a few digits.
        {run + "--seconds nan",
         "--seconds: must be a number above 0 and at most 86400, found \"nan\""},
        {run + "--seconds 1e308", "--seconds: must be a number above 0 and at most 86400, found"},
        {run + "--seconds -1",
         "--seconds: must be a number above 0 and at most 86400, found \"-1\""},
        {run + "--seconds inf", "--seconds: must be a number above 0"},
        {run + "--seed -1",
         "--seed: must be a whole number from 0 to 18446744073709551615, found \"-1\""},
        {"autoplay --level Level_1 --seed 18446744073709551616", "--seed: must be a whole number"},
        {run + "--snapshot-every -1", "--snapshot-every: must be a whole number from 0 to 1000000"},
        // Files: capped, regular, and a level file named by its own name.
        {"simulate --seed 1 --level /dev/zero",
         "/dev/zero: cannot read the file: it is not a regular file"},
        {"simulate --seed 1 --level " + dir, dir + ": cannot read the file: it is a folder"},
        {"simulate --seed 1 --level " + dir + "/mine.json",
         dir + "/mine.json: speed: must be 0.05 to 5, found 0"},
        {run + "--shots /dev/zero", "/dev/zero: cannot read: it is not a regular file"},
        {run + "--shots " + dir, dir + ": cannot read: it is a folder"},
        {run + "--shots " + dir + "/bad_shots.txt", "bad_shots.txt:2: expected \"TIME X Y\""},
        {run + "--shots " + dir + "/far_shot.txt", "far_shot.txt:1: expected \"TIME X Y\""},
        {run + "--shots " + dir + "/huge_line.txt", "cannot read: it is larger than 1 MiB"},
        // A trace that cannot be written is a failure, not an empty success.
        {run + "--seconds 30 --trace /dev/full",
         "/dev/full: cannot write: No space left on device"},
        {"autoplay --level Level_1 --seed 1 --seconds 30 --trace /dev/full",
         "/dev/full: cannot write"},
    };
    for (const Case& c : cases) {
        const Result r = RunBeadline(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.args << "\n"
                                                           << r.out.substr(0, 2000);
        EXPECT_LT(r.out.size(), 4000u) << c.args;  // a short message and the usage, no flood
        EXPECT_EQ(r.out.find("Level_1.json"), std::string::npos) << c.args << "\n" << r.out;
    }

    // A bad line is quoted as a short printable excerpt.
    std::ofstream(temp.path() / "long_line.txt", std::ios::binary)
        << "2.0 " << std::string(100'000, '\x01') << "\n";
    const Result r = RunBeadline(run + "--shots " + dir + "/long_line.txt");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(":1: expected"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("got \"2.0 ?????"), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("...\""), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_LT(r.out.size(), 300u);
}

}  // namespace
