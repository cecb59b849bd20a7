/*
 * Follows the ruby balance through the places that earn and spend it: the balance itself, its
 * label, the shop, the continue offer and the rewarded video buttons. Debits and credits go
 * through CurrencyController, whose events drive the label. The offer tests add a level driver and
 * a video button, then count trace events to see whether the level continued or ended. The stored
 * "videoclick" value links a requested continue video to the reward that arrives later, so the
 * order of watching, earning and closing matters in those tests.
 */
#include <gtest/gtest.h>

#include "chain/sphere_controller.h"
#include "level/game_state.h"
#include "level/main_controller.h"
#include "level/play_trace.h"
#include "level/utils.h"
#include "shell/currency_ballance.h"
#include "shell/currency_controller.h"
#include "shell/rewarded_button.h"
#include "shell_fixture.h"

using namespace beadline;

using namespace shelltest;

namespace {

using Currency = ShellTest;

TEST_F(Currency, BalanceStartsAtTenAndNeverGoesNegative) {
    int changed = 0;
    std::vector<int> increases;
    CurrencyController::onBalanceChanged.Add(*controller, [&] { ++changed; });
    CurrencyController::onBallanceIncreased.Add(*controller,
                                                [&](int v) { increases.push_back(v); });
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    CurrencyController::CreditBalance(5);
    // The balance is 10 + 5 = 15, so 16 is one ruby too many. The debit is refused as a whole and
    // nothing is taken.
    EXPECT_FALSE(CurrencyController::DebitBalance(16));
    EXPECT_EQ(CurrencyController::GetBalance(), 15);
    // A debit equal to the balance is allowed and leaves exactly 0.
    EXPECT_TRUE(CurrencyController::DebitBalance(15));
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    EXPECT_EQ(changed, 2) << "a refused debit raises nothing";
    EXPECT_EQ(increases, (std::vector<int>{5})) << "debits are not increases";
}

TEST_F(Currency, LabelFollowsTheBalance) {
    engine::Object& o = world.CreateObject("rubies");
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<CurrencyBallance>();
    // The label writes its first text only when the world steps, so without this the check for
    // "10" would come too early.
    world.Step();
    EXPECT_EQ(text.text, "10");
    // No step follows the credit: the label is updated within the call, through the balance event.
    CurrencyController::CreditBalance(15);
    EXPECT_EQ(text.text, "25");
    world.Destroy(o);
    world.Step();
    CurrencyController::CreditBalance(1);  // a destroyed label is no longer called
    EXPECT_FALSE(CurrencyBallance::instance);
}

class Shop : public ShellTest {
  protected:
    // Fetches the shop without showing it so that the tab can be chosen first, then shows it and
    // steps once.
    ShopDialog* OpenShop(int tab) {
        auto* shop = dynamic_cast<ShopDialog*>(controller->GetDialog(DialogType::Shop));
        shop->tabs->SetCurrentTab(tab);
        controller->ShowDialog(*shop, DialogShow::REPLACE_CURRENT);
        world.Step();
        return shop;
    }
};

TEST_F(Shop, BuyingAPackChargesTenRubiesOrSendsToTheRubyTab) {
    std::vector<int> changedIds;
    Utils::onBoosterNumberChanged.Add(*controller, [&](int id) { changedIds.push_back(id); });
    ShopDialog* shop = OpenShop(0);
    EXPECT_EQ(shop->tabs->currentTab, 0);
    // The booster starts at 2 and the pack adds 3, while the starting 10 rubies pay for exactly
    // one pack.
    shop->OnBuyBoosterClick(1);
    EXPECT_EQ(Utils::GetBoosterNumber(1), 2 + 3);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    EXPECT_EQ(changedIds, (std::vector<int>{1}));
    world.Step();
    EXPECT_EQ(toast->messageText->text, "Succesful");

    // The balance is now 0, so the same click buys nothing, moves to tab 1 and queues a message.
    shop->OnBuyBoosterClick(1);
    EXPECT_EQ(Utils::GetBoosterNumber(1), 5);
    EXPECT_EQ(shop->tabs->currentTab, 1);
    EXPECT_TRUE(shop->tabs->tabContents[1]->activeSelf());
    EXPECT_FALSE(shop->tabs->tabContents[0]->activeSelf());
    // The message is looked for at the back of the queue because the toast for the first purchase
    // is still on display.
    EXPECT_EQ(toast->queue.back().message, "Not enough rubies, please buy more.");
}

TEST_F(Shop, PausesWhileOpenAndTheCloseControlResumes) {
    ShopDialog* shop = OpenShop(0);
    EXPECT_TRUE(ads->bannerVisible);
    EXPECT_FALSE(ads->bigBannerVisible);
    RunSeconds(0.6);
    EXPECT_TRUE(GameState::pauseGame);
    // The close control is played by these two calls in this order, as in the pause dialog's
    // tests.
    shop->CloseDialog();
    shop->Close();
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_FALSE(ads->bannerVisible);
}

TEST_F(Shop, PackSizesByBoosterId) {
    // Five packs at 10 rubies use up exactly 50, so a final balance of 0 shows that every id was
    // sold and at the same price.
    CurrencyController::SetBalance(50);
    ShopDialog* shop = OpenShop(0);
    for (int id = 0; id < 5; ++id) shop->OnBuyBoosterClick(id);
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(Utils::GetBoosterNumber(id), 2 + ShopDialog::BOOSTER_NUMBERS[id]);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
}

// The level scene's pieces the offer talks to: the driver and the level's video button.
class ContinueOffer : public ShellTest {
  protected:
    // The base set-up runs first because the world comes from it. The stored flag is removed so
    // that no test begins with a continue already pending, and the last step lets the new
    // components start, which is when the button attaches itself to the current rewarded ad.
    void SetUp() override {
        ShellTest::SetUp();
        world.services().prefs->DeleteKey("videoclick");
        engine::Object& level = world.CreateObject("level");
        main = &level.AddComponent<MainController>();
        MainController::instance = main;
        engine::Object& b = world.CreateObject("video button");
        b.AddComponent<engine::Button>();
        button = &b.AddComponent<RewardedButton>();
        // The outcome is read from the trace: "backward" marks a continued level and "complete" an
        // ended one.
        PlayTrace::SetSink([this](const nlohmann::ordered_json& line) {
            if (line["event"] == "backward") ++backwards;
            if (line["event"] == "complete") ++completes;
        });
        world.Step();
    }
    // The sink captures this fixture and is set through a static call, so it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { PlayTrace::SetSink({}); }
    // Returns with the game already paused, so a later check that the pause is cleared proves a
    // real change.
    VideoBack* OpenOffer() {
        auto* offer = Open<VideoBack>(DialogType::PromoteQuit);
        RunSeconds(0.6);
        EXPECT_TRUE(GameState::pauseGame);
        return offer;
    }
    int Backwards() const { return backwards; }
    // A missing key reads as 0, the same as no continue pending.
    int VideoClick() { return world.services().prefs->GetInt("videoclick").value_or(0); }

