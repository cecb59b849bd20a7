// The three scenes as a player meets them: the persistent services made once by the scene
// controllers, the home switches, the map's progress after a won level, the level header.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "chain/mono_utils.h"
#include "content/map_scroll.h"
#include "content/scenes.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "services/admob_controller.h"
#include "shell/base_controller.h"
#include "shell/c_button.h"
#include "shell/c_player_prefs.h"
#include "shell/complete_dialog.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/guide_controller.h"
#include "shell/level_button.h"
#include "shell/level_controller.h"
#include "shell/music.h"
#include "shell/screen_fader.h"
#include "shell/shop_dialog.h"
#include "shell/sound.h"
#include "shell/tab_behaviour.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "shooter/c_progress.h"
#include "shooter/footer_booster.h"
#include "shooter/score_number.h"
#include "support/ui_click.h"

using namespace beadline;

namespace {

// Runs the scenes on the real asset directory. SetUp only registers them; each test loads the
// scene it starts from, and the services appear with that first load.
class Screens : public ::testing::Test {
  protected:
    void SetUp() override {
        world.services().assets =
            std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
        content::RegisterScenes(world);
    }
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }
    void Click(engine::Object& control) { testing_support::Click(world, control); }
    // For objects the scene is bound to contain, since callers use the reference straight away. A
    // failed lookup reports the name.
    engine::Object& Named(std::string_view name) {
        engine::Object* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Walks up from the parent, so an object's own name does not count, and the ancestor may be
    // any number of levels above.
    static bool Under(const engine::Object& o, std::string_view ancestor) {
        for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
            if (t->object().name() == ancestor) return true;
        return false;
    }
    // World::Find yields a single object, so finding duplicates takes a walk over all of them.
    int CountNamed(std::string_view name) {
        int n = 0;
        world.ForEachObject([&](engine::Object& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    // Waits out a faded scene change.
    void AwaitScene(int scene) {
        // Waits at most 120 frames, two seconds at 60 per second, and stops as soon as the scene
        // is active. The extra step at the end gives the new scene a frame before the test looks
        // at it.
        for (int i = 0; i < 120 && world.activeSceneIndex() != scene; ++i) world.Step();
        ASSERT_EQ(world.activeSceneIndex(), scene);
        world.Step();
    }

    engine::World world;
};

TEST_F(Screens, SceneControllersMakeTheServicesOnceAndCountEntries) {
    world.LoadSceneNow(content::HOME_SCENE);
    RunSeconds(1.0);  // the home track fades in
    engine::Object* services = BaseController::persistentServices.get();
    ASSERT_NE(services, nullptr);
    // Everything the dialogs, audio and scene changes reach lives on that one object.
    auto on = [&](const engine::Component* c) {
        // Accepts a component on the services object itself or anywhere beneath an object of that
        // name; null fails.
        return c != nullptr && (&c->object() == services || Under(c->object(), "services"));
    };
    EXPECT_TRUE(on(DialogController::instance.get()));
    EXPECT_TRUE(on(Toast::instance.get()));
    EXPECT_TRUE(on(ScreenFader::instance.get()));
    EXPECT_TRUE(on(Music::instance.get()));
    EXPECT_TRUE(on(Sound::instance.get()));
    EXPECT_TRUE(on(AdmobController::instance.get()));
    // One clip for each value of the type, so adding a music type or a sound without its clip
    // fails here.
    EXPECT_EQ(Music::instance->musicClips.size(), static_cast<std::size_t>(Music::TYPE_COUNT));
    EXPECT_EQ(Sound::instance->otherClips.size(), static_cast<std::size_t>(Sound::OTHERS_COUNT));
    EXPECT_EQ(Music::instance->currentType, Music::Type::Home);
    // The advertisement manager's reward reaches the ruby balance.
    const int balance = CurrencyController::GetBalance();
    // The reward handler is called directly, which tests the payment without any ad being loaded
    // or shown.
    AdmobController::instance->HandleUserEarnedReward();
    EXPECT_EQ(CurrencyController::GetBalance(), balance + AdmobController::REWARD_RUBIES);

    for (int scene : {content::MAP_SCENE, content::LEVEL_SCENE, content::HOME_SCENE}) {
        world.LoadSceneNow(scene);
        world.Run(3);
        // Comparing the pointer shows that the first object survived the scene change, and the
        // count shows that the new scene's controller did not add a second one.
        EXPECT_EQ(BaseController::persistentServices.get(), services);
        EXPECT_EQ(CountNamed("services"), 1);
    }
    // Home was entered by the first load and again at the end of the loop, Map and Level once
    // each.
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_Home"), 2);
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_Map"), 1);
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_Level"), 1);
}

TEST_F(Screens, HomeSwitchesStoreTheAudioSettingsAndPlayFadesToTheMap) {
    world.LoadSceneNow(content::HOME_SCENE);
    RunSeconds(1.0);
    // Each switch is the toggle button on its round backing.
    auto toggle = [&](std::string_view name) -> engine::Object& {
        // The named object is the backing. The button and its picture are on its first child,
        // which is what has to be clicked.
        return Named(name).transform().GetChild(0)->object();
    };
    for (const char* name : {"music", "sound"}) {
        SCOPED_TRACE(name);
        engine::Image& picture = *toggle(name).GetComponent<engine::Image>();
        // Copied before the click, because picture refers to the live component and its sprite
        // changes with the switch. The off picture is the same name with "_off" appended.
        const std::string on = picture.sprite;
        Click(toggle(name));
        EXPECT_EQ(picture.sprite, on + "_off");
    }
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_FALSE(Music::instance->audioSource->isPlaying());
    // Only the music is switched back on. The second that follows gives the track time to be
    // playing again.
    Click(toggle("music"));
    RunSeconds(1.0);
    EXPECT_TRUE(Music::IsEnabled());
    EXPECT_TRUE(Music::instance->audioSource->isPlaying());

    Click(Named("play"));
    EXPECT_EQ(world.activeSceneIndex(), content::HOME_SCENE) << "the screen fades out first";
    AwaitScene(content::MAP_SCENE);
    world.input().QueueBack();  // the map's way home listens to the back key
    world.Step();
    AwaitScene(content::HOME_SCENE);
}

// A won level shows on the map: its stars, the next level open as the frontier, the rest locked.
TEST_F(Screens, WinningTheFrontierLevelOpensTheNextOnTheMap) {
    world.LoadSceneNow(content::LEVEL_SCENE);
    RunSeconds(1.5);
    MainController& driver = *MainController::instance;
    ASSERT_EQ(driver.level, 1);
    // Adding the level's whole target score is what earns three stars. The win is then declared by
    // hand through isWin and OnComplete, so no chain has to be played out.
    driver.score.Add(driver.attacks.score);
    driver.isWin = true;
    driver.OnComplete();
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Complete));
    auto* complete = dynamic_cast<CompleteDialog*>(DialogController::instance->current.get());
    // Leaves time for the score to appear in full and for the star animation to reach its last
    // state.
    RunSeconds(3.0);
    EXPECT_EQ(complete->scoreText->text, std::to_string(driver.attacks.score));
    EXPECT_TRUE(complete->starsAnim->IsInState("Three"));
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);

    Click(Named("map"));
    AwaitScene(content::MAP_SCENE);
    // The checks rely on the buttons being returned in level order: index 0 is level 1, just won;
    // index 1 is the frontier; index 2 is still locked.
    const std::vector<LevelButton*> buttons = world.FindObjectsOfType<LevelButton>();
    ASSERT_GE(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0]->star3->activeSelf());
    EXPECT_TRUE(buttons[1]->GetComponent<CButton>()->IsActive());
    // An open level that has not been won shows no stars at all, not an empty row.
    EXPECT_FALSE(buttons[1]->stars->activeSelf());
    EXPECT_NE(buttons[1]->transform().Find("star effect"), nullptr) << "the frontier sparkles";
    EXPECT_FALSE(buttons[2]->GetComponent<CButton>()->IsActive());
    EXPECT_TRUE(buttons[2]->transform().Find("lock")->object().activeSelf());

