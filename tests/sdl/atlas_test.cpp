#include "platform/sdl/atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/scenes.h"
#include "platform/native/directory_assets.h"
#include "platform/native/mbedtls_crypto.h"
#include "sdl/sdl_fixture.h"
#include "shell/level_controller.h"

using platform::sdl::Atlas;
using platform::sdl::ShelfPacker;

namespace {

bool Overlap(SDL_Rect a, SDL_Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(ShelfPacker, PlacesWithoutOverlapUntilThePageIsFull) {
    ShelfPacker packer(100, 100);
    std::vector<SDL_Rect> placed;
    // Tall ones open shelves; short ones go beside them rather than opening shelves of their
    // own; one that fits nowhere is refused, and the page still takes what does fit.
    const SDL_Point sizes[] = {{40, 40}, {40, 40}, {20, 36}, {30, 30},
                               {60, 30}, {50, 50}, {10, 10}};
    const bool fits[] = {true, true, true, true, true, false, true};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto at = packer.Place(sizes[i].x, sizes[i].y);
        ASSERT_EQ(at.has_value(), fits[i]) << "picture " << i;
        if (!at) continue;
        const SDL_Rect r{at->x, at->y, sizes[i].x, sizes[i].y};
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 100) << "picture " << i;
        EXPECT_LE(r.y + r.h, 100) << "picture " << i;
        for (const SDL_Rect& other : placed) EXPECT_FALSE(Overlap(r, other)) << "picture " << i;
        placed.push_back(r);
    }
    // The 20 × 36 sat on the first shelf beside the two 40s.
    EXPECT_EQ(placed[2].y, 0);
    EXPECT_FALSE(packer.Place(0, 10));
    EXPECT_FALSE(packer.Place(101, 1));
}

TEST(Atlas, PicturesShareAPageAndTheirGutterRepeatsTheirEdges) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    SDL_Renderer* r = desktop->sdlRenderer();
    Atlas atlas(r, {{64, 64}});
    // A 2 × 2 picture of four colours, opaque.
    const std::vector<std::uint8_t> px = {255, 0, 0,   255, 0,   255, 0, 255,  //
                                          0,   0, 255, 255, 255, 255, 0, 255};
    const auto a = atlas.Add("a", 0, 2, 2, px.data());
    const auto b = atlas.Add("b", 0, 2, 2, px.data());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_FALSE(Overlap(SDL_Rect{a->rect.x - Atlas::GUTTER, a->rect.y - Atlas::GUTTER, 6, 6},
                         SDL_Rect{b->rect.x - Atlas::GUTTER, b->rect.y - Atlas::GUTTER, 6, 6}));
    // A picture alone gets a texture of its own size; one bigger than a page, a page of its own.
    const auto alone = atlas.Add("alone", Atlas::ALONE, 2, 2, px.data());
    ASSERT_TRUE(alone);
    EXPECT_NE(alone->texture, a->texture);
    EXPECT_EQ(alone->pageWidth, 2.0f);
    std::vector<std::uint8_t> big(100 * 3 * 4, 255);
    const auto wide = atlas.Add("wide", 0, 100, 3, big.data());
    ASSERT_TRUE(wide);
    EXPECT_GE(wide->pageWidth, 100.0f + 2 * Atlas::GUTTER);
    EXPECT_EQ(atlas.pageCount(), 3);

    // Copy the first picture with its gutter 1:1 to the screen and read it back: every gutter
    // pixel is the colour of the picture pixel nearest to it.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetScale(r, 1.0f, 1.0f);
    const SDL_Rect src{a->rect.x - Atlas::GUTTER, a->rect.y - Atlas::GUTTER, 6, 6};
    const SDL_Rect dst{0, 0, 6, 6};
    SDL_SetTextureBlendMode(a->texture, SDL_BLENDMODE_NONE);
    ASSERT_EQ(SDL_RenderCopy(r, a->texture, &src, &dst), 0) << SDL_GetError();
    std::vector<std::uint8_t> out(6 * 6 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_RGBA32, out.data(), 6 * 4), 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int sx = std::clamp(x - Atlas::GUTTER, 0, 1),
                      sy = std::clamp(y - Atlas::GUTTER, 0, 1);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(out[static_cast<std::size_t>((y * 6 + x) * 4 + c)],
                          px[static_cast<std::size_t>((sy * 2 + sx) * 4 + c)])
                    << "pixel " << x << "," << y;
        }
    }
}

TEST(Atlas, ALevelFullOfBallsDrawsInAFewBatches) {
    platform::InstallMbedTlsCrypto();
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    engine::World world(engine::WorldConfig{7});
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    desktop->Attach(world, nullptr);
    beadline::LevelController::SetCurrentLevel(6);
    content::RegisterScenes(world);
    world.LoadSceneNow(content::LEVEL_SCENE);
    world.Run(14 * 60);
    desktop->Draw(world);
    const int draws = desktop->renderer().drawCount(), batches = desktop->renderer().batchCount();
    // Shadows, balls and their spots share one page: the batches are the interface's labels
    // and pictures, not one per ball.
    EXPECT_GT(draws, 60);
    EXPECT_LT(batches * 2, draws) << draws << " draws in " << batches << " batches";
}
