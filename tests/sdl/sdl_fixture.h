#pragma once
// A desktop front end on SDL's dummy video driver with the software renderer: no display, no
// GPU, the same pixels on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "content/art_pictures.h"
#include "engine/world.h"
#include "platform/sdl/desktop.h"

namespace sdltest {

inline std::unique_ptr<platform::sdl::Desktop> MakeDesktop(
    std::shared_ptr<const engine::PictureSource> pictures = content::ArtPictures()) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::sdl::DesktopConfig config;
    config.software = true;
    config.audio = false;
    config.hidden = true;
    config.pictures = std::move(pictures);
    std::string error;
    auto d = platform::sdl::Desktop::Create(config, error);
    EXPECT_TRUE(d) << error;
    return d;
}

/// The logical screen as last drawn, RGBA rows.
inline std::vector<std::uint8_t> ReadPixels(platform::sdl::Desktop& d) {
    const SDL_Rect vp = d.renderer().viewport();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(vp.w * vp.h * 4));
    EXPECT_EQ(
        SDL_RenderReadPixels(d.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), vp.w * 4),
        0)
        << SDL_GetError();
    return px;
}

}  // namespace sdltest