    MainController* main = nullptr;
    RewardedButton* button = nullptr;
    int backwards = 0, completes = 0;  // trace events seen
};

// The two balances sit on either side of the price of 6 rubies: 6 pays and leaves 0, while 5 is
// left untouched and leads to the shop.
struct RubyCase {
    int balance;
    bool continues;
};

TEST_F(ContinueOffer, RubiesContinueWhenThereAreSixElseTheShopOpensOnTabOne) {
    for (const RubyCase c : {RubyCase{6, true}, RubyCase{5, false}}) {
        SCOPED_TRACE(c.balance);
        CurrencyController::SetBalance(c.balance);
        // Both cases share one world, so the count is compared with its value at the start of the
        // round.
        const int before = Backwards();
        VideoBack* offer = OpenOffer();
        offer->RubiesClick();
        if (c.continues) {
            EXPECT_EQ(CurrencyController::GetBalance(), 0);
            EXPECT_FALSE(GameState::pauseGame);
            EXPECT_EQ(Backwards(), before + 1);
            RunSeconds(0.5);
            EXPECT_FALSE(controller->IsDialogShowing());
        } else {
            EXPECT_EQ(CurrencyController::GetBalance(), 5);
            EXPECT_EQ(Backwards(), before);
            EXPECT_TRUE(controller->IsDialogShowing(DialogType::Shop));
            auto* shop = dynamic_cast<ShopDialog*>(controller->current.get());
            world.Step();
            EXPECT_EQ(shop->tabs->currentTab, 1);
            EXPECT_TRUE(GameState::pauseGame) << "the chains stay still through the swap";
            // The shop was stacked over the offer, so closing it must bring back the same offer
            // object, still paused.
            shop->CloseDialog();
            shop->Close();
            RunSeconds(0.5);
            EXPECT_EQ(controller->current.get(), offer) << "back from the shop to the offer";
            EXPECT_TRUE(offer->IsShowing());
            EXPECT_TRUE(GameState::pauseGame);
        }
    }
}

TEST_F(ContinueOffer, VideoRewardContinuesOnceAndLaterVideosOnlyPay) {
    ads->rewardedLoaded = true;
    VideoBack* offer = OpenOffer();
    offer->WatchVideo();
    EXPECT_EQ(ads->rewardedShows, 1);
    // Watching marks the coming reward as a continue. The offer itself stays open until that
    // reward arrives.
    EXPECT_EQ(VideoClick(), VideoBack::VIDEO_CLICK_CONTINUE);
    RunSeconds(2.0);
    EXPECT_TRUE(offer->IsShowing()) << "the offer waits, paused, for the reward";
    EXPECT_TRUE(GameState::pauseGame);

    // The reward comes before the ad is closed. It pays the manager's 15 rubies, continues the
    // level and sets the flag back to 0.
    admob->HandleUserEarnedReward();
    admob->HandleRewardedAdClosed();
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 15) << "only the manager's rubies";
    EXPECT_EQ(Backwards(), 1);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(VideoClick(), 0);
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsDialogShowing());

    // The button listened to the ad that existed when it started; that ad is gone now.
    offer = OpenOffer();
    offer->WatchVideo();
    admob->HandleUserEarnedReward();
    admob->HandleRewardedAdClosed();
    // The second video adds just the manager's 15, giving 40. With the button no longer listening
    // nothing continues the level, so the offer stays until it is given up.
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 15 + 15);
    EXPECT_EQ(Backwards(), 1);
    EXPECT_TRUE(offer->IsShowing());
    EXPECT_TRUE(GameState::pauseGame);
    offer->DongOver();
    EXPECT_EQ(completes, 1);
}

