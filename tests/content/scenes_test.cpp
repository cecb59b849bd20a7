/*
 * Loads the registered scenes over an in-memory asset source whose level files are nearly empty,
 * to check scene changes, the back key on the home screen and how many levels the map offers. The
 * fixture must set the assets before registering scenes, and each test then loads the scene it
 * needs.
 */
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/dialog_controller.h"

using namespace beadline;

namespace {

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        auto assets = std::make_shared<engine::MemoryAssetSource>();
        // Level 2 is missing: the map still offers levels 1 to 3.
        for (int i : {1, 3}) assets->Set("levels/Level_" + std::to_string(i) + ".json", "{}");
        // Neither this second spelling of level 3 nor the text file may change the count, which
        // stays at 3.
        assets->Set("levels/Level_03.json", "{}");
        assets->Set("levels/notes.txt", "");
        world.services().assets = assets;
        content::RegisterScenes(world);
    }
    engine::World world;
};

TEST_F(Scenes, BackKeyOnTheHomeScreenAsksToQuit) {
    world.LoadSceneNow(content::HOME_SCENE);
    world.Run(5);
    world.input().QueueBack();
    world.Step();
    ASSERT_TRUE(DialogController::instance);
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
    world.Run(30);
    world.input().QueueBack();  // the quit dialog closes and does not reopen
    world.Run(30);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

TEST_F(Scenes, MapOffersEveryShippedLevel) {
    EXPECT_EQ(content::AvailableLevels(world), 3);
    world.LoadSceneNow(content::MAP_SCENE);
    world.Run(5);
    int buttons = 0;
    world.ForEachObject([&](engine::Object& o) {
        // Matches only names that begin with "Level ", space included.
        if (o.name().rfind("Level ", 0) == 0) ++buttons;
    });
    EXPECT_EQ(buttons, 3);
}

TEST_F(Scenes, EverySceneLoadsAndRuns) {
    // Home comes twice, so returning to a scene that was already loaded is covered as well.
    for (int scene :
         {content::HOME_SCENE, content::MAP_SCENE, content::LEVEL_SCENE, content::HOME_SCENE}) {
        world.LoadSceneNow(scene);
        world.Run(10);
        EXPECT_EQ(world.activeSceneIndex(), scene);
    }
}

}  // namespace
