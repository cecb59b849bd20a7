/*
 * Tests the hints shown to a new player: the controller finds a guide by its kind and shows its
 * content, and the guide hides again after its time or when it is done. Being done is kept under a
 * key built from the kind's name, so it can be asked without a guide object. The tests need only a
 * bare world, with no shell fixture.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/guide.h"
#include "shell/guide_controller.h"

using namespace beadline;

namespace {

class GuideTest : public ::testing::Test {
  protected:
    GuideTest() { controller = &world.CreateObject("guides").AddComponent<GuideController>(); }
    // Builds a guide with its hint as an inactive child, so that only Show can make the hint
    // visible. A negative time means that it never hides by itself.
    Guide& AddGuide(Guide::Type type, float autoHide) {
        engine::Object& o = world.CreateObject("guide");
        auto& g = o.AddComponent<Guide>();
        g.type = type;
        g.autoHideAfterTime = autoHide;
        g.content = &world.CreateObject("hint", &o.transform());
        g.content->SetActive(false);
        return g;
    }
    engine::World world;
    GuideController* controller;
};

TEST_F(GuideTest, RecordKeyUsesTheKindName) {
    // The name is used exactly as spelled in the enum, capitals included, so renaming a kind would
    // orphan the records already stored.
    EXPECT_EQ(Guide::DoneKey(Guide::Type::bossxanh), "is_guide_bossxanh_done");
    EXPECT_EQ(Guide::DoneKey(Guide::Type::SwitchBalls), "is_guide_SwitchBalls_done");
    EXPECT_FALSE(Guide::IsDone(Guide::Type::bomtime));
    Guide::SetDone(Guide::Type::bomtime, true);
    EXPECT_TRUE(Guide::IsDone(Guide::Type::bomtime));
}

TEST_F(GuideTest, AutoHideAfterItsTimeAndRecordsDone) {
    Guide& timed = AddGuide(Guide::Type::boss, 4.0f);
    Guide& staying = AddGuide(Guide::Type::bang, -1.0f);
    // No step has run yet, so the instance is set as soon as the component is added.
    EXPECT_EQ(GuideController::instance.get(), controller);
    controller->Show(Guide::Type::boss);
    controller->Show(Guide::Type::bang);
    EXPECT_TRUE(controller->IsShowing(Guide::Type::bang));
    // Four seconds are 240 frames. The hint is still there at 238 and gone by 242.
    world.Run(4 * 60 - 2);
    EXPECT_TRUE(timed.content->activeSelf());
    world.Run(4);
    EXPECT_FALSE(timed.content->activeSelf());
    EXPECT_TRUE(Guide::IsDone(Guide::Type::boss));
    world.Run(600);
    EXPECT_TRUE(staying.content->activeSelf());  // −1: until it is done
    EXPECT_FALSE(Guide::IsDone(Guide::Type::bang));
}

TEST_F(GuideTest, MissingKindShowsNothingAndShowingTwiceReusesTheObject) {
    controller->Show(Guide::Type::lua);  // no such guide in the scene
    EXPECT_FALSE(controller->IsShowing(Guide::Type::lua));
    // This guide is added after the controller has already been asked for another kind, and it
    // must still be found.
    Guide& swap = AddGuide(Guide::Type::SwitchBalls, -1.0f);
    const std::size_t objects = world.objectCount();
    controller->Show(Guide::Type::SwitchBalls);
    controller->Show(Guide::Type::SwitchBalls);
    // Showing uses the guide already in the scene, so a second call creates no objects.
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_TRUE(controller->IsShowing(Guide::Type::SwitchBalls));
    // Done both hides the hint and stores the record, just as running out of time does.
    controller->Done(Guide::Type::SwitchBalls);  // the cannon press
    EXPECT_FALSE(swap.content->activeSelf());
    EXPECT_FALSE(controller->IsShowing(Guide::Type::SwitchBalls));
    EXPECT_TRUE(Guide::IsDone(Guide::Type::SwitchBalls));
}

}  // namespace
