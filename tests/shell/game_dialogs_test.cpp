/*
 * Checks the dialogs a player meets around a level: pause, level complete, rate and quit. They are
 * opened through the shared fixture, time is moved in frames or seconds, and the effects are read
 * from the pause flag, the fake ads and app, and the stored preferences. Much of the behaviour is
 * delayed, so checks are placed just before and just after the moment of change. Fields of the
 * complete dialog are filled in before the first step, because it acts on them once it starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/game_state.h"
#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

using namespace beadline;

using namespace shelltest;

namespace {

using PauseDialogTest = ShellTest;

TEST_F(PauseDialogTest, PausesHalfASecondAfterOpening) {
    Open<PauseDialog>(DialogType::Pause);
    // At 60 frames a second, 29 frames are about 0.483 s, just short of the half second, and two
    // more make about 0.517 s.
    world.Run(29);
    EXPECT_FALSE(GameState::pauseGame);
    world.Run(2);
    EXPECT_TRUE(GameState::pauseGame);
    EXPECT_TRUE(ads->bigBannerVisible);
    EXPECT_FALSE(ads->bannerVisible);
}

// Every way out lets the chains roll again; one taken before the half second never pauses.
TEST_F(PauseDialogTest, EveryWayOutClearsThePause) {
    // Each entry leaves the dialog by a different route, and all of them are held to the same
    // checks below.
    const std::vector<std::pair<std::string, std::function<void(PauseDialog&)>>> ways = {
        {"menu", [](PauseDialog& d) { d.OnYesClick(); }},
        {"continue", [](PauseDialog& d) { d.OnNoClick(); }},
        {"replay", [](PauseDialog& d) { d.ReplayClick(); }},
        {"close control",
         [](PauseDialog& d) {
             d.CloseDialog();
             d.Close();
         }},
        {"back key", [this](PauseDialog&) { PressBack(); }},
    };
    // 0.35 s: the dialog is still animating out when the half second comes.
    for (const double after : {1.0, 0.35}) {
        for (const auto& [name, leave] : ways) {
            SCOPED_TRACE(name + " after " + std::to_string(after) + " s");
            auto* pause = Open<PauseDialog>(DialogType::Pause);
            RunSeconds(after);
            // True for the 1.0 s round and false for the 0.35 s round, where the delayed pause is
            // still to come.
            EXPECT_EQ(GameState::pauseGame, after > 0.5);
            leave(*pause);
            // One more second carries the 0.35 s round well past the half-second mark, so a
            // delayed pause that outlived its dialog would show up here.
            RunSeconds(1.0);
            EXPECT_FALSE(GameState::pauseGame);
            EXPECT_FALSE(controller->IsDialogShowing());
        }
    }
}

TEST_F(PauseDialogTest, EverySecondOpeningShowsAnInterstitial) {
    ads->interstitialLoaded = true;
    std::vector<int> shows;
    for (int i = 0; i < 4; ++i) {
        auto* pause = Open<PauseDialog>(DialogType::Pause);
        // The count is read after one step, so the interstitial of this opening is already
        // included.
        world.Step();
        shows.push_back(ads->interstitialShows);
        pause->OnNoClick();
        RunSeconds(0.5);
    }
    // The second and fourth openings add one each. The total carries over between dialogs,
    // although each opening follows a full close.
    EXPECT_EQ(shows, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(PauseDialogTest, SwitchesTakeEffectOnlyThroughMenuOrContinue) {
    engine::Object& audio = world.CreateObject("audio");
    audio.AddComponent<Music>();
    audio.AddComponent<Sound>();
    auto* pause = Open<PauseDialog>(DialogType::Pause);
    world.Step();
    EXPECT_TRUE(pause->music->isOn());
    // Flipping the switch changes only the dialog's own control. Leaving by the close control
    // drops it, so music is still enabled afterwards.
    pause->music->SetIsOn(false);
    pause->CloseDialog();
    pause->Close();
    RunSeconds(0.5);
    EXPECT_TRUE(Music::IsEnabled());

    pause = Open<PauseDialog>(DialogType::Pause);
    world.Step();
    pause->music->SetIsOn(false);
    pause->sound->SetIsOn(false);
    // Continue is one of the two exits that apply the switches, and it does so within the call,
    // before the dialog has finished hiding.
    pause->OnNoClick();
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Sound::IsEnabled());
}

using CompleteDialogTest = ShellTest;

// Pairs a score with the number of different texts the label should pass through on its way there.
struct CountUp {
    int score;
    int ticks;
};

TEST_F(CompleteDialogTest, ScoreCountsUpInStepsAndThenAnimates) {
    // For 1000 the first text is 19, so steps of 19 reach 988 after 52 texts and the 53rd lands on
    // 1000 instead of overshooting to 1007. Scores of 30 and 51 go up by one, and 0 shows no text
    // at all.
    for (const CountUp c : {CountUp{1000, 53}, CountUp{30, 30}, CountUp{0, 0}, CountUp{51, 51}}) {
        SCOPED_TRACE(c.score);
        auto* d = dynamic_cast<CompleteDialog*>(controller->GetDialog(DialogType::Complete));
        // The score is set between fetching and showing, so it is in place before the count
        // begins.
        d->score = c.score;
        d->isWin = true;
        controller->ShowDialog(*d, DialogShow::REPLACE_CURRENT);
        std::vector<std::string> shown;
        // 23 frames are about 0.383 s, so neither text nor trigger may appear yet.
        world.Run(23);  // within the 0.4 s start delay
        EXPECT_TRUE(d->scoreText->text.empty());
        EXPECT_EQ(d->scoreAnim->IsTriggerSet("animate"), false);
        for (int frame = 0; frame < 400; ++frame) {
            world.Step();
            const std::string& text = d->scoreText->text;
            // A text is stored only when it differs from the last one, so the size of the list
            // counts steps and not frames.
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
        EXPECT_EQ(static_cast<int>(shown.size()), c.ticks);
        if (c.ticks > 0) {
            EXPECT_EQ(shown.back(), std::to_string(c.score));
            if (c.score == 1000) {
                EXPECT_EQ(shown.front(), "19");
            }
        }
        // The closing animation is triggered even for a score of 0, where there was nothing to
        // count.
        EXPECT_TRUE(d->scoreAnim->IsTriggerSet("animate"));
        controller->current->object().SetActive(false);
        // The dialog is removed before the next score, so no round starts with the previous one
        // still present.
        world.Destroy(d->object());
        world.Step();
    }
}

TEST_F(CompleteDialogTest, StarsLightAfterTheirDelayOnAWinOnly) {
    struct Case {
        int stars;
        bool win;
        std::vector<std::string> triggers;
    };
    // Only the trigger for the final number is set, so two stars give "two" without "one". Five
    // stars are treated as three, and a loss lights none whatever the number.
    const std::vector<Case> cases = {{0, true, {}},        {1, true, {"one"}},   {2, true, {"two"}},
                                     {3, true, {"three"}}, {5, true, {"three"}}, {3, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + (c.win ? " won" : " lost"));
        auto* d = dynamic_cast<CompleteDialog*>(controller->GetDialog(DialogType::Complete));
        d->numStars = c.stars;
        d->isWin = c.win;
        controller->ShowDialog(*d, DialogShow::REPLACE_CURRENT);
        // Collects all the triggers that are set, so an extra one fails the comparison as surely
        // as a missing one.
        const auto lit = [&] {
            std::vector<std::string> set;
            for (const char* t : {"one", "two", "three"})
                if (d->starsAnim->IsTriggerSet(t)) set.emplace_back(t);
            return set;
        };
        // The stars light between 0.65 s and 0.75 s after opening, and the two waits bracket that
        // moment.
        RunSeconds(0.65);
        EXPECT_TRUE(lit().empty());
        RunSeconds(0.1);
        EXPECT_EQ(lit(), c.triggers);
        world.Destroy(d->object());
        world.Step();
    }
}

TEST_F(CompleteDialogTest, EverySecondDialogShowsAnInterstitial) {
    ads->interstitialLoaded = true;
    std::vector<int> shows;
    for (int i = 0; i < 4; ++i) {
        auto* d = Open<CompleteDialog>(DialogType::Complete);
        // Wins and losses alternate, and the interstitial still comes with the second and fourth
        // dialogs, both of them losses here.
        d->isWin = i % 2 == 0;
        world.Step();
        shows.push_back(ads->interstitialShows);
        world.Destroy(d->object());
        world.Step();
    }
    EXPECT_EQ(shows, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(CompleteDialogTest, ShowsTheWinOrTheLossDecoration) {
    for (const bool win : {true, false}) {
        auto* d = dynamic_cast<CompleteDialog*>(controller->GetDialog(DialogType::Complete));
        // The two decorations are made by the test and assigned before the dialog is shown, so it
        // can switch them on its first step.
        engine::Object& complete = world.CreateObject("complete", &d->transform());
        engine::Object& fail = world.CreateObject("fail", &d->transform());
        d->complete = &complete;
        d->fail = &fail;
        d->isWin = win;
        controller->ShowDialog(*d, DialogShow::REPLACE_CURRENT);
        world.Step();
        EXPECT_EQ(complete.activeSelf(), win);
        EXPECT_EQ(fail.activeSelf(), !win);
        world.Destroy(d->object());
        world.Step();
    }
}

using RateAndQuit = ShellTest;

TEST_F(RateAndQuit, RatingOpensTheStorePageAndStopsThePrompt) {
    auto* rate = Open<RateDialog>(DialogType::Rate);
    world.Step();
    EXPECT_TRUE(ads->bigBannerVisible);
    // Accepting opens the page and stores the flag at once, whereas the dialog goes only after its
    // hiding time.
    rate->OnYesClick();
    EXPECT_EQ(app->opened, (std::vector<std::string>{"https://example.org/beadline"}));
    EXPECT_TRUE(CPlayerPrefs::GetBool("rate_game", false));
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(RateAndQuit, DecliningRecordsWhen) {
    auto* rate = Open<RateDialog>(DialogType::Rate);
    world.Step();
    rate->OnNoClick();
    EXPECT_FALSE(CPlayerPrefs::GetBool("rate_game", false));
    // The default is 0.0, so a greater value means that a time was really written.
    EXPECT_GT(CPlayerPrefs::GetDouble("ask_rate_time", 0.0), 0.0);
    EXPECT_TRUE(app->opened.empty());
}

TEST_F(RateAndQuit, QuitYesQuitsAndNoOnlyCloses) {
    auto* quit = Open<QuitGameDialog>(DialogType::QuitGame);
    world.Step();
    // Declining is tried first, because the quit flag has to be seen still false before the second
    // dialog sets it.
    quit->OnNoClick();
    RunSeconds(0.5);
    EXPECT_FALSE(app->quit);
    EXPECT_FALSE(controller->IsDialogShowing());
    quit = Open<QuitGameDialog>(DialogType::QuitGame);
    world.Step();
    quit->OnYesClick();
    EXPECT_TRUE(app->quit);
}

// What is still only in memory when the player quits is saved before the game goes.
TEST_F(RateAndQuit, QuitSavesFirst) {
    using Store = platform::SqlitePreferences;
    const testing_support::TempDir dir;
    // A store on disk replaces the fixture's preferences, so that saved values can be told apart
    // from those held in memory.
    world.services().prefs = Store::Open(dir.path());
    CPlayerPrefs::SetBool(Sound::ENABLED_KEY, false);  // not saved by itself
    auto* quit = Open<QuitGameDialog>(DialogType::QuitGame);
    world.Step();
    quit->OnYesClick();
    EXPECT_TRUE(app->quit);
    // Holding this reference stops the assignment below from closing the first store, so the value
    // can have reached the disk only through the quit click.
    const auto session = world.services().prefs;  // still open: its closing would save too
    world.services().prefs = Store::Open(dir.path(), Store::Access::Inspect);
    // The default given is true, so false can come only from the record read back from disk.
    EXPECT_FALSE(CPlayerPrefs::GetBool(Sound::ENABLED_KEY, true));
}

}  // namespace
