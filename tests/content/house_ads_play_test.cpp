// The game's own advertisements in the real scenes: each of the four rewarded-video buttons
// plays the video panel and pays only for a video watched to the end, the game stands still
// under a full-screen ad, and with ads that never fill every button takes its not-ready path.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "content/scenes.h"
#include "core/game_state.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/native/directory_assets.h"
#include "services/admob_controller.h"
#include "services/house_ads.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/level_controller.h"
#include "shell/pause_dialog.h"
#include "shell/shop_dialog.h"
#include "shell/tab_behaviour.h"
#include "shell/video_back.h"
#include "support/ui_click.h"

using namespace beadline;

namespace {

// Runs the game's scenes with a HouseAds provider and collects the log. A test calls Start first,
// since the fill behaviour and the scene differ from test to test and cannot be fixed in SetUp.
class HouseAdsPlay : public ::testing::Test {
  protected:
    // The sink is only created here. It joins the shared logger in Start.
    void SetUp() override { log_ = std::make_shared<spdlog::sinks::ostream_sink_st>(logText_); }
    void TearDown() override {
        auto& sinks = engine::Log().sinks();
        // The logger outlives the fixture while the sink writes into logText_, so the sink has to
        // be taken out before that stream is gone. The erase does nothing if Start never attached
        // it.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
        engine::Log().set_level(spdlog::level::warn);
    }
    // The game with the house provider, in `scene`, its ads given time to load.
    void Start(AdsFill fill, int scene) {
        engine::Log().sinks().push_back(log_);
        // Lowered so that info lines reach the sink too. TearDown puts the level back to warn for
        // the tests that follow.
        engine::Log().set_level(spdlog::level::info);
        world.services().assets =
            std::make_shared<platform::DirectoryAssetSource>(BEADLINE_SOURCE_ASSETS);
        ads = std::make_shared<HouseAds>(fill);
        // The provider is in place before the scene loads, and the fixture keeps a share of it to
        // ask which ads are showing.
        world.services().ads = ads;
        content::RegisterScenes(world);
        LevelController::SetCurrentLevel(1);
        world.LoadSceneNow(scene);
        // Half a second more than the loading time, so the first ads have either loaded or failed
        // before the test acts.
        RunSeconds(HouseAds::LOAD_SECONDS + 0.5);
    }
    void RunSeconds(double s) { world.Run(static_cast<int>(s * 60.0 + 0.5)); }
    void Click(std::string_view name) {
        engine::Object* o = world.Find(name);
        // A failed ASSERT leaves only this helper, not the test that called it, so the name is
        // printed to tell which click went missing.
        ASSERT_NE(o, nullptr) << name;
        testing_support::Click(world, *o);
    }
    // Covers both kinds of full-screen ad, the rewarded video and the interstitial. Banners do not
    // count.
    bool PanelUp() const { return ads->fullScreen().has_value(); }
    // Plays the video on the screen to its end, then closes it with its close button.
    void WatchToTheEnd() {
        ASSERT_TRUE(PanelUp());
        // The extra 0.2 s carries the video past its end, so closing the panel counts as watched
        // rather than as broken off.
        RunSeconds(HouseAds::VIDEO_SECONDS + 0.2);
        Click("ad close");
        world.Step();
        EXPECT_FALSE(PanelUp());
    }
    int Rubies() const { return CurrencyController::GetBalance(); }
    std::size_t Logged(std::string_view line) const {
        std::size_t n = 0;
        const std::string text = logText_.str();
        // Counts occurrences in the whole collected text, not lines. The search resumes one
        // character after each match, and the log is not cleared between scenes, so counts add up
        // over a test.
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }

    engine::World world;
    std::shared_ptr<HouseAds> ads;