    Click(buttons[2]->object());  // locked: nothing happens
    RunSeconds(1.0);
    EXPECT_EQ(world.activeSceneIndex(), content::MAP_SCENE);
    Click(buttons[1]->object());
    AwaitScene(content::LEVEL_SCENE);
    RunSeconds(0.5);
    // The level number comes from the map button that was clicked, not from the level played
    // before.
    EXPECT_EQ(MainController::instance->level, 2);
}

TEST_F(Screens, LevelHeaderCarriesTheScoreAndStarBarThePlayFeeds) {
    world.LoadSceneNow(content::LEVEL_SCENE);
    RunSeconds(1.0);
    EXPECT_EQ(world.FindObjectsOfType<ScoreNumber>().size(), 1u);
    ScoreNumber& label = *ScoreNumber::instance;
    EXPECT_TRUE(Under(label.object(), "header"));
    LevelScore& score = MainController::instance->score;
    // The label, the star bar and the controller have to share one LevelScore object. Comparing
    // addresses rules out a copy that would stop following the play.
    EXPECT_EQ(label.score.get(), &score);
    CProgress* bar = world.FindObjectOfType<CProgress>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->score.get(), &score);
    EXPECT_TRUE(Under(bar->object(), "header"));
    EXPECT_EQ(score.FullMark(), static_cast<float>(MainController::instance->attacks.score));

    // 35% of the full mark lies past the first star but short of the second. The cast drops the
    // fraction, so a full mark of 1010 gives 353 points rather than 353.5.
    const int points = static_cast<int>(score.FullMark() * 0.35f);
    score.Add(points);
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, std::to_string(points));
    EXPECT_EQ(score.StarsReached(), 1);
    EXPECT_TRUE(bar->stars[0]->activeSelf());
    EXPECT_FALSE(bar->stars[1]->activeSelf());
    // The tolerance of one pixel absorbs the fraction of a point lost in that cast.
    EXPECT_NEAR(bar->rectransform->size().x, 0.35f * bar->maxWidth, 1.0f);

    EXPECT_TRUE(GuideController::instance);
    Click(Named("pause"));
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
}

