#include "content/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "chain/mono_utils.h"
#include "content/scenes.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/native/directory_assets.h"
#include "shell/background_changer.h"
#include "shell/c_button.h"
#include "shell/dialog_controller.h"
#include "shell/level_button.h"
#include "shell/level_controller.h"
#include "shell/t_button.h"
#include "shooter/bomb_time.h"
#include "shooter/compliment.h"
#include "shooter/hien_timer_ball.h"
#include "shooter/spawn_and_move_objects.h"

using namespace content;

namespace {

const std::vector<ArtImage>& Art() {
    static const std::vector<ArtImage> art = GenerateArt();
    return art;
}

// FNV-1a over a picture's pixels.
std::uint64_t PixelHash(const ArtImage& img) {
    std::uint64_t hash = 14695981039346656037u;
    for (std::uint8_t b : img.rgba) hash = (hash ^ b) * 1099511628211u;
    return hash;
}

}  // namespace

TEST(Art, EveryNameIsPaintedOnceWithPixels) {
    std::vector<std::string> painted;
    for (const ArtImage& img : Art()) {
        painted.push_back(img.name);
        ASSERT_GT(img.width, 0) << img.name;
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4))
            << img.name;
        int opaque = 0;
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] > 40;
        EXPECT_GT(opaque, img.width * img.height / 100) << img.name << " is (nearly) empty";
        EXPECT_LT(img.border * 2, std::min(img.width, img.height)) << img.name;
    }
    EXPECT_EQ(painted, art::AllNames());
    EXPECT_EQ(std::set<std::string>(painted.begin(), painted.end()).size(), painted.size());
    // Every ball kind and every number of ice layers has its picture.
    for (std::string_view kind : art::BALL_KINDS)
        EXPECT_NE(std::find(painted.begin(), painted.end(), art::BallSprite(kind)), painted.end())
            << kind;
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
    EXPECT_EQ(art::IceSprite(7), "ice_cover_4");
    // One picture per layer count, each one icier than the last.
    for (int layers = 2; layers <= 4; ++layers)
        EXPECT_NE(PaintArt(art::IceSprite(layers))->rgba,
                  PaintArt(art::IceSprite(layers - 1))->rgba)
            << layers;
}

TEST(Art, PaintingIsDeterministic) {
    const std::vector<ArtImage> again = GenerateArt();
    ASSERT_EQ(again.size(), Art().size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].rgba, Art()[i].rgba) << again[i].name;
}

// Painting may get faster, but a picture keeps every byte: these are pictures as first painted
// (FNV-1a of the RGBA bytes), one of each kind of painting. A change meant to alter a picture
// updates its line.
TEST(Art, PicturesKeepTheirPixels) {
    struct Golden {
        const char* name;
        int width, height;
        float pixelsPerUnit, pivotX, pivotY;
        int border;
        std::uint64_t hash;
    };
    const Golden golden[] = {
        {"ball_1", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x560628284cd0469eu},
        {"ball_5", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x9370d69414ca187au},
        {"ball_color_3", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x335d72095caa98eau},
        {"ball_stone", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x8a3071c7dbfb85e1u},
        {"ice_cover_2", 144, 144, 226.461548f, 0.5f, 0.5f, 0, 0xdf64bd014ca3b586u},
        {"burst_4", 128, 128, 116.363632f, 0.5f, 0.5f, 0, 0x42d6beb2f9d11ce2u},
        {"cannon_barrel", 96, 176, 150.0f, 0.5f, 0.836363614f, 0, 0x880433530b3a8f29u},
        {"button", 96, 96, 100.0f, 0.5f, 0.5f, 34, 0x3455b76a7a659eaeu},
        {"bar_fill", 64, 32, 100.0f, 0.5f, 0.5f, 15, 0x983b91499ce853b9u},
        {"star", 128, 128, 100.0f, 0.5f, 0.5f, 0, 0xd7172e1dc7342988u},
        {"ruby", 128, 128, 100.0f, 0.5f, 0.5f, 0, 0x3c30a79012c5306fu},
        {"icon_sound", 96, 96, 100.0f, 0.5f, 0.5f, 0, 0xcc242d5301ad8d02u},
        {"backdrop_night", 90, 160, 16.0f, 0.5f, 0.5f, 0, 0x58862a25e84d32d5u},
        {"icon_music_off", 96, 96, 100.0f, 0.5f, 0.5f, 0, 0x274c25ae6f6db504u},
        {"icon_sound_off", 96, 96, 100.0f, 0.5f, 0.5f, 0, 0xed29f5a959673964u},
        {"booster_bombrain", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x8d0777d56ebe93deu},
        {"booster_backward", 128, 128, 226.461548f, 0.5f, 0.5f, 0, 0x76bed045785e34e2u},
    };
    for (const Golden& g : golden) {
        const std::optional<ArtImage> img = PaintArt(g.name);
        ASSERT_TRUE(img) << g.name;
        EXPECT_EQ(img->width, g.width) << g.name;
        EXPECT_EQ(img->height, g.height) << g.name;
        EXPECT_EQ(img->pixelsPerUnit, g.pixelsPerUnit) << g.name;
        EXPECT_EQ(img->pivotX, g.pivotX) << g.name;
        EXPECT_EQ(img->pivotY, g.pivotY) << g.name;
        EXPECT_EQ(img->border, g.border) << g.name;
        EXPECT_EQ(PixelHash(*img), g.hash) << g.name;
    }
}

