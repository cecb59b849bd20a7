/*
 * Checks how stored level progress drives the map, the cannon and the level background. The tests
 * store progress through the static LevelController and CPlayerPrefs calls, then build components
 * in a world and step it, so that the components read those values. Where a test needs several
 * scenes, each further world is handed the same preference store. RubyIncrease::flag and
 * GetCanonData::i are static and outlive a world, so the tests concerned set them by hand or check
 * them after the action.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/background_changer.h"
#include "shell/c_button.h"
#include "shell/c_player_prefs.h"
#include "shell/dialog_controller.h"
#include "shell/get_canon_data.h"
#include "shell/level_button.h"
#include "shell/level_controller.h"
#include "shell/map_controller.h"
#include "shell/prefs_key.h"
#include "shell/rate_dialog.h"
#include "shooter/ruby_increase.h"

using namespace beadline;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own World. The
// fresh-install tests rely on this: levels unlocked by an earlier test must not reach them.
class ProgressTest : public ::testing::Test {
  protected:
    engine::World world;
};

TEST_F(ProgressTest, FreshInstallReadsTheTableDefaults) {
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
    // The fallback passed here is the table's own text turned into a number, so with no coins
    // stored the result is the table default, 10.
    EXPECT_EQ(CPlayerPrefs::GetInt("coins",
                                   std::stoi(std::string(*PrefsKey::Find("coins")->defaultText))),
              10);
    // A key may carry a number, as for level 12 or booster 3, and still finds its entry. An entry
    // without a default holds nullopt, which differs from the null pointer of an unknown key.
    EXPECT_EQ(PrefsKey::Find("num_star_level_12")->defaultText, std::nullopt);
    EXPECT_EQ(PrefsKey::Find("booster_3_number")->defaultText, "2");
    EXPECT_EQ(PrefsKey::Find("is_guide_bossxanh_done")->kind, PrefsKey::Kind::EncryptedBool);
    // A letter in place of the number, or one extra character after a full key, must find nothing:
    // the match covers the whole key, not just its beginning.
    EXPECT_EQ(PrefsKey::Find("num_star_level_x"), nullptr);
    EXPECT_EQ(PrefsKey::Find("coinsx"), nullptr);
}

TEST_F(ProgressTest, WinningTheFrontierUnlocksAndStarsNeverDecrease) {
    LevelController::SetUnlockLevel(3);
    // Level 3 equals the unlock level, so it is the frontier and a win moves the unlock level from
    // 3 to 4.
    LevelController::RecordOutcome(3, true, 2);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 4);
    EXPECT_EQ(LevelController::GetNumStar(3, 0), 2);
    LevelController::RecordOutcome(3, true, 1);  // a replay for fewer stars keeps the best
    EXPECT_EQ(LevelController::GetNumStar(3, 0), 2);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 4);  // and unlocks nothing
    LevelController::RecordOutcome(3, true, 3);
    EXPECT_EQ(LevelController::GetNumStar(3, 0), 3);
    LevelController::RecordOutcome(4, false, 0);  // a loss changes no progress key
    EXPECT_EQ(LevelController::GetUnlockLevel(), 4);
    // A missing count and a stored 0 look different on the map: a passed level without a count
    // shows one star, one with 0 shows none. A loss must therefore not create the key.
    EXPECT_FALSE(CPlayerPrefs::HasKey(LevelController::NumStarKey(4)));
}

// A map of `count` level buttons under one container, as the map scene builds it.
struct MapFixture {
    // The container and the buttons belong to the World given to the constructor, so these
    // pointers are valid only as long as that world.
    engine::Object* list;
    std::vector<LevelButton*> buttons;
    // Rises by one each time a button builds its star effect, which lets tests count the frontier
    // buttons.
    int effects = 0;

    MapFixture(engine::World& world, int count) {
        list = &world.CreateObject("levelButtons");
        for (int i = 0; i < count; ++i) {
            engine::Object& b = world.CreateObject("level", &list->transform());
            // Button i sits at y = 150 * i, so level 10, at index 9, is at 1350. The scroll test
            // depends on this spacing.
            b.transform().SetLocalPosition({0.0f, 150.0f * static_cast<float>(i), 0.0f});
            b.AddComponent<engine::Button>();
            b.AddComponent<engine::Image>();
            auto& look = b.AddComponent<CButton>();
            look.activeSprite = "open";
            look.inactiveSprite = "locked";
            auto& lb = b.AddComponent<LevelButton>();
            lb.stars = &world.CreateObject("stars", &b.transform());
            lb.star1 = &world.CreateObject("star1", &lb.stars->transform());
            lb.star2 = &world.CreateObject("star2", &lb.stars->transform());
            lb.star3 = &world.CreateObject("star3", &lb.stars->transform());
            // The stars start hidden, so whatever is visible after a step was switched on by the
            // button itself.
            for (auto* o : {lb.stars.get(), lb.star1.get(), lb.star2.get(), lb.star3.get()})
                o->SetActive(false);
            lb.levelText = b.AddComponent<engine::Text>();
            // The builder keeps the address of this fixture. A MapFixture must stay where it was
            // built, neither copied nor moved, while its world can still create effects.
            lb.starEffect = {"effect", [this](engine::Object&) { ++effects; }};
            buttons.push_back(&lb);
        }
    }
    // Tells a hidden group, "-", from a visible group with no star lit, "0". Otherwise it adds the
    // three active flags as 0 or 1, so two lit stars give "2".
    std::string Stars(int i) const {
        const LevelButton& b = *buttons[static_cast<std::size_t>(i)];
        if (!b.stars->activeSelf()) return "-";
        return std::to_string(b.star1->activeSelf() + b.star2->activeSelf() +
                              b.star3->activeSelf());
    }
    bool Locked(int i) const {
        return !buttons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>()->interactable;
    }
};

// With unlock level 5, levels 1 to 4 are passed, 5 is the frontier and 6 and 7 are locked. Index i
// stands for level i + 1 in the checks.
TEST_F(ProgressTest, LevelButtonsShowLocksStarsAndTheFrontier) {
    LevelController::SetUnlockLevel(5);
    CPlayerPrefs::SetInt(LevelController::NumStarKey(1), 3);
    CPlayerPrefs::SetInt(LevelController::NumStarKey(2), 2);
    CPlayerPrefs::SetInt(LevelController::NumStarKey(3), 0);  // an odd count shows none
    // level 4: won, but its count is missing: one star
    RubyIncrease::flag = true;
    MapFixture map(world, 7);
    world.Step();
    // The fixture sets neither the number nor the text. The button fills in both by the first
    // step, and the fifth one created becomes level 5.
    EXPECT_EQ(map.buttons[4]->levelText->text, "5");
    EXPECT_EQ(map.buttons[4]->level, 5);
    const std::vector<std::string> stars = {map.Stars(0), map.Stars(1), map.Stars(2), map.Stars(3),
                                            map.Stars(4), map.Stars(5), map.Stars(6)};
    EXPECT_EQ(stars, (std::vector<std::string>{"3", "2", "0", "1", "-", "-", "-"}));
    EXPECT_FALSE(map.Locked(4));
    EXPECT_TRUE(map.Locked(5));
    EXPECT_EQ(map.buttons[5]->GetComponent<engine::Image>()->sprite, "locked");
    EXPECT_EQ(map.effects, 1);  // the frontier only
    // The flag was true before the step, so false shows that the map's buttons cleared it.
    EXPECT_FALSE(RubyIncrease::flag);
}

TEST_F(ProgressTest, FreshInstallMapHasLevelOneAsFrontierAndTheRestLocked) {
    MapFixture map(world, 4);
    world.Step();
    EXPECT_EQ(map.effects, 1);
    EXPECT_EQ(map.Stars(0), "-");
    EXPECT_FALSE(map.Locked(0));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(map.Locked(i)) << i;
}

TEST_F(ProgressTest, LevelButtonClickChoosesTheLevelAndStartsIt) {
    world.RegisterScene(2, "level", [](engine::World&) {});
    LevelController::SetUnlockLevel(3);
    MapFixture map(world, 4);
    world.Step();
    // This click goes through the button's event and so also proves that the level button is
    // attached to it. The later clicks call the handler directly.
    map.buttons[0]->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    EXPECT_FALSE(RubyIncrease::flag);  // an older level
    map.buttons[2]->OnClick();
    EXPECT_EQ(LevelController::GetCurrentLevel(), 3);
    EXPECT_TRUE(RubyIncrease::flag);  // the frontier
    // A direct call does not pass through the Button component, so the handler itself has to
    // refuse the locked level.
    map.buttons[3]->OnClick();        // locked: nothing
    EXPECT_EQ(LevelController::GetCurrentLevel(), 3);
    world.Step();  // no fader in this scene: the change happens without the fade
    EXPECT_EQ(world.activeSceneIndex(), 2);
}

// Traced with h = 5: y = 100 gives b = -200 and min(200, 0) = 0. For y = 2900, b = 2600 exceeds a
// = 2000, so the scroll stops at -2000.
TEST(MapController, FrontierScrollClampsToTheList) {
    struct Case {
        float y, c, h, expected;
    };
    // b = y − 60h, a = c − 200h; b > a: −a, else min(−b, 0).
    const std::vector<Case> cases = {
        {100.0f, 3000.0f, 5.0f, 0.0f},       // near the top: no scroll
        {1300.0f, 3000.0f, 5.0f, -1000.0f},  // b = 1000
        {2900.0f, 3000.0f, 5.0f, -2000.0f},  // beyond the end: a = 2000
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(MapController::FrontierScroll(k.y, k.c, k.h), k.expected) << k.y;
}

TEST(MapController, RatePromptAtMilestonesUnlessRatedOrRecentlyDeclined) {
    // With a last time of 0.0, 100000 seconds have passed, so in the loop only the level decides.
    const double now = 100000.0;
    std::vector<int> asked;
    for (int level = 1; level <= 26; ++level)
        if (MapController::ShouldAskRate(level, false, now, 0.0)) asked.push_back(level);
    EXPECT_EQ(asked, (std::vector<int>{6, 10, 15, 20, 25}));
    EXPECT_FALSE(MapController::ShouldAskRate(6, true, now, 0.0));
    // Exactly 1800 seconds after the last time is still too early; 1801 is enough.
    EXPECT_FALSE(MapController::ShouldAskRate(6, false, now, now - 1800.0));
    EXPECT_TRUE(MapController::ShouldAskRate(6, false, now, now - 1801.0));
}

TEST_F(ProgressTest, MapOpeningScrollsAndAsksForARating) {
    LevelController::SetUnlockLevel(10);
    auto clock = std::make_shared<engine::ManualClock>();
    world.services().clock = clock;
    // Stored before the map opens, because the map compares this time with the clock when it
    // decides whether to ask.
    CPlayerPrefs::SetDouble(MapController::ASK_RATE_TIME_KEY, clock->seconds - 600.0);
    bool asked = false;
    auto openMap = [&] {
        engine::World mapWorld;  // each opening is a fresh scene reading the same store
        mapWorld.services().prefs = world.services().prefs;
        mapWorld.services().clock = clock;
        auto& dialogs = mapWorld.CreateObject("dialogs").AddComponent<DialogController>();
        dialogs.baseDialogs[static_cast<std::size_t>(DialogType::Rate)] = {
            "rate", [](engine::Object& o) { o.AddComponent<RateDialog>(); }};
        MapFixture map(mapWorld, 20);
        engine::Object& scroll = mapWorld.CreateObject("content");
        auto& content = scroll.AddComponent<engine::RectTransform>();
        content.sizeDelta = {540.0f, 3000.0f};
        auto& controller = mapWorld.CreateObject("map").AddComponent<MapController>();
        controller.levelButtons = map.list;
        controller.content = content;
        mapWorld.Step();
        // The answer and the position are copied out here, since mapWorld and its objects are
        // destroyed when the lambda returns.
        asked = dialogs.IsDialogShowing(DialogType::Rate);
        return content.anchoredPosition;
    };
    // Button 10 sits at y = 1350; b = 1350 − 300 = 1050, a = 3000 − 1000 = 2000.
    EXPECT_EQ(openMap(), engine::Vec2(0.0f, -1050.0f));
    EXPECT_FALSE(asked);  // declined 600 s ago
    // 600 + 1201 = 1801 seconds, just past the limit. This works only if the first opening, which
    // did not ask, left the stored time alone.
    clock->seconds += 1201.0;
    openMap();
    EXPECT_TRUE(asked);
}

TEST_F(ProgressTest, CannonStageFollowsTheThresholds) {
    struct Case {
        int level, stage;
    };
    // The thresholds 5, 12 and 20 are the last levels of their stages: 5 is still stage 1 and 6 is
    // stage 2. Level 99 lies past the final threshold and stays at stage 3.
    for (const Case& k : std::vector<Case>{{1, 1}, {5, 1}, {6, 2}, {12, 2}, {13, 3}, {99, 3}}) {
        LevelController::SetCurrentLevel(k.level);
        engine::World levelWorld;
        // The level was stored before this world existed, so the world must share the store to see
        // it.
        levelWorld.services().prefs = world.services().prefs;
        auto& canon = levelWorld.CreateObject("canon").AddComponent<GetCanonData>();
        canon.levelCannon = {5, 12, 20};
        GetCanonData::i = 7;  // a value left from an earlier level
        levelWorld.Run(5);
        EXPECT_EQ(GetCanonData::i, k.stage) << "level " << k.level;
        EXPECT_EQ(CPlayerPrefs::GetInt("levelCanon"), k.stage);
        EXPECT_EQ(canon.level, k.level);
    }
}

TEST(BackgroundChanger, PicksTheLastPictureStartingAtOrBeforeTheLevel) {
    const std::vector<int> firsts = {3, 10, 20};
    EXPECT_EQ(BackgroundChanger::PictureFor(firsts, 1), 0u);  // none: the first picture
    EXPECT_EQ(BackgroundChanger::PictureFor(firsts, 3), 0u);
    // 10 <= 19 < 20, so the picture at index 1 still applies; level 20 is the first to use index
    // 2.
    EXPECT_EQ(BackgroundChanger::PictureFor(firsts, 19), 1u);
    EXPECT_EQ(BackgroundChanger::PictureFor(firsts, 20), 2u);
    engine::World world;
    LevelController::SetCurrentLevel(12);
    engine::Object& o = world.CreateObject("bg");
    auto& changer = o.AddComponent<BackgroundChanger>();
    changer.image = o.AddComponent<engine::Image>();
    changer.sprites = {"a", "b", "c"};
    changer.levelIndexes = firsts;
    world.Step();
    EXPECT_EQ(changer.image->sprite, "b");
}

}  // namespace
