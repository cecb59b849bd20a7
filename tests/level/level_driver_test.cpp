// The level driver inside the real level scene: what a level start leaves behind, the back key,
// a level that cannot be loaded, and the win and loss paths into the shell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chain/sphere_controller.h"
#include "content/scenes.h"
#include "core/game_state.h"
#include "core/play_trace.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "level/main_controller.h"
#include "platform/native/directory_assets.h"
#include "shell/c_player_prefs.h"
#include "shell/complete_dialog.h"
#include "shell/dialog_controller.h"
#include "shell/guide.h"
#include "shell/guide_controller.h"
#include "shell/level_controller.h"
#include "shell/video_back.h"
#include "shooter/timer_countdown.h"

namespace {

using namespace beadline;

class RecordingAnalytics final : public engine::AnalyticsSink {
  public:
    std::vector<std::string> events;
    void LogEvent(std::string_view name, std::string_view parameters) override {
        events.push_back(std::string(name) + " " + std::string(parameters));
    }
};

class LevelDriver : public ::testing::Test {
  protected:
    void Start(int level,
               std::shared_ptr<engine::AssetSource> assets =
                   std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS)) {
        world.services().assets = std::move(assets);
        world.services().analytics = analytics;
        LevelController::SetCurrentLevel(level);
        content::RegisterScenes(world);
        world.LoadSceneNow(content::LEVEL_SCENE);
        world.Step();
        driver = MainController::instance.get();
        ASSERT_NE(driver, nullptr);
    }
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }
    bool Showing(DialogType type) const {
        const DialogController* d = DialogController::instance.get();
        return d != nullptr && d->IsDialogShowing(type);
    }
    const CompleteDialog* CompleteShown() const {
        const DialogController* d = DialogController::instance.get();
        return d != nullptr ? dynamic_cast<const CompleteDialog*>(d->current.get()) : nullptr;
    }

    engine::World world{engine::WorldConfig{5, 1.0 / 60.0}};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    MainController* driver = nullptr;
};

TEST_F(LevelDriver, StartLogsCountsAndStartsTheMusicAfterASecond) {
    Start(2);  // level 2 has a guide
    EXPECT_EQ(driver->level, 2);
    EXPECT_EQ(driver->sphereControllers.size(), static_cast<std::size_t>(driver->numPaths));
    EXPECT_EQ(analytics->events,
              std::vector<std::string>{R"(select_content {"content_type":"Level:2"})"});
    EXPECT_EQ(CPlayerPrefs::GetInt("num_attempt_level_2"), 1);
    EXPECT_TRUE(CPlayerPrefs::GetBool("show_tip_level_2", false));
    EXPECT_FALSE(CPlayerPrefs::GetBool("show_tip_level_3", false));
    EXPECT_FALSE(GameState::pauseGame);

    std::vector<nlohmann::ordered_json> music;
    PlayTrace::SetSink([&](const nlohmann::ordered_json& line) {
        if (line["event"] == "music") music.push_back(line);
    });
    RunSeconds(1.1);
    PlayTrace::SetSink({});
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NEAR(music[0]["t"].get<double>(), 1.0, 1.0 / 60.0);
    const std::string track = music[0]["track"];
    EXPECT_TRUE(track == "Main1" || track == "Main2" || track == "Main3" || track == "Main4")
        << track;
}

// Level 1 teaches aiming until the player fires once; after that first shot it never shows again,
// and no other level shows it.
TEST_F(LevelDriver, FirstPlayHintStaysUntilTheFirstShotAndOnlyOnce) {
    const auto showing = [] {
        const GuideController* guides = GuideController::instance.get();
        return guides != nullptr && guides->IsShowing(Guide::Type::AimAndFire);
    };
    Guide::SetDone(Guide::Type::AimAndFire, false);
    Start(1);
    RunSeconds(20.0);
    EXPECT_TRUE(showing()) << "the hint waits for the player";
    driver->OnCannonShoot();
    EXPECT_FALSE(showing());
    EXPECT_TRUE(Guide::IsDone(Guide::Type::AimAndFire));

    world.LoadSceneNow(content::LEVEL_SCENE);  // level 1 again
    world.Step();
    EXPECT_FALSE(showing());

    Guide::SetDone(Guide::Type::AimAndFire, false);
    LevelController::SetCurrentLevel(3);
    world.LoadSceneNow(content::LEVEL_SCENE);
    world.Step();
    EXPECT_FALSE(showing());
}

