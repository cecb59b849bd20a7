#include "platform/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <string>

#include "sdl_fixture.h"

namespace {

// Labels that change every frame (a running score) must not pile textures up for the two seconds
// an unused label is otherwise kept: the cache stays within its bound, and what it drops comes
// back the same when asked for again.
TEST(SdlTextTest, CacheStaysWithinItsBoundWhateverTheLabelsDrawn) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    platform::sdl::SdlText text(desktop->sdlRenderer());
    if (!text.available()) GTEST_SKIP() << "no font";
    const platform::sdl::SdlText::Label title = text.Get("Level 1", 48);
    ASSERT_NE(title.texture, nullptr);
    for (int frame = 0; frame < 100; ++frame) {
        for (int i = 0; i < 20; ++i) text.Get(std::to_string(frame * 1000 + i), 48);
        text.EndFrame();
        ASSERT_LE(text.bytes(), platform::sdl::SdlText::MAX_BYTES) << "frame " << frame;
    }
    EXPECT_GT(text.bytes(), platform::sdl::SdlText::MAX_BYTES / 2);  // bounded, not emptied
    const platform::sdl::SdlText::Label again = text.Get("Level 1", 48);
    EXPECT_EQ(again.width, title.width);
    EXPECT_EQ(again.height, title.height);
}

}  // namespace
