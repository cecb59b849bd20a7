/*
 * A play-trace event reaches the sink only while one is installed, and it carries the caller's
 * fields plus game time, so 30 frames of 1/60 s give t = 0.5.
 */
#include "core/play_trace.h"

#include <gtest/gtest.h>

#include "engine/world.h"

using beadline::PlayTrace;

TEST(PlayTrace, EmitsGameTimeAndFieldsOnlyWithASink) {
    engine::World world;
    PlayTrace::Emit("spawn");  // no sink: nothing happens
    std::vector<nlohmann::ordered_json> lines;
    PlayTrace::SetSink([&](const nlohmann::ordered_json& l) { lines.push_back(l); });
    world.Run(30);
    PlayTrace::Emit("fall", {{"path", 1}});
    PlayTrace::SetSink({});
    PlayTrace::Emit("ignored");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "fall");
    EXPECT_EQ(lines[0]["path"], 1);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
}