// A continue video that did not load, then a video watched in the shop opened for rubies: its
// reward is the continue, and the offer waiting under the shop must not come back.
TEST_F(ContinueOffer, ContinueRewardInTheShopRemovesTheWaitingOffer) {
    CurrencyController::SetBalance(0);
    VideoBack* offer = OpenOffer();
    // No ad is loaded, so nothing is shown, yet the request for a continue stays recorded for the
    // next reward.
    offer->WatchVideo();
    EXPECT_EQ(ads->rewardedShows, 0);
    // With a balance of 0 the 6 rubies cannot be paid, so the shop opens over the offer.
    offer->RubiesClick();
    ASSERT_TRUE(controller->IsDialogShowing(DialogType::Shop));
    auto* shop = dynamic_cast<ShopDialog*>(controller->current.get());
    RunSeconds(0.6);

    ads->rewardedLoaded = true;
    // The video is started directly on the manager, with neither the offer nor the level button
    // involved.
    admob->ShowRewardedVideo();
    admob->HandleUserEarnedReward();
    admob->HandleRewardedAdClosed();
    EXPECT_EQ(Backwards(), 1);
    EXPECT_EQ(VideoClick(), 0);
    // The waiting offer is gone after one step, while the shop is still open, so closing the shop
    // has nothing to bring back.
    world.Step();
    EXPECT_FALSE(VideoBack::instance);
    shop->CloseDialog();
    shop->Close();
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(GameState::pauseGame);
    // Taking the offer away must not count as giving up, which would have ended the level.
    EXPECT_EQ(completes, 0);
}

TEST_F(ContinueOffer, VideoNotLoadedLeavesTheOfferOpen) {
    VideoBack* offer = OpenOffer();
    offer->WatchVideo();
    EXPECT_EQ(ads->rewardedShows, 0);
    RunSeconds(1.0);
    EXPECT_TRUE(offer->IsShowing());
    EXPECT_TRUE(GameState::pauseGame);
}

TEST_F(ContinueOffer, GivingUpEndsTheLevel) {
    VideoBack* offer = OpenOffer();
    // Giving up records the end of the level at once. The dialog itself needs its hiding time
    // before the instance is gone.
    offer->DongOver();
    EXPECT_EQ(completes, 1);
    RunSeconds(0.5);
    EXPECT_FALSE(VideoBack::instance);
}

// An abandoned continue video leaves the flag at 3; its reward may arrive with no offer open.
TEST_F(ContinueOffer, LateRewardWithNoOfferOpenStillContinues) {
    ads->rewardedLoaded = true;
    VideoBack* offer = OpenOffer();
    offer->WatchVideo();
    // Giving up closes the offer but leaves the continue request in place, which is why the late
    // reward still counts as one.
    offer->DongOver();
    RunSeconds(0.5);
    ASSERT_FALSE(VideoBack::instance);

    admob->HandleUserEarnedReward();
    EXPECT_EQ(Backwards(), 1);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(VideoClick(), 0);
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 15) << "no 6-ruby reward on the continue path";
}

TEST_F(ContinueOffer, LevelVideoWithoutAnOfferPaysSix) {
    ads->rewardedLoaded = true;
    // No continue was requested here, so the button adds its own 6 rubies to the manager's 15: 10
    // + 15 + 6 = 31.
    button->OnClick();
    EXPECT_EQ(ads->rewardedShows, 1);
    admob->HandleUserEarnedReward();
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 15 + 6);
}

TEST_F(Currency, FirstMapVideoIsWorthThirty) {
    ads->rewardedLoaded = true;
    engine::Object& b = world.CreateObject("map video");
    b.AddComponent<engine::Button>();
    auto& button = b.AddComponent<RewardedButtonmap>();
    world.Step();
    // The first video brings 30 rubies in all, and closing the ad ends the button's link to it.
    // The second brings only 15, so the total goes from 40 to 55.
    button.OnClick();
    admob->HandleUserEarnedReward();
    admob->HandleRewardedAdClosed();
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 30);
    button.OnClick();
    admob->HandleUserEarnedReward();
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + 30 + 15);
}

}  // namespace
