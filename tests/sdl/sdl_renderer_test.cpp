#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

#include "content/art.h"
#include "content/scenes.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "platform/native/directory_assets.h"
#include "platform/native/mbedtls_crypto.h"
#include "sdl/sdl_fixture.h"
#include "shell/level_controller.h"

using namespace engine;

namespace {

// One of the game's scenes after `seconds` of game time, as the window would show it. With
// `blankFirst` the desktop draws an empty frame before the scene is loaded, so the scene's
// pictures are painted one by one as they are first drawn.
std::vector<std::uint8_t> RenderScene(
    int scene, double seconds, int* draws = nullptr,
    std::shared_ptr<const engine::PictureSource> pictures = content::ArtPictures(),
    bool blankFirst = false) {
    platform::InstallMbedTlsCrypto();  // the preference store's cipher
    auto desktop = sdltest::MakeDesktop(std::move(pictures));
    if (!desktop) return {};
    World world(WorldConfig{7});
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    desktop->Attach(world, nullptr);
    beadline::LevelController::SetCurrentLevel(1);
    content::RegisterScenes(world);
    if (blankFirst) desktop->Draw(world);
    world.LoadSceneNow(scene);
    world.Run(static_cast<int>(seconds * 60.0));
    desktop->Draw(world);
    if (draws != nullptr) *draws = desktop->renderer().drawCount();
    return sdltest::ReadPixels(*desktop);
}

std::size_t Colours(const std::vector<std::uint8_t>& px) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
        colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
    return colours.size();
}

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// The game's art, counting what is painted by name (from whichever thread paints it), with
// nothing painted ahead.
class CountingPictures final : public engine::PictureSource {
  public:
    std::optional<engine::Picture> Paint(std::string_view name) const override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++painted_[std::string(name)];
        }
        return art_->Paint(name);
    }
    std::vector<std::pair<int, int>> SheetPages() const override { return art_->SheetPages(); }
    std::map<std::string, int> painted() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return painted_;
    }

  private:
    std::shared_ptr<const engine::PictureSource> art_ = content::ArtPictures();
    mutable std::mutex mutex_;
    mutable std::map<std::string, int> painted_;
};

}  // namespace

// A window's first frame has its pictures painted together before it is drawn. Each is painted
// once, and the frame is the very picture it is when they are painted one by one at first use
// (same places on the same atlas pages).
TEST(SdlRenderer, FirstFramePaintsEachPictureOnceAndLooksAsPaintedOneByOne) {
    for (int scene : {content::HOME_SCENE, content::LEVEL_SCENE}) {
        auto together = std::make_shared<CountingPictures>();
        auto oneByOne = std::make_shared<CountingPictures>();
        const std::vector<std::uint8_t> first = RenderScene(scene, 0.5, nullptr, together);
        const std::vector<std::uint8_t> later = RenderScene(scene, 0.5, nullptr, oneByOne, true);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == later) << "scene " << scene << " differs";
        EXPECT_EQ(together->painted(), oneByOne->painted()) << "scene " << scene;
        EXPECT_GT(together->painted().size(), 5u) << "scene " << scene;
        for (const auto& [name, times] : together->painted())
            EXPECT_EQ(times, 1) << name << " painted " << times << " times";
    }
}

TEST(SdlRenderer, EverySceneIsDrawnAndNotBlank) {
    struct Case {
        const char* name;
        int scene;
        double seconds;
        int minDraws;
    };
    const Case cases[] = {{"home", content::HOME_SCENE, 1.0, 8},
                          {"map", content::MAP_SCENE, 1.0, 30},
                          {"level", content::LEVEL_SCENE, 4.0, 30}};
    for (const Case& c : cases) {
        int draws = 0;
        const std::vector<std::uint8_t> px = RenderScene(c.scene, c.seconds, &draws);
        ASSERT_EQ(px.size(), 540u * 960u * 4u) << c.name;
        // A finished screen has shading everywhere: thousands of colours, not a flat fill.
        EXPECT_GT(Colours(px), 2000u) << c.name;
        EXPECT_GE(draws, c.minDraws) << c.name;
    }
}

TEST(SdlRenderer, LevelIsDrawnTheSameOnEveryRun) {
    const std::vector<std::uint8_t> first = RenderScene(content::LEVEL_SCENE, 3.0);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == RenderScene(content::LEVEL_SCENE, 3.0))
        << "two runs drew different pictures";
    // Game time moves the chains: a later frame is a different picture.
    EXPECT_FALSE(first == RenderScene(content::LEVEL_SCENE, 4.0));
}

