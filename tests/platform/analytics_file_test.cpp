// Analytics events as JSON lines in the data folder: one parsable line per event, the file
// rotated at its size cap, and a folder that cannot be written named in the problem rather than
// stopping the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "platform/native/analytics_file.h"
#include "services/c_firebase.h"
#include "support/temp_dir.h"

namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsFile, EveryEventIsOneJsonLineWithItsNameAndParameters) {
    testing_support::TempDir dir;
    {
        platform::AnalyticsFile sink(dir.path());
        sink.LogEvent("select_content", R"({"content_type":"Level:12"})");
        sink.LogEvent("odd \"name\"\n", "");
    }  // closing writes what is queued
    const auto lines = Lines(platform::AnalyticsFilePath(dir.path()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "select_content");
    EXPECT_EQ(lines[0]["parameters"]["content_type"], "Level:12");
    EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\n");
    EXPECT_TRUE(lines[1]["parameters"].empty());
}

TEST(AnalyticsFile, TheGamesFourLoggingFormsReachTheFile) {
    testing_support::TempDir dir;
    {
        engine::World world;
        auto sink = std::make_shared<platform::AnalyticsFile>(dir.path());
        world.services().analytics = sink;
        beadline::CFirebase::LogEvent(12);
        beadline::CFirebase::LogEvent("shop", "booster_1");
        beadline::CFirebase::LogEvent("shop", "booster_1", 2.5);
        beadline::CFirebase::LogLevelUp(3);
        sink->Flush();
    }
    const auto lines = Lines(platform::AnalyticsFilePath(dir.path()));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "select_content");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"content_type", "Level:12"}}));
    EXPECT_EQ(lines[1]["parameters"],
              nlohmann::json({{"content_type", "shop"}, {"item_id", "booster_1"}}));
    EXPECT_EQ(lines[2]["parameters"]["value"].get<double>(), 2.5);
    EXPECT_EQ(lines[3]["name"], "level_up");
    EXPECT_EQ(lines[3]["parameters"], nlohmann::json({{"level", "LevelUp:3"}}));
}

TEST(AnalyticsFile, TheFileRotatesAtItsCapKeepingTheNewestEvents) {
    testing_support::TempDir dir;
    constexpr std::size_t CAP = 400;
    {
        platform::AnalyticsFile sink(dir.path(), CAP);
        for (int i = 0; i < 40; ++i) {
            sink.LogEvent("select_content",
                          R"({"content_type":"Level:)" + std::to_string(i) + R"("})");
            if (i % 7 == 0) sink.Flush();  // the writer sees them in several batches
        }
    }
    const auto current = platform::AnalyticsFilePath(dir.path());
    const auto rotated = platform::RotatedAnalyticsFilePath(dir.path());
    EXPECT_LE(std::filesystem::file_size(current), CAP);
    EXPECT_LE(std::filesystem::file_size(rotated), CAP);
    const auto older = Lines(rotated), newer = Lines(current);
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(newer.back()["parameters"]["content_type"], "Level:39");
    // The two files hold the latest events, in order and without a gap.
    std::vector<nlohmann::json> all(older);
    all.insert(all.end(), newer.begin(), newer.end());
    const int first = 40 - static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]["parameters"]["content_type"],
                  "Level:" + std::to_string(first + static_cast<int>(i)));

    // A later session with a smaller cap rotates a file already past it before adding to it.
    {
        platform::AnalyticsFile sink(dir.path(), 100);
        sink.LogEvent("level_up", R"({"level":"LevelUp:2"})");
    }
    EXPECT_EQ(Lines(current).size(), 1u);
}

TEST(AnalyticsFile, AFolderThatCannotBeWrittenIsNamedAndNothingStops) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    testing_support::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    platform::AnalyticsFile sink(dir.path());
    sink.LogEvent("select_content", "{}");
    sink.Flush();
    EXPECT_NE(sink.problem().find(platform::AnalyticsFilePath(dir.path()).string()),
              std::string::npos)
        << sink.problem();
    sink.LogEvent("select_content", "{}");  // still takes events
    sink.Flush();
}

}  // namespace
