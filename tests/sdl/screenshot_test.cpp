#include <gtest/gtest.h>

#include "content/art.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "platform/sdl/desktop.h"
#include "sdl/sdl_fixture.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

using namespace engine;

// In a window of another shape the picture sits between bars and is scaled; the saved file is
// the picture alone, pixel for pixel, and the renderer is left as it was for the next frame.
TEST(Screenshot, SavesTheLetterboxedPictureExactly) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    SDL_SetWindowSize(desktop->window(), 1000, 1000);
    SDL_PumpEvents();
    world.CreateObject("cam").AddComponent<Camera>();
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& s = world.CreateObject("disc").AddComponent<SpriteRenderer>();
        s.sprite = std::string(content::art::DISC);
        s.color = colours[i];
        // Top to bottom and left to right, so a shifted or flipped strip shows.
        s.transform().SetPosition(
            {-1.5f + static_cast<float>(i), 4.0f - 2.6f * static_cast<float>(i), 0.0f});
        s.transform().SetLocalScale(Vec3(2.0f));
    }
    world.Step();
    desktop->Draw(world);
    const SDL_Rect vp = desktop->renderer().viewport();
    ASSERT_GT(vp.x, 0) << "the window should have bars at the sides";
    ASSERT_NE(vp.h % 32, 0) << "the last strip should be a short one";
    const auto expected = sdltest::ReadPixels(*desktop);

    SDL_Rect viewportBefore, viewportAfter;
    float scaleBefore = 0, scaleAfter = 0, unused = 0;
    SDL_RenderGetViewport(desktop->sdlRenderer(), &viewportBefore);
    SDL_RenderGetScale(desktop->sdlRenderer(), &scaleBefore, &unused);

    testing_support::TempDir dir;
    const auto file = (dir.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(desktop->SaveScreenshot(file, error)) << error;

    SDL_RenderGetViewport(desktop->sdlRenderer(), &viewportAfter);
    SDL_RenderGetScale(desktop->sdlRenderer(), &scaleAfter, &unused);
    EXPECT_TRUE(SDL_RectEquals(&viewportBefore, &viewportAfter));
    EXPECT_EQ(scaleBefore, scaleAfter);

    const auto img = testing_support::ReadPng(file);
    ASSERT_EQ(img.error, "");
    EXPECT_EQ(img.width, vp.w);
    EXPECT_EQ(img.height, vp.h);
    EXPECT_EQ(img.channels, 4);
    EXPECT_TRUE(img.pixels == expected) << "the saved picture differs from the drawn one";
}