TEST(SdlRenderer, SortsBySortingOrderThenCreation) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    world.CreateObject("cam").AddComponent<Camera>();
    auto disc = [&](Color c, int order, float x) {
        auto& s = world.CreateObject("disc").AddComponent<SpriteRenderer>();
        s.sprite = std::string(content::art::DISC);
        s.color = c;
        s.sortingOrder = order;
        s.transform().SetPosition({x, 0.0f, 0.0f});
        s.transform().SetLocalScale(Vec3(2.0f));  // 1 world unit across
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    disc(red, 1, -1.0f);  // created first, but sorted above the green one
    disc(green, 0, -1.0f);
    disc(blue, 5, 1.0f);  // same order: the later one is on top
    disc(green, 5, 1.0f);
    world.Step();
    desktop->Draw(world);
    const auto px = sdltest::ReadPixels(*desktop);
    // World x = -1 is 96 logical pixels left of the centre (half-height 5 over 960 pixels).
    const auto left = PixelAt(px, 540, 270 - 96, 480);
    const auto right = PixelAt(px, 540, 270 + 96, 480);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[1], 50);
    EXPECT_GT(right[1], 200);
    EXPECT_LT(right[2], 50);
}

TEST(SdlRenderer, DrawsOfATextureJoinOnlyPastDrawsTheyDoNotTouch) {
    // Interface pictures in hierarchy order: a disc (the atlas page) and then a plain square
    // (no texture) over it, at each place. A disc may join the discs before it only if no
    // square drawn in between touches it; whatever is joined, each place must show its last
    // draw on top.
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    struct Case {
        const char* what;
        std::vector<float> places;  // canvas x of each disc-and-square pair
        bool discOnTop;             // a last disc over the first place
        int batches;
    };
    const Case cases[] = {
        {"four pairs apart", {-180.0f, -60.0f, 60.0f, 180.0f}, false, 2},
        {"a disc over a square over a disc", {0.0f}, true, 3},
        {"pairs apart, then a disc over the first", {-180.0f, 60.0f}, true, 3},
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (const Case& c : cases) {
        World w;
        desktop->Attach(w, nullptr);
        std::vector<const RectTransform*> squares;
        auto image = [&](float x, float size, bool disc, Color colour) {
            Object& o = w.CreateObject("image");
            auto& rt = o.AddComponent<RectTransform>();
            rt.anchoredPosition = {x, 0.0f};
            rt.sizeDelta = {size, size};
            auto& img = o.AddComponent<Image>();
            if (disc) img.sprite = std::string(content::art::DISC);
            img.color = colour;
            if (!disc) squares.push_back(&rt);
        };
        for (float x : c.places) {
            image(x, 80.0f, true, red);
            image(x, 40.0f, false, blue);
        }
        if (c.discOnTop) image(c.places.front(), 80.0f, true, red);
        w.Step();
        desktop->Draw(w);
        EXPECT_EQ(desktop->renderer().batchCount(), c.batches) << c.what;
        const auto px = sdltest::ReadPixels(*desktop);
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const Rect r = squares[i]->CanvasRect();
            const Vec2 at = w.ui().CanvasToScreen((r.min + r.max) * 0.5f);
            const auto p = PixelAt(px, 540, static_cast<int>(at.x), static_cast<int>(at.y));
            const bool disc = c.discOnTop && i == 0;
            EXPECT_EQ(p[0] > 200, disc) << c.what << ", place " << i;
            EXPECT_EQ(p[2] > 200, !disc) << c.what << ", place " << i;
        }
    }
}

TEST(SdlRenderer, ImageFillShowsOnlyTheFilledPart) {
    auto desktop = sdltest::MakeDesktop();
    ASSERT_TRUE(desktop);
    World world;
    desktop->Attach(world, nullptr);
    struct Case {
        Image::FillMethod method;
        int origin;
        Vec2 shown, hidden;  // logical pixels inside and outside the filled part
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {150, 480}, {390, 480}},
        {Image::FillMethod::Horizontal, 1, {390, 480}, {150, 480}},
        {Image::FillMethod::Vertical, 0, {270, 600}, {270, 360}},
        // Radial from the bottom, clockwise (screen view): a quarter reaches the left side.
        {Image::FillMethod::Radial360, 0, {180, 560}, {360, 400}},
    };
    for (const Case& c : cases) {
        World w;
        desktop->Attach(w, nullptr);
        Object& o = w.CreateObject("fill");
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = {400, 400};
        auto& img = o.AddComponent<Image>();
        img.sprite = std::string(content::art::DISC);
        img.color = {1, 1, 0, 1};
        img.filled = true;
        img.fillAmount = c.method == Image::FillMethod::Radial360 ? 0.3f : 0.5f;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        w.Step();
        desktop->Draw(w);
        const auto px = sdltest::ReadPixels(*desktop);
        const auto in = PixelAt(px, 540, static_cast<int>(c.shown.x), static_cast<int>(c.shown.y));
        const auto out =
            PixelAt(px, 540, static_cast<int>(c.hidden.x), static_cast<int>(c.hidden.y));
        EXPECT_GT(in[0] + in[1], 400)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_LT(out[0] + out[1], 100)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin;
    }
}