TEST_F(LevelDriver, BackKeyOpensThePauseDialogOnlyWhilePlaying) {
    Start(1);
    world.input().QueueBack();
    world.Step();
    EXPECT_TRUE(Showing(DialogType::Pause));

    DialogController::instance->CloseCurrentDialog();
    RunSeconds(0.5);
    driver->OnComplete();
    RunSeconds(0.1);
    world.input().QueueBack();
    world.Step();
    EXPECT_FALSE(Showing(DialogType::Pause));
}

TEST_F(LevelDriver, BackKeyOnAnOpenDialogIsTheDialogs) {
    // The persistent services come from the home scene, as when a player starts the game.
    world.services().assets =
        std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
    content::RegisterScenes(world);
    world.LoadSceneNow(content::HOME_SCENE);
    world.Step();
    LevelController::SetCurrentLevel(1);
    world.LoadSceneNow(content::LEVEL_SCENE);
    world.Step();
    driver = MainController::instance.get();
    ASSERT_NE(driver, nullptr);

    world.input().QueueBack();
    world.Step();
    ASSERT_TRUE(Showing(DialogType::Pause));
    RunSeconds(0.5);
    world.input().QueueBack();  // closes the pause dialog, and nothing opens it again
    world.Step();
    RunSeconds(0.5);
    EXPECT_FALSE(Showing(DialogType::Pause));

    driver->OnPreComplete();
    RunSeconds(0.5);
    ASSERT_TRUE(Showing(DialogType::PromoteQuit));
    world.input().QueueBack();
    world.Step();
    RunSeconds(0.5);
    EXPECT_FALSE(Showing(DialogType::Pause));
}

TEST_F(LevelDriver, ALevelThatCannotBeLoadedSaysSoAndLeadsToTheMap) {
    auto assets = std::make_shared<engine::MemoryAssetSource>();
    assets->Set("levels/Level_4.json", R"({"numPaths": "two"})");
    Start(4, assets);
    EXPECT_EQ(driver->status, MainController::Status::Completed);
    EXPECT_NE(driver->loadError.find("numPaths"), std::string::npos) << driver->loadError;
    EXPECT_TRUE(driver->sphereControllers.empty());
    EXPECT_TRUE(Showing(DialogType::Ok));
}

TEST_F(LevelDriver, WinningTheFrontierUnlocksTheNextLevelOnce) {
    Start(1);
    ASSERT_EQ(LevelController::GetUnlockLevel(), 1);
    for (int i = 0; i < driver->numPaths; ++i) {
        driver->OnCompletePath(i);
        driver->OnCompletePath(i);  // a path counts once
    }
    RunSeconds(0.1);
    EXPECT_TRUE(driver->isWin);
    EXPECT_EQ(driver->status, MainController::Status::Completed);
    EXPECT_TRUE(Showing(DialogType::Complete));
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
    driver->OnComplete();  // a second end changes nothing
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
}

TEST_F(LevelDriver, TwoPathLevelIsNotWonWhileOnePathStillRolls) {
    Start(6);
    ASSERT_EQ(driver->numPaths, 2);
    driver->OnCompletePath(0);
    driver->OnCompletePath(0);
    RunSeconds(0.1);
    EXPECT_FALSE(driver->isWin);
    EXPECT_EQ(driver->status, MainController::Status::Playing);
}