// Each cannon stage has a look of its own, the same size and pivot as the first, so the cannon
// stays where it was and only its dress changes; a stage out of range shows the nearest one.
TEST(Art, EveryCannonStageLooksItsOwn) {
    std::set<std::uint64_t> bases, barrels;
    const std::optional<ArtImage> first = PaintArt(art::CannonBarrelSprite(1));
    ASSERT_TRUE(first);
    for (int stage = 1; stage <= art::CANNON_STAGES; ++stage) {
        const std::optional<ArtImage> base = PaintArt(art::CannonBaseSprite(stage));
        const std::optional<ArtImage> barrel = PaintArt(art::CannonBarrelSprite(stage));
        ASSERT_TRUE(base && barrel) << stage;
        EXPECT_EQ(barrel->width, first->width) << stage;
        EXPECT_EQ(barrel->pivotY, first->pivotY) << stage;
        bases.insert(PixelHash(*base));
        barrels.insert(PixelHash(*barrel));
    }
    EXPECT_EQ(bases.size(), static_cast<std::size_t>(art::CANNON_STAGES));
    EXPECT_EQ(barrels.size(), static_cast<std::size_t>(art::CANNON_STAGES));
    EXPECT_EQ(art::CannonBaseSprite(0), "cannon_base");
    EXPECT_EQ(art::CannonBarrelSprite(99), "cannon_barrel_6");
}