  private:
    // Declared before the sink that refers to it, and so destroyed after the fixture's share of
    // that sink.
    std::ostringstream logText_;
    std::shared_ptr<spdlog::sinks::ostream_sink_st> log_;
};

TEST_F(HouseAdsPlay, TheMapVideoPaysThirtyTheFirstTimeFifteenAfterAndNothingWhenClosedEarly) {
    Start(AdsFill::Fill, content::MAP_SCENE);
    ASSERT_EQ(Rubies(), 10);
    Click("video");
    WatchToTheEnd();
    EXPECT_EQ(Rubies(), 40) << "the manager's 15 and the map button's 15";

    RunSeconds(HouseAds::LOAD_SECONDS + 0.1);  // the fresh video loads
    Click("video");
    ASSERT_TRUE(PanelUp());
    // Half the running time: the video can be closed already, but it must not pay.
    RunSeconds(HouseAds::VIDEO_SECONDS * 0.5);
    Click("ad close");
    world.Step();
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(Rubies(), 40) << "closed early";

    // A video closed early is used up as well, so a new one has to load before the button can play
    // again.
    RunSeconds(HouseAds::LOAD_SECONDS + 0.1);
    Click("video");
    WatchToTheEnd();
    EXPECT_EQ(Rubies(), 55) << "the button heard only the first video";
}

TEST_F(HouseAdsPlay, TheLevelVideoStopsTheChainsWhileItPlaysAndPaysFifteenAndSix) {
    Start(AdsFill::Fill, content::LEVEL_SCENE);
    ASSERT_FALSE(GameState::pauseGame);
    Click("video");
    ASSERT_TRUE(PanelUp());
    EXPECT_TRUE(GameState::pauseGame);
    // A press on the field lands on the panel, not on the cannon.
    world.input().QueuePointer(
        {engine::PointerEvent::Kind::Down, world.ui().CanvasToScreen({270.0f, 480.0f})});
    world.Step();
    EXPECT_TRUE(world.input().pointerOverControl());
    // The finger is lifted again before the panel's close button is clicked, so that click starts
    // from a clean press.
    world.input().QueuePointer(
        {engine::PointerEvent::Kind::Up, world.ui().CanvasToScreen({270.0f, 480.0f})});
    WatchToTheEnd();
    EXPECT_FALSE(GameState::pauseGame);
    // 31 in total: the start balance of 10, the manager's 15 and the level button's own 6.
    EXPECT_EQ(Rubies(), 10 + 15 + 6);
}

TEST_F(HouseAdsPlay, TheSecondPauseShowsAnInterstitialThatClosesAfterItsCountdown) {
    Start(AdsFill::Fill, content::LEVEL_SCENE);
    // This counter is static and may hold pauses from earlier tests. Starting at zero makes the
    // second pause below the one that brings the ad.
    PauseDialog::adscount = 0;
    const auto openPause = [&] {
        world.input().QueueBack();
        RunSeconds(1.0);
        ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    };
    openPause();
    EXPECT_FALSE(PanelUp());
    // While the pause dialog is up, the big banner takes the place of the ordinary one.
    EXPECT_TRUE(ads->BannerVisible(engine::AdsSdk::Unit::BannerBig));
    EXPECT_FALSE(ads->BannerVisible(engine::AdsSdk::Unit::Banner));
    DialogController::instance->CloseCurrentDialog();
    RunSeconds(1.0);
    openPause();
    ASSERT_TRUE(PanelUp());
    EXPECT_EQ(ads->fullScreen()->unit, engine::AdsSdk::Unit::Interstitial);
    EXPECT_EQ(world.Find("ad close"), nullptr) << "no close button before the countdown has run";
    world.input().QueueBack();
    world.Step();
    EXPECT_TRUE(PanelUp()) << "nor does the back key close it";
    // The countdown already started during openPause, so waiting its full length from here is more
    // than enough.
    RunSeconds(HouseAds::INTERSTITIAL_CLOSE_AFTER);
    ASSERT_NE(world.Find("ad close"), nullptr);
    world.input().QueueBack();  // closes the ad, and only the ad
    // Two frames, so that a back press leaking through to the pause dialog would have time to
    // show.
    world.Run(2);
    EXPECT_FALSE(PanelUp());
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    EXPECT_TRUE(GameState::pauseGame) << "the pause dialog still holds the game";
}

TEST_F(HouseAdsPlay, TheContinueVideoClosesTheOfferAndPushesTheChainsBack) {
    Start(AdsFill::Fill, content::LEVEL_SCENE);
    DialogController::instance->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
    RunSeconds(1.0);
    // A Ref instead of a plain pointer, because the offer may be destroyed once it closes. The
    // check below accepts either a Ref that has become empty or an offer no longer showing.
    engine::Ref<VideoBack> offer = VideoBack::instance;
    ASSERT_TRUE(offer);
    int continued = 0;
    // The event is static and the handler refers to a local counter, so it is removed again as
    // soon as the video has been watched.
    const auto id = VideoBack::onContinuePaid.Add([&] { ++continued; });
    offer->WatchVideo();
    WatchToTheEnd();
    VideoBack::onContinuePaid.Remove(id);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(!offer || !offer->IsShowing()) << "the offer closed";
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(world.services().prefs->GetInt(VideoBack::VIDEO_CLICK_KEY).value_or(0), 0);
    EXPECT_EQ(Rubies(), 10 + 15) << "the continue instead of the button's 6";
}

TEST_F(HouseAdsPlay, TheShopVideoPaysAndTheMapButtonHearsTheFirstVideoWhoeverStartedIt) {
    Start(AdsFill::Fill, content::MAP_SCENE);
    Click("shop");
    auto* shop = dynamic_cast<ShopDialog*>(DialogController::instance->current.get());
    ASSERT_NE(shop, nullptr);
    RunSeconds(0.6);
    // The watch button sits on the second tab, which is selected directly here instead of through
    // its tab button.
    shop->tabs->SetCurrentTab(1);
    world.Step();
    Click("watch");
    WatchToTheEnd();
    // The map button was never clicked, yet it adds its 15 to the manager's 15, giving 40. Having
    // heard one video it stops listening, so the next adds only 15, for 55.
    EXPECT_EQ(Rubies(), 10 + 15 + 15);
    RunSeconds(HouseAds::LOAD_SECONDS + 0.1);
    Click("watch");
    WatchToTheEnd();
    EXPECT_EQ(Rubies(), 40 + 15);
}

TEST_F(HouseAdsPlay, WithAdsThatNeverFillEveryButtonSaysTheVideoIsNotReady) {
    Start(AdsFill::NoFill, content::MAP_SCENE);
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill"), 2u)
        << "both banners";
    Click("video");
    Click("shop");
    RunSeconds(0.6);
    dynamic_cast<ShopDialog*>(DialogController::instance->current.get())->tabs->SetCurrentTab(1);
    world.Step();
    Click("watch");
    DialogController::instance->CloseCurrentDialog();
    RunSeconds(0.5);

    world.LoadSceneNow(content::LEVEL_SCENE);
    RunSeconds(1.0);
    Click("video");
    DialogController::instance->ShowDialog(DialogType::PromoteQuit, DialogShow::REPLACE_CURRENT);
    RunSeconds(1.0);
    VideoBack::instance->WatchVideo();
    // Lets a whole video's length pass, so a late panel or reward would show up in the checks
    // below.
    RunSeconds(HouseAds::VIDEO_SECONDS);
    // One line per attempt: the map button, the shop, the level button and the continue offer.
    EXPECT_EQ(Logged("Reward based video ad is not ready yet"), 4u);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(Rubies(), 10);
    EXPECT_TRUE(VideoBack::instance->IsShowing()) << "the offer stays open";
}

}  // namespace
