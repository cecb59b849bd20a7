/*
 * Checks how a frame clock turns uneven real frame times into whole fixed steps, carrying the
 * remainder into the next frame.
 */
#include "platform/sdl/frame_clock.h"

#include <gtest/gtest.h>

using platform::sdl::FrameClock;

TEST(FrameClock, TurnsRealTimeIntoCappedSteps) {
    constexpr double STEP = 1.0 / 60.0;
    struct Case {
        const char* what;
        std::vector<double> elapsed;  // real seconds between presented frames
        std::vector<int> steps;       // steps each frame runs
    };
    // Three frames of 1/144 s make 0.0208 s, past the 0.0167 s step, so the third runs one. A
    // frame of 2.5 steps runs 2, and the half left plus 0.6 runs 1 more.
    const Case cases[] = {
        {"one step per 60 Hz frame", {STEP, STEP, STEP}, {1, 1, 1}},
        {"a 144 Hz display runs a step on some frames only",
         {1 / 144.0, 1 / 144.0, 1 / 144.0},
         {0, 0, 1}},
        {"a slow frame catches up", {STEP * 2.5, STEP * 0.6}, {2, 1}},
        {"a stall runs at most five steps and forgets the rest", {1.0, 0.0, STEP}, {5, 0, 1}},
        {"the clock going backwards counts as no time", {-1.0, STEP}, {0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock(STEP, 5);
        for (std::size_t i = 0; i < c.elapsed.size(); ++i)
            EXPECT_EQ(clock.Advance(c.elapsed[i]), c.steps[i]) << c.what << ", frame " << i;
        EXPECT_GE(clock.pending(), 0.0) << c.what;
        EXPECT_LT(clock.pending(), STEP) << c.what;
    }
}