TEST(Art, TransparentPixelsCarryTheEdgeColour) {
    // A ball's corner pixels are transparent; right outside its edge they must not be black, or
    // linear filtering draws a dark fringe.
    const ArtImage& ball = Art()[0];
    const int y = ball.height / 2;
    int x = 0;
    while (x < ball.width && ball.rgba[static_cast<std::size_t>((y * ball.width + x) * 4 + 3)] == 0)
        ++x;
    ASSERT_GT(x, 0);
    const std::uint8_t* outside =
        &ball.rgba[static_cast<std::size_t>((y * ball.width + x - 1) * 4)];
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

namespace {

// Every picture name the objects of a world ask for, whether shown now or kept for a later state
// (a switch's off look, a countdown's digits, a ball's other looks), and the templates they hold
// to make objects from later.
struct PictureNames {
    std::set<std::string> names;
    std::vector<engine::Template> templates;

    void Add(const std::string& name) {
        if (!name.empty()) names.insert(name);
    }
    void Add(const std::vector<std::string>& list) {
        for (const std::string& name : list) Add(name);
    }
    void Hold(const engine::Template& t) {
        if (t.build) templates.push_back(t);
    }
    void Hold(const std::vector<engine::Template>& list) {
        for (const engine::Template& t : list) Hold(t);
    }

    void Read(engine::Object& o) {
        // A level's backdrop ("Quad") is drawn with the backdrop of its name.
        if (auto* s = o.GetComponent<engine::SpriteRenderer>(); s && !o.CompareTag("Quad"))
            Add(s->sprite);
        if (auto* img = o.GetComponent<engine::Image>()) Add(img->sprite);
        if (auto* t = o.GetComponent<beadline::TButton>()) Add({t->on, t->off});
        if (auto* c = o.GetComponent<beadline::CButton>())
            Add({c->activeSprite, c->inactiveSprite});
        if (auto* b = o.GetComponent<beadline::BackgroundChanger>()) Add(b->sprites);
        if (auto* praise = o.GetComponent<beadline::Compliment>()) Add(praise->sprites);
        if (auto* bomb = o.GetComponent<beadline::BombTime>()) Add(bomb->so);
        if (auto* dialogs = o.GetComponent<beadline::DialogController>())
            Hold(dialogs->baseDialogs);
        if (auto* button = o.GetComponent<beadline::LevelButton>()) Hold(button->starEffect);
        if (auto* tokens = o.GetComponent<beadline::SpawnAndMoveObjects>()) Hold(tokens->token);
        if (auto* timer = o.GetComponent<beadline::HienTimerBall>()) Hold(timer->BallTime);
        if (auto* u = o.GetComponent<beadline::MonoUtils>()) {
            Add(u->sphereMaterials);
            Add(u->iceCoverSprites);
            for (const engine::Template* t :
                 {&u->pusher,          &u->multiColor,     &u->bomb,           &u->hidden,
                  &u->black,           &u->fire,           &u->Ultimate,       &u->Ghost,
                  &u->Thunder,         &u->BombTime,       &u->Laser,          &u->Arrow,
                  &u->Stone,           &u->ballShadow,     &u->iceCover,       &u->bombExplosion,
                  &u->hiddenExplosion, &u->colorExplosion, &u->GhostExplosion, &u->Bomtime,
                  &u->effectShield,    &u->bonusText})
                Hold(*t);
            for (const auto* list :
                 {&u->spheres, &u->sphereColors, &u->trace, &u->shields, &u->sphereExplosionColors,
                  &u->breakIceFx, &u->time, &u->items})
                Hold(*list);
        }
    }
    void ReadTree(engine::Object& o) {
        Read(o);
        for (engine::Transform* child : o.transform().children()) ReadTree(child->object());
    }
    /// Makes an object of every template held so far, and of those these hold in turn (a few
    /// levels deep), and reads them.
    void MakeHeld(engine::World& world) {
        for (int depth = 0; depth < 3 && !templates.empty(); ++depth) {
            std::vector<engine::Template> batch;
            batch.swap(templates);
            for (const engine::Template& t : batch) ReadTree(world.Instantiate(t));
        }
    }
};

}  // namespace

// Every picture that every scene, dialog and template names is painted (or is a caption the
// renderer writes out), so nothing the player should see is silently skipped: the shop's booster
// rows, the home switches when off, a ball's later looks.
TEST(Art, EveryPictureTheGameNamesIsPainted) {
    engine::World world(engine::WorldConfig{3});
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    beadline::LevelController::SetCurrentLevel(1);
    content::RegisterScenes(world);
    PictureNames pictures;
    for (int scene : {content::HOME_SCENE, content::MAP_SCENE, content::LEVEL_SCENE}) {
        world.LoadSceneNow(scene);
        world.Run(120);
        world.ForEachObject([&](engine::Object& o) { pictures.Read(o); });
        pictures.MakeHeld(world);
    }
    const std::vector<std::string> painted = art::AllNames();
    for (const std::string& name : pictures.names)
        EXPECT_TRUE(std::find(painted.begin(), painted.end(), name) != painted.end() ||
                    !art::CaptionText(name).empty())
            << "no picture named '" << name << "'";
    // The walk reached the dialogs and the switches' second looks.
    for (std::string_view name : {art::ICON_MUSIC_OFF, art::ICON_SOUND_OFF, art::BOOSTER_ICONS[0],
                                  art::BOOSTER_ICONS[4], art::STAR_EMPTY})
        EXPECT_TRUE(pictures.names.count(std::string(name))) << name;
    EXPECT_GT(pictures.names.size(), 80u);
}
