// The desktop backend with the engine alone: linked from every object of the platform libraries
// and no game library (a reference to game code fails the link), it draws a world of engine
// primitives from a picture source of its own and checks what reached the screen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/pictures.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "platform/sdl/desktop.h"

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

// One white square, 50 pixels a world unit: 1 × 1 world units on the screen at scale 1.
class Square final : public engine::PictureSource {
  public:
    std::optional<engine::Picture> Paint(std::string_view name) const override {
        if (name != "square") return std::nullopt;
        engine::Picture p;
        p.name = "square";
        p.width = p.height = 50;
        p.pixelsPerUnit = 50.0f;
        p.rgba.assign(50 * 50 * 4, 255);
        p.sheet = 0;
        return p;
    }
    std::vector<std::pair<int, int>> SheetPages() const override { return {{256, 256}}; }
};

// A view of its own: a green square left of the centre, a blue triangle right of it, and a layer
// of a yellow square, whose contents are asked for only while it is not painted yet.
class Shapes final : public engine::Drawable {
  public:
    int layerFills = 0;
    void Draw(engine::DrawList& out) override {
        engine::SpriteDraw square;
        square.sprite = "square";
        square.position = {-1.5f, 0.0f, 0.0f};
        square.color = {0, 1, 0, 1};
        out.Add(1, square);
        out.BeginMesh(1);
        const engine::Vec2 c = out.ToScreen({1.5f, 0.0f, 0.0f});
        const engine::Color blue{0, 0, 1, 1};
        const int a = out.Vertex(c + engine::Vec2{-40, 30}, blue);
        const int b = out.Vertex(c + engine::Vec2{40, 30}, blue);
        const int d = out.Vertex(c + engine::Vec2{0, -40}, blue);
        out.Triangle(a, b, d);
        if (out.BeginLayer(-5, {1.0f})) {
            ++layerFills;
            square.position = {0.0f, 3.0f, 0.0f};
            square.color = {1, 1, 0, 1};
            out.Add(-5, square);
        }
        out.EndLayer();
    }
};

std::vector<std::uint8_t> Pixels(platform::sdl::Desktop& d) {
    const SDL_Rect vp = d.renderer().viewport();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(vp.w * vp.h * 4));
    SDL_RenderReadPixels(d.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), vp.w * 4);
    return px;
}

bool IsColour(const std::vector<std::uint8_t>& px, int x, int y, int r, int g, int b) {
    const std::size_t i = static_cast<std::size_t>((y * 540 + x) * 4);
    return std::abs(px[i] - r) < 8 && std::abs(px[i + 1] - g) < 8 && std::abs(px[i + 2] - b) < 8;
}

}  // namespace

int main() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::sdl::DesktopConfig config;
    config.software = true;
    config.audio = false;
    config.hidden = true;
    config.pictures = std::make_shared<Square>();
    std::string error;
    auto desktop = platform::sdl::Desktop::Create(config, error);
    if (!desktop) {
        std::fprintf(stderr, "no desktop: %s\n", error.c_str());
        return 1;
    }
    engine::World world;
    desktop->Attach(world, nullptr);
    world.CreateObject("cam").AddComponent<engine::Camera>();
    auto& red = world.CreateObject("red").AddComponent<engine::SpriteRenderer>();
    red.sprite = "square";
    red.color = {1, 0, 0, 1};
    red.transform().SetPosition({0.0f, -3.0f, 0.0f});
    auto& shapes = world.CreateObject("shapes").AddComponent<Shapes>();
    world.Step();
    desktop->Draw(world);
    desktop->Draw(world);
    const auto px = Pixels(*desktop);
    // 96 logical pixels a world unit about the centre (270, 480).
    Expect(IsColour(px, 270, 480 + 288, 255, 0, 0), "the sprite renderer's square is red");
    Expect(IsColour(px, 270 - 144, 480, 0, 255, 0), "the view's square is green");
    Expect(IsColour(px, 270 + 144, 480, 0, 0, 255), "the view's triangle is blue");
    Expect(IsColour(px, 270, 480 - 288, 255, 255, 0), "the layer's square is yellow");
    Expect(shapes.layerFills == 1, "the layer is filled once and then reused");
    std::printf("%s\n", failures == 0 ? "platform backends draw engine primitives alone" : "");
    return failures == 0 ? 0 : 1;
}
