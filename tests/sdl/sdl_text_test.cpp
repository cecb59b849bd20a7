#include "platform/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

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

// The pixels of `label` drawn alone at the top-left of a cleared screen.
std::vector<std::uint8_t> Drawn(SDL_Renderer* r, const platform::sdl::SdlText::Label& l) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect at{0, 0, l.width, l.height};
    EXPECT_EQ(SDL_RenderCopy(r, l.texture, nullptr, &at), 0) << SDL_GetError();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(l.width * l.height * 4));
    EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px.data(), l.width * 4), 0)
        << SDL_GetError();
    return px;
}

// The window opens its face on another thread while it starts: labels set in it are the very
// labels of a face opened where it is used, size after size. A font that is not there gives a
// face that says so and text that draws nothing.
TEST(SdlTextTest, AFaceOpenedElsewhereSetsTheSameLabels) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    platform::sdl::SdlText here(desktop->sdlRenderer());
    if (!here.available()) GTEST_SKIP() << "no font";
    std::future<platform::sdl::SdlText::Face> face =
        std::async(std::launch::async, &platform::sdl::SdlText::Face::Open, std::string());
    platform::sdl::SdlText elsewhere(desktop->sdlRenderer(), face.get());
    ASSERT_TRUE(elsewhere.available());
    EXPECT_EQ(elsewhere.fontFile(), here.fontFile());
    for (int size : {48, 20, 32, 48, 90}) {
        const auto a = here.Get("Level 12  x3", size), b = elsewhere.Get("Level 12  x3", size);
        ASSERT_NE(a.texture, nullptr) << size;
        ASSERT_NE(b.texture, nullptr) << size;
        EXPECT_EQ(a.width, b.width) << size;
        EXPECT_EQ(a.height, b.height) << size;
        EXPECT_TRUE(Drawn(desktop->sdlRenderer(), a) == Drawn(desktop->sdlRenderer(), b))
            << "size " << size;
    }

    platform::sdl::SdlText::Face missing =
        platform::sdl::SdlText::Face::Open("/nonexistent/font.ttf");
    EXPECT_NE(missing.problem().find("no font"), std::string::npos) << missing.problem();
    platform::sdl::SdlText none(desktop->sdlRenderer(), std::move(missing));
    EXPECT_FALSE(none.available());
    EXPECT_EQ(none.Get("Level 1", 48).texture, nullptr);
}

}  // namespace
