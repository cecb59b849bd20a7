#include "content/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "chain/mono_utils.h"
#include "content/scenes.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/native/directory_assets.h"
#include "shell/level_controller.h"
#include "shooter/compliment.h"

using namespace content;

namespace {

const std::vector<ArtImage>& Art() {
    static const std::vector<ArtImage> art = GenerateArt();
    return art;
}

}  // namespace

TEST(Art, EveryNameIsPaintedOnceWithPixels) {
    std::vector<std::string> painted;
    for (const ArtImage& img : Art()) {
        painted.push_back(img.name);
        ASSERT_GT(img.width, 0) << img.name;
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4)) << img.name;
        int opaque = 0;
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] > 40;
        EXPECT_GT(opaque, img.width * img.height / 100) << img.name << " is (nearly) empty";
        EXPECT_LT(img.border * 2, std::min(img.width, img.height)) << img.name;
    }
    EXPECT_EQ(painted, art::AllNames());
    EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()).size(), painted.size());
    // Every ball kind and every number of ice layers has its picture.
    for (std::string_view kind : art::BALL_KINDS)
        EXPECT_NE(std::find(painted.begin(), painted.end(), art::BallSprite(kind)), painted.end()) << kind;
    // Painting one image by name gives the same pixels as painting them all.
    const auto bomb = PaintArt("ball_bomb");
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->rgba, Art()[8].rgba);
    EXPECT_FALSE(PaintArt("ball_Nonexistent"));
    EXPECT_EQ(art::BallSprite(13), "ball_black");
    EXPECT_EQ(art::BallSprite(99), "ball_1");
    EXPECT_EQ(art::BallSprite(0), "ball_1");
    EXPECT_EQ(art::BallSprite("WillExplode"), "ball_willexplode");
    EXPECT_EQ(art::IceSprite(0), "ice_cover_1");
    EXPECT_EQ(art::IceSprite(7), "ice_cover_3");
}

TEST(Art, PaintingIsDeterministic) {
    const std::vector<ArtImage> again = GenerateArt();
    ASSERT_EQ(again.size(), Art().size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].rgba, Art()[i].rgba) << again[i].name;
}

TEST(Art, TransparentPixelsCarryTheEdgeColour) {
    // A ball's corner pixels are transparent; right outside its edge they must not be black, or
    // linear filtering draws a dark fringe.
    const ArtImage& ball = Art()[0];
    const int y = ball.height / 2;
    int x = 0;
    while (x < ball.width && ball.rgba[static_cast<std::size_t>((y * ball.width + x) * 4 + 3)] == 0) ++x;
    ASSERT_GT(x, 0);
    const std::uint8_t* outside = &ball.rgba[static_cast<std::size_t>((y * ball.width + x - 1) * 4)];
    EXPECT_EQ(outside[3], 0);
    EXPECT_GT(outside[0] + outside[1] + outside[2], 60);
}

TEST(Art, BackdropNames) {
    EXPECT_EQ(art::BackdropSprite("meadow"), "backdrop_meadow");
    EXPECT_EQ(art::BackdropSprite("night"), "backdrop_night");
    // A name the art does not paint still gets a painted backdrop, the same one every time.
    const std::string other = art::BackdropSprite("volcano");
    EXPECT_EQ(other, art::BackdropSprite("volcano"));
    const auto names = art::AllNames();
    EXPECT_NE(std::find(names.begin(), names.end(), other), names.end());
}

// Every picture the scenes and the play templates name is painted (or is a caption the renderer
// writes out), so nothing the player should see is silently skipped.
TEST(Art, EveryPictureTheGameNamesIsPainted) {
    engine::World world(engine::WorldConfig{3});
    world.services().assets = std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    beadline::LevelController::SetCurrentLevel(1);
    content::RegisterScenes(world);
    std::set<std::string> names;
    std::function<void(engine::Object&)> collect = [&](engine::Object& o) {
        // A level's backdrop ("Quad") is drawn with the backdrop of its name.
        if (auto* s = o.GetComponent<engine::SpriteRenderer>();
            s && !s->sprite.empty() && !o.CompareTag("Quad"))
            names.insert(s->sprite);
        if (auto* img = o.GetComponent<engine::Image>(); img && !img->sprite.empty())
            names.insert(img->sprite);
        for (engine::Transform* child : o.transform().children()) collect(child->object());
    };
    for (int scene : {content::HOME_SCENE, content::MAP_SCENE, content::LEVEL_SCENE}) {
        world.LoadSceneNow(scene);
        world.Run(120);
        world.ForEachObject(collect);
    }
    // The play's templates and picture lists, whether or not this level used them yet.
    beadline::MonoUtils* utils = world.FindObjectOfType<beadline::MonoUtils>();
    ASSERT_NE(utils, nullptr);
    std::vector<const engine::Template*> templates = {
        &utils->pusher, &utils->multiColor, &utils->bomb, &utils->hidden, &utils->black,
        &utils->fire, &utils->Ultimate, &utils->Ghost, &utils->Thunder, &utils->BombTime,
        &utils->Laser, &utils->Arrow, &utils->Stone, &utils->ballShadow, &utils->iceCover,
        &utils->bombExplosion, &utils->hiddenExplosion, &utils->colorExplosion,
        &utils->GhostExplosion, &utils->Bomtime, &utils->effectShield};
    for (auto* list : {&utils->spheres, &utils->sphereColors, &utils->trace,
                       &utils->sphereExplosionColors, &utils->breakIceFx, &utils->time})
        for (const engine::Template& t : *list) templates.push_back(&t);
    for (const engine::Template* t : templates) collect(world.Instantiate(*t));
    names.insert(utils->sphereMaterials.begin(), utils->sphereMaterials.end());
    names.insert(utils->iceCoverSprites.begin(), utils->iceCoverSprites.end());
    if (auto* praise = world.FindObjectOfType<beadline::Compliment>())
        names.insert(praise->sprites.begin(), praise->sprites.end());
    const std::vector<std::string> painted = art::AllNames();
    for (const std::string& name : names)
        EXPECT_TRUE(std::find(painted.begin(), painted.end(), name) != painted.end() ||
                    !art::CaptionText(name).empty())
            << "no picture named '" << name << "'";
    EXPECT_GT(names.size(), 60u);
}
