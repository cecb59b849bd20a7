// The play field as a render backend is handed it: the frame's draw list gathered from a level.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/scenes.h"
#include "engine/draw_list.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "shell/level_controller.h"

using namespace beadline;

namespace {

struct Words {
    std::string text;
    engine::Vec2 at;    // logical pixels
    std::size_t place;  // in drawing order
};

}  // namespace

// A combo step shows its compliment and flies its points and the gauge's share from one ball:
// the words draw over every picture of the play field (balls, cannon, tokens), and each bonus
// reads once, clear of the other.
TEST(FieldViews, ComboWordsDrawOverThePlayFieldOnceEach) {
    engine::World world(engine::WorldConfig{7});
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    LevelController::SetCurrentLevel(6);
    content::RegisterScenes(world);
    world.LoadSceneNow(content::LEVEL_SCENE);
    world.Run(6 * 60);
    std::vector<Sphere*> group;
    for (SphereController* chain : world.FindObjectsOfType<SphereController>())
        if (group.empty() && chain->spheres.size() >= 8)
            for (int i = 4; i < 7; ++i)
                group.push_back(chain->spheres[static_cast<std::size_t>(i)].get());
    ASSERT_EQ(group.size(), 3u) << "a chain of eight balls by now";
    MainController* driver = MainController::instance.get();
    ASSERT_NE(driver, nullptr);
    driver->numContinuousExplode = 1;  // the second explosion of a combo: "Good job!", +1000
    driver->GiveCompliment(group);
    world.Run(12);

    engine::DrawList list;
    list.Reset({});
    list.Gather(world);
    std::vector<Words> words;
    std::size_t lastPicture = 0;
    for (std::size_t i = 0; i < list.entries().size(); ++i) {
        const engine::DrawList::Entry& e = list.entries()[i];
        if (e.layer >= 0) continue;
        const auto k = static_cast<std::size_t>(e.index);
        if (e.kind == engine::DrawList::Kind::Text) {
            const engine::TextDraw& t = list.texts()[k];
            words.push_back({t.text, list.ToScreen(t.position) + t.offset, i});
        } else if (e.kind == engine::DrawList::Kind::Label) {
            const auto& t = static_cast<const engine::Text&>(*list.components()[k]);
            words.push_back({t.text, list.ToScreen(t.transform().position()), i});
        } else {
            lastPicture = i;
        }
    }
    std::map<std::string, std::vector<Words>> byText;
    for (const Words& w : words) byText[w.text].push_back(w);
    for (const char* text : {"Good job!", "+1000", "+100"}) {
        ASSERT_EQ(byText[text].size(), 1u) << "'" << text << "' drawn once";
        EXPECT_GT(byText[text][0].place, lastPicture) << "'" << text << "' over the play field";
    }
    const engine::Vec2 points = byText["+1000"][0].at, gauge = byText["+100"][0].at;
    EXPECT_GE(std::fabs(points.y - gauge.y), 30.0f)
        << "the points and the gauge's share print over each other";
}

// The floor's tracks are thousands of triangles, gathered only when the floor's layer is
// painted: the frames that only show the layer gather none of them and give their storage back.
TEST(FieldViews, TrackStorageIsHeldOnlyWhileTheFloorIsPainted) {
    engine::World world(engine::WorldConfig{7});
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    LevelController::SetCurrentLevel(5);
    content::RegisterScenes(world);
    world.LoadSceneNow(content::LEVEL_SCENE);
    world.Run(60);

    engine::DrawList list;
    list.Reset({});  // no layer painted yet
    list.Gather(world);
    const std::size_t painting = list.vertices().size();
    ASSERT_GT(painting, 10000u) << "the tracks' strokes";
    engine::DrawList::Frame shown;
    shown.layerPainted = [](int, const std::vector<float>&) { return true; };
    for (int frame = 0; frame < 2; ++frame) {
        list.Reset(shown);
        list.Gather(world);
        EXPECT_LT(list.vertices().size() * 10, painting) << "frame " << frame;
    }
    EXPECT_LT(list.vertices().capacity() * 4, painting) << "the painted frame's storage is kept";
    EXPECT_LT(list.indices().capacity() * 4, painting * 3);
}