TEST_F(Screens, MapOpensTheShopAndAsksForARatingAtAMilestone) {
    world.LoadSceneNow(content::HOME_SCENE);  // a session starts at home
    world.Step();
    // An unlocked level of 6 is one of the milestones at which the map opens the rating dialog
    // unasked.
    LevelController::SetUnlockLevel(6);
    world.LoadSceneNow(content::MAP_SCENE);
    world.Run(2);
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Rate));
    DialogController::instance->CloseCurrentDialog();
    // The rating dialog has to be gone before the click, or its cover would take it instead of the
    // shop button.
    RunSeconds(0.5);
    Click(Named("shop"));
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Shop));
    auto* shop = dynamic_cast<ShopDialog*>(DialogController::instance->current.get());
    world.Step();
    EXPECT_EQ(shop->tabs->currentTab, 0);
}

TEST_F(Screens, TheMapScrollsWithTheMouseWheelWithinItsEnds) {
    world.LoadSceneNow(content::HOME_SCENE);
    world.Step();
    world.LoadSceneNow(content::MAP_SCENE);
    world.Run(2);
    // With fresh progress no rating dialog opens. One lying over the map would hold it still and
    // spoil the measurements.
    ASSERT_FALSE(DialogController::instance->IsDialogShowing());
    auto* content = Named("content").GetComponent<engine::RectTransform>();
    const auto* scroll = Named("viewport").GetComponent<content::MapScroll>();
    // The range of the content's vertical position: x is the lower end, y the upper.
    const engine::Vec2 ends = scroll->Bounds();
    // More than two notches of travel are needed, so that the single steps below cannot run into
    // the far end.
    ASSERT_LT(ends.x, -2.0f * scroll->wheelStep) << "a map longer than the screen";
    // Positive notches lower the position and negative ones raise it, each by wheelStep, limited
    // to the ends. With ends of -1000 and 0 and a step of 100, the turns below would give 0, -100,
    // 0 and -1000.
    const auto turn = [&](float notches) {
        world.input().QueueWheel(notches);
        world.Step();
        return content->anchoredPosition.y;
    };
    const float start = content->anchoredPosition.y;
    EXPECT_FLOAT_EQ(turn(0.0f), start);
    // Away from the player: the view goes up the map, so the content goes down.
    EXPECT_FLOAT_EQ(turn(-100.0f), ends.y);
    EXPECT_FLOAT_EQ(turn(1.0f), ends.y - scroll->wheelStep);
    EXPECT_FLOAT_EQ(turn(-1.0f), ends.y);
    EXPECT_FLOAT_EQ(turn(100.0f), ends.x);

    // A dialog over the map keeps the map still.
    Click(Named("shop"));
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Shop));
    // The map stands at its lower end, from which this notch would raise it by one wheelStep if
    // the dialog let it through.
    EXPECT_FLOAT_EQ(turn(-1.0f), ends.x);
}

}  // namespace