// A timed level ends when its clock reaches 0, whatever the chain does: lost when the chain
// had to be cleared in time, won when the level asked to hold out. The clock shows the seconds
// left in the header, a shot bonus clock adds to them, and the hurry-up words show at ten.
TEST_F(LevelDriver, ATimedLevelEndsWhenItsClockRunsOut) {
    const struct {
        bool winWhenUp;
        const char* words;
    } cases[] = {{false, "false"}, {true, "true"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        auto assets = std::make_shared<engine::MemoryAssetSource>();
        // A long slow chain that cannot reach its hole within the clock's 12 seconds.
        assets->Set("levels/Level_3.json", std::string(R"({"speed": 0.05, "colorball": 3,
                        "attacks": [{"ballFrom": 30, "ballTo": 30}],
                        "paths": [[[-2.5, 3], [2.5, 3], [2.5, 0], [-2.5, 0], [-2.5, -3], [2.5, -3]]],
                        "timer": {"seconds": 12, "winWhenUp": )") +
                                               c.words + "}}");
        Start(3, assets);
        ASSERT_TRUE(driver->loadError.empty()) << driver->loadError;
        ASSERT_NE(driver->timerLabel.get(), nullptr);
        EXPECT_EQ(driver->timerLabel->text, "Timer:  12");
        EXPECT_TRUE(driver->timerLabel->object().activeInHierarchy());
        RunSeconds(2.05);
        EXPECT_EQ(driver->timerLabel->text, "Timer:  10");
        EXPECT_TRUE(driver->hurryUpLabel->object().activeInHierarchy());
        ASSERT_NE(TimerCountdown::instance.get(), nullptr);
        TimerCountdown::instance->timed += 3;  // what a shot bonus clock does
        RunSeconds(1.0);
        EXPECT_EQ(driver->timerLabel->text, "Timer:  12");
        EXPECT_FALSE(driver->hurryUpLabel->object().activeInHierarchy());
        EXPECT_EQ(driver->status, MainController::Status::Playing);
        RunSeconds(11.5);
        EXPECT_EQ(driver->status, MainController::Status::Playing);
        RunSeconds(1.0);
        EXPECT_EQ(driver->status, MainController::Status::Completed);
        EXPECT_EQ(driver->isWin, c.winWhenUp);
        EXPECT_EQ(driver->numBallFallHoles, 0) << "the clock ended it, not the hole";
        ASSERT_NE(CompleteShown(), nullptr);
        EXPECT_EQ(CompleteShown()->isWin, c.winWhenUp);
        EXPECT_FALSE(driver->timerLabel->object().activeInHierarchy());
    }
}

// The last bonus of a level can still be flying when its paths are cleared: the win waits for
// it, so the dialog, the stored stars and the header all show the credited score.
TEST_F(LevelDriver, AWinEndsWhenItsLastBonusHasLanded) {
    Start(1);
    LevelScore& score = driver->score;
    score.Add(static_cast<int>(score.FullMark() * 0.5f));  // one star so far
    driver->GiveCompliment(engine::Vec3{-2.5f, -4.5f, 0.0f}, static_cast<int>(score.FullMark()));
    for (int i = 0; i < driver->numPaths; ++i) driver->OnCompletePath(i);
    RunSeconds(0.2);
    EXPECT_TRUE(driver->isWin);
    EXPECT_EQ(driver->status, MainController::Status::Playing) << "the bonus is still flying";
    EXPECT_EQ(score.StarsReached(), 1);

    RunSeconds(2.0);
    ASSERT_EQ(driver->status, MainController::Status::Completed);
    const CompleteDialog* dialog = CompleteShown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(score.OwedBonuses(), 0);
    EXPECT_EQ(dialog->score, score.Points());
    EXPECT_EQ(dialog->numStars, 3);
    EXPECT_EQ(LevelController::GetNumStar(1, 0), 3);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
}

// A path counts as cleared with one ball still on it, so balls can fall after the win: the
// eighth of them, even with the continue offer's time passed, does not turn the win into a loss.
TEST_F(LevelDriver, BallsFallingAfterAWinDoNotLoseIt) {
    Start(1);
    for (int i = 0; i < driver->numPaths; ++i) driver->OnCompletePath(i);
    MainController::overnomore = 1;
    for (int i = 0; i < 8; ++i) driver->IncreaseFallingHole();
    RunSeconds(0.1);
    EXPECT_TRUE(driver->isWin);
    ASSERT_EQ(driver->status, MainController::Status::Completed);
    ASSERT_NE(CompleteShown(), nullptr);
    EXPECT_TRUE(CompleteShown()->isWin);
    EXPECT_FALSE(Showing(DialogType::PromoteQuit));
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);
}

// Nobody shoots, the player gives up at the continue offer; the chain then drains into the
// hole behind the dialog until its path is empty. Its path bonus must not reach the score, the
// stars or the outcome of the lost level.
TEST_F(LevelDriver, ALostLevelKeepsItsScoreWhileItDrainsBehindTheDialog) {
    Start(1);
    for (int i = 0; i < 60 * 120 && !(VideoBack::instance && VideoBack::instance->IsShowing()); ++i)
        world.Step();
    ASSERT_TRUE(VideoBack::instance && VideoBack::instance->IsShowing());
    driver->score.Add(546);  // as if a group had exploded earlier
    VideoBack::instance->DongOver();
    world.Step();
    ASSERT_EQ(driver->status, MainController::Status::Completed);
    const CompleteDialog* dialog = CompleteShown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->score, 546);
    const int stars = driver->score.StarsReached();

    RunSeconds(120.0);
    ASSERT_TRUE(driver->sphereControllers[0]->pathCompleted) << "the chain should have drained";
    EXPECT_FALSE(driver->isWin);
    EXPECT_EQ(driver->score.Points(), 546);
    EXPECT_EQ(driver->score.StarsReached(), stars);
    EXPECT_EQ(LevelController::GetNumStar(1, 0), 0);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
}

}  // namespace
