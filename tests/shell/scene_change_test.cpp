/*
 * Drives scene changes from their request to the new scene, and checks the layout that depends on
 * the screen's shape. Three numbered scene builders count their runs, which tells a reload from a
 * scene that simply stayed. A change asked for by CUtils::LoadScene, a button or the back key
 * happens in a later step, so tests step the world between request and check. The dialog
 * controller is kept across loads, and an open dialog can hold back the back key or a second
 * dialog.
 */
#include <gtest/gtest.h>

#include "content/screen_fader_object.h"
#include "engine/animator.h"
#include "engine/timer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_player_prefs.h"
#include "shell/c_utils.h"
#include "shell/dialog_controller.h"
#include "shell/scene_buttons.h"
#include "shell/screen_fader.h"
#include "shell/tall_screen_layout.h"
#include "shell/yes_no_dialog.h"

using namespace beadline;

namespace {

class SceneChangeTest : public ::testing::Test {
  protected:
    SceneChangeTest() {
        // Each builder leaves a root named after its index and raises its own counter, so
        // builds[0] == 2 means that scene 0 was loaded a second time.
        for (int i = 0; i < 3; ++i)
            world.RegisterScene(i, "scene" + std::to_string(i), [this, i](engine::World& w) {
                w.CreateObject("root" + std::to_string(i));
                ++builds[static_cast<std::size_t>(i)];
            });
        // Loads at once, without a step, so each test begins in scene 0 with builds[0] at 1.
        world.LoadSceneNow(0);
    }
    // A dialog controller whose yes/no slot builds a bare dialog with its two texts.
    DialogController& AddDialogs() {
        engine::Object& o = world.CreateObject("dialogs");
        // Keeps the controller alive when a test reloads or leaves the scene; otherwise the
        // reference returned here would dangle.
        world.DontDestroyOnLoad(o);
        auto& dc = o.AddComponent<DialogController>();
        dc.baseDialogs[static_cast<std::size_t>(DialogType::YesNo)] = {
            "yes no", [](engine::Object& d) {
                auto& dialog = d.AddComponent<YesNoDialog>();
                dialog.title =
                    &d.world().CreateObject("title", &d.transform()).AddComponent<engine::Text>();
                dialog.message =
                    &d.world().CreateObject("message", &d.transform()).AddComponent<engine::Text>();
            }};
        return dc;
    }
    engine::World world;
    std::array<int, 3> builds{};
};

TEST_F(SceneChangeTest, FadedChangeCoversLoadsAndUncovers) {
    engine::Object& faderObject = CreateScreenFader(world);
    auto* fader = faderObject.GetComponent<ScreenFader>();
    int oldSceneTasks = 0;
    // The task belongs to root0 and is due after one second. It must disappear with scene 0
    // instead of running in scene 1.
    engine::Timer::Schedule(*world.Find("root0"), 1.0, [&] { ++oldSceneTasks; });
    world.Step();

    CUtils::LoadScene(1, true);
    // The cover is on as soon as the request returns, before any step.
    EXPECT_TRUE(fader->image->enabled());
    world.Step();
    EXPECT_EQ(fader->animator->currentState(), "ScreenFader_Out");
    // The wait is limited to two seconds of world time, so a change that never comes fails the
    // next check instead of looping forever.
    const double start = world.time();
    while (world.activeSceneIndex() != 1 && world.time() - start < 2.0) world.Step();
    // The scene can change only on a frame, so the fade may miss its exact length by up to one and
    // a half frames of 1/60 second.
    EXPECT_NEAR(world.time() - start, ScreenFader::DURATION, 1.5 / 60.0);
    EXPECT_EQ(builds[1], 1);
    world.Step();
    EXPECT_EQ(fader->animator->currentState(), "ScreenFader_In");  // fading in on arrival
    EXPECT_TRUE(fader->image->enabled());
    // The two extra frames make up for the cut-off fraction and for the frame in which the fade
    // ends.
    world.Run(static_cast<int>(ScreenFader::DURATION * 60.0) + 2);
    EXPECT_FALSE(fader->image->enabled());
    // Another 60 frames is one second, which takes the clock past the time at which the old task
    // was due.
    world.Run(60);
    EXPECT_EQ(oldSceneTasks, 0);                    // the old scene's task went with it
    EXPECT_EQ(ScreenFader::instance.get(), fader);  // the fader lives across scenes
}

TEST_F(SceneChangeTest, ButtonsChangeScenesReloadAndConfirm) {
    engine::Object& o = world.CreateObject("buttons");
    auto& click = o.AddComponent<engine::Button>();
    auto& replay = o.AddComponent<ButtonReplay>();
    replay.showConfirmDialog = true;
    DialogController& dialogs = AddDialogs();
    // Opened first so that the confirmation meets a dialog already on screen and has to stack
    // instead of replacing it.
    dialogs.ShowYesNoDialog("Paused", "", nullptr, nullptr, DialogShow::REPLACE_CURRENT);
    Dialog* below = dialogs.current.get();
    world.Step();
    click.onClick.Invoke();
    auto* confirm = dynamic_cast<YesNoDialog*>(dialogs.current.get());
    ASSERT_TRUE(confirm != nullptr && confirm != below);
    EXPECT_EQ(dialogs.dialogs.size(), 2u);  // stacked over the open dialog
    EXPECT_FALSE(below->object().activeSelf());
    EXPECT_EQ(confirm->title->text, "");
    EXPECT_EQ(confirm->message->text, "Do you want to replay the game ?");
    world.Step();
    EXPECT_EQ(builds[0], 1);  // nothing reloads before yes
    // Yes only asks for the reload; the following step carries it out, raising the count from 1 to
    // 2.
    confirm->OnYesClick();
    world.Step();
    EXPECT_EQ(builds[0], 2);

    // The reload destroyed the "buttons" object, so click and replay must not be used from here
    // on. The new button goes into the rebuilt scene.
    auto& play = world.CreateObject("play").AddComponent<ButtonPlay>();
    play.OnButtonClick();
    world.Step();
    EXPECT_EQ(world.activeSceneIndex(), 1);  // gotoIndex defaults to the map
}

TEST_F(SceneChangeTest, BackKeySwitchesSceneOnlyWithoutADialog) {
    auto& go = world.CreateObject("back").AddComponent<GotoScene>();
    go.sceneIndex = 2;
    go.useKeyCode = true;
    DialogController& dialogs = AddDialogs();
    // A dialog without an animator is never marked showing, so the back key leaves it open.
    dialogs.ShowYesNoDialog("", "", nullptr, nullptr, DialogShow::REPLACE_CURRENT);
    world.input().QueueBack();
    // One step reads the key and a second lets a requested change happen, so an unwanted change
    // would show in the check below.
    world.Step();
    world.Step();
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // With the dialog closed, the same key press and the same two steps do change the scene.
    dialogs.current->DoClose();
    world.input().QueueBack();
    world.Step();
    world.Step();
    EXPECT_EQ(world.activeSceneIndex(), 2);
}

TEST_F(SceneChangeTest, OpenDialogButtonShowsItsSlotUnlessAnotherIsOpen) {
    DialogController& dialogs = AddDialogs();
    engine::Object& o = world.CreateObject("open");
    auto& click = o.AddComponent<engine::Button>();
    o.AddComponent<ButtonOpenDialog>();  // yes/no, not over another dialog
    world.Step();
    click.onClick.Invoke();
    ASSERT_TRUE(dialogs.IsDialogShowing(DialogType::YesNo));
    Dialog* first = dialogs.current.get();
    // The same pointer rules out a replaced dialog, and a size of 1 rules out a stacked one.
    click.onClick.Invoke();
    world.Step();
    EXPECT_EQ(dialogs.current.get(), first);
    EXPECT_EQ(dialogs.dialogs.size(), 1u);
}

TEST_F(SceneChangeTest, RateButtonStoresTheRating) {
    auto& rate = world.CreateObject("rate").AddComponent<ButtonRate>();
    rate.OnButtonClick();
    // The fallback is false, so true can only come from a value stored by the click.
    EXPECT_TRUE(CPlayerPrefs::GetBool(CUtils::RATE_GAME_KEY, false));
}

// The height comes first, then the width. 17 / 8 = 2.125 is exact in binary and so a true tie;
// rounding halves up would give 2.13.
TEST(TallScreenLayout, AspectRoundsToTwoDecimalsTiesToEven) {
    EXPECT_DOUBLE_EQ(RoundAspect(960, 540), 1.78);
    EXPECT_DOUBLE_EQ(RoundAspect(2160, 1080), 2.0);
    EXPECT_DOUBLE_EQ(RoundAspect(2400, 1080), 2.22);
    EXPECT_DOUBLE_EQ(RoundAspect(17, 8), 2.12);      // 2.125: the tie goes to the even 2.12
    EXPECT_DOUBLE_EQ(RoundAspect(2004, 1000), 2.0);  // 2.004 rounds to 2: the "= 2" layout
}

TEST(TallScreenLayout, DecorationsMoveOnTallScreens) {
    struct Case {
        engine::Vec2 screen;
        engine::Vec3 footer, header;
        float bgScale;
    };
    // 960 / 540 rounds to 1.78, below 2, and nothing moves. 2.0 and 2.22 each have their own
    // positions but share the background scale of 1.2.
    const std::vector<Case> cases = {
        {{540, 960}, {1, 2, 3}, {1, 2, 3}, 1.0f},
        {{1080, 2160}, {0, -595, 0}, {0, 580, 0}, 1.2f},
        {{1080, 2400}, {0, -640, 0}, {0, 632, 0}, 1.2f},
    };
    for (const Case& c : cases) {
        engine::World world;
        world.input().SetScreenSize(c.screen);
        engine::Object& footer = world.CreateObject("footer");
        // An uneven start position tells a decoration that was left alone from one that was moved,
        // since a moved one ends with x and z at 0.
        footer.transform().SetLocalPosition({1, 2, 3});
        footer.AddComponent<footerinmain>();
        engine::Object& header = world.CreateObject("header");
        header.transform().SetLocalPosition({1, 2, 3});
        header.AddComponent<Headerinmain>();
        engine::Object& bg = world.CreateObject("bg");
        bg.AddComponent<homebg>();
        engine::Object& logo = world.CreateObject("logo");
        logo.AddComponent<engine::RectTransform>();
        logo.AddComponent<logox>();
        world.Step();
        EXPECT_EQ(footer.transform().localPosition(), c.footer) << c.screen.y;
        EXPECT_EQ(header.transform().localPosition(), c.header) << c.screen.y;
        EXPECT_FLOAT_EQ(bg.transform().localScale().y, c.bgScale);
        // The logo moves on the same screens that enlarge the background, so the scale picks its
        // expected position, which is equal for both tall sizes.
        EXPECT_EQ(logo.GetComponent<engine::RectTransform>()->anchoredPosition,
                  c.bgScale > 1.0f ? engine::Vec2(0, 420) : engine::Vec2(0, 0));
    }
}

}  // namespace