// The footer: one button per booster, each with its own count; a click spends from that count
// and acts, a click with none left opens the shop on its booster tab, and a pack bought there
// shows on the button at once. The hammer beside them strikes and then recharges.
TEST_F(Screens, FooterBoostersSpendTheirOwnCountAndTheHammerStrikes) {
    world.LoadSceneNow(content::LEVEL_SCENE);
    RunSeconds(2.0);
    // A set, because the order in which the buttons are found does not matter, only that the ids
    // are 0 to 4.
    std::set<int> ids;
    for (FooterBooster* b : world.FindObjectsOfType<FooterBooster>()) {
        ids.insert(b->boosterID);
        ASSERT_NE(b->label(), nullptr);
        EXPECT_EQ(b->label()->boosterID(), b->boosterID);
        EXPECT_EQ(b->label()->GetComponent<engine::Text>()->text, "2");
        EXPECT_TRUE(Under(b->object(), "footer"));
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4}));
    // Reads the text on the button, not the stored number, so it shows whether the label follows a
    // change. The fallback text makes a missing button fail the comparison.
    auto count = [&](int id) {
        for (FooterBooster* b : world.FindObjectsOfType<FooterBooster>())
            if (b->boosterID == id) return b->label()->GetComponent<engine::Text>()->text;
        return std::string("(none)");
    };

    Click(Named("booster 4"));  // backward
    // One use takes booster 4 from 2 to 1 in the store and on its label, while booster 3 keeps its
    // 2.
    EXPECT_EQ(Utils::GetBoosterNumber(4), 1);
    EXPECT_EQ(count(4), "1");
    EXPECT_EQ(Utils::GetBoosterNumber(3), 2);

    // Emptied in the store directly, so the next click finds nothing to spend. It must open the
    // shop and leave the count at 0, not take it below.
    Utils::SetBoosterNumber(1, 0);
    Click(Named("booster 1"));
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Shop));
    auto* shop = dynamic_cast<ShopDialog*>(DialogController::instance->current.get());
    world.Step();
    EXPECT_EQ(shop->tabs->currentTab, 0);
    EXPECT_EQ(Utils::GetBoosterNumber(1), 0);
    shop->OnBuyBoosterClick(1);
    // The count was 0, so the label must now show exactly one pack. It is read with the shop still
    // open and no frame run in between.
    EXPECT_EQ(count(1), std::to_string(ShopDialog::BOOSTER_NUMBERS[1]));
    DialogController::instance->CloseCurrentDialog();
    RunSeconds(1.0);

    auto* hammer = world.FindObjectOfType<HammerButton>();
    ASSERT_NE(hammer, nullptr);
    // Waits up to 1800 frames, 30 seconds, for three balls to be on the field. The loop can also
    // end by running out of time, which is why the number is asserted afterwards.
    for (int i = 0; i < 60 * 30 && MonoUtils::GetTotalBalls() < 3; ++i) world.Step();
    ASSERT_GE(MonoUtils::GetTotalBalls(), 3);
    Click(hammer->object());
    EXPECT_GT(hammer->readyAt, world.time());
    // The hammer object exists right after the click, but the impact follows later and is looked
    // for 24 frames on.
    EXPECT_NE(world.Find("Hammer"), nullptr);
    RunSeconds(0.4);
    EXPECT_NE(world.Find("HammerImpact"), nullptr);
    // A non-empty refusal means the button would turn down another strike at this moment.
    EXPECT_FALSE(hammer->Refusal().empty());  // recharging
}
