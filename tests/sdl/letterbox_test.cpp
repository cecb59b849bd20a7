#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

using engine::Vec2;
using platform::sdl::Letterbox;

TEST(Letterbox, FitsThePortraitScreenIntoAnyWindow) {
    struct Case {
        Vec2 window;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, {0, 0}},            // the design size
        {{1080, 1920}, 2.0f, {0, 0}},          // high DPI, same shape
        {{1000, 960}, 1.0f, {230, 0}},         // wider: bars left and right
        {{540, 1200}, 1.0f, {0, 120}},         // taller: bars top and bottom
        {{1920, 1080}, 1.125f, {656.25f, 0}},  // a landscape monitor in fullscreen
        {{270, 480}, 0.5f, {0, 0}},            // shrunk
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.window);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.window.x << "x" << c.window.y;
        // The picture's corners and centre map to the logical screen's, and back.
        for (Vec2 logical : {Vec2(0, 0), Vec2(540, 960), Vec2(270, 480), Vec2(100, 900)}) {
            const Vec2 out = box.ToOutput(logical);
            const Vec2 back = box.ToLogical(out);
            EXPECT_NEAR(back.x, logical.x, 1e-3f);
            EXPECT_NEAR(back.y, logical.y, 1e-3f);
        }
    }
}

TEST(Letterbox, PointsInTheBarsFallOutsideTheScreen) {
    const Letterbox box = Letterbox::Fit({1000, 960});
    EXPECT_LT(box.ToLogical({100, 480}).x, 0.0f);
    EXPECT_GT(box.ToLogical({900, 480}).x, 540.0f);
    const Vec2 clamped = box.ToLogicalClamped({900, 1200});
    EXPECT_FLOAT_EQ(clamped.x, 540.0f);
    EXPECT_FLOAT_EQ(clamped.y, 960.0f);
    // A degenerate window (minimised to nothing) leaves the identity, never a division by zero.
    const Letterbox none = Letterbox::Fit({0, 0});
    EXPECT_FLOAT_EQ(none.scale, 1.0f);
}
