// The game's own advertisement provider as an SDK: loading in game time, each ad used once, the
// four fill settings, the reports a manager hears and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/house_ads.h"

using namespace beadline;
using Unit = engine::AdsSdk::Unit;

namespace {

constexpr Unit ALL_UNITS[] = {Unit::Banner, Unit::BannerBig, Unit::Interstitial, Unit::Rewarded};

// Every report as one word, in order.
class Recorder final : public engine::AdsSdk::Listener {
  public:
    std::vector<std::string> heard;
    void OnAdFailedToLoad(Unit u, std::string_view message) override {
        heard.push_back("failedToLoad:" + Name(u) + ":" + std::string(message));
    }
    void OnAdOpened(Unit u) override { heard.push_back("opened:" + Name(u)); }
    void OnAdClosed(Unit u) override { heard.push_back("closed:" + Name(u)); }
    void OnAdFailedToShow(Unit u) override { heard.push_back("failedToShow:" + Name(u)); }
    void OnUserEarnedReward() override { heard.push_back("earned"); }
    // The enumerator's number picks the word, so Unit must count from 0 in the order banner, big,
    // interstitial, rewarded; a further unit would read past the array.
    static std::string Name(Unit u) {
        const char* names[] = {"banner", "big", "interstitial", "rewarded"};
        return names[static_cast<int>(u)];
    }
};

class HouseAdsTest : public ::testing::Test {
  protected:
    // Builds a new provider on each call but leaves `now` and the recorder as they are, so a test
    // that starts more than once resets both itself. The listener is set before the loads, so that
    // early failures are heard too.
    void Start(AdsFill fill) {
        ads = std::make_unique<HouseAds>(fill);
        ads->SetListener(&recorder);
        ads->Initialize();
        for (Unit u : ALL_UNITS) ads->Load(u, "unit");
        Advance(0.0);
    }
    // Frames of 1/60 s up to `seconds` later, as the manager's Update runs them.
    void Advance(double seconds) {
        // Update runs at the starting time and then at each frame up to the end: Advance(0.1) from
        // 0 updates at 0, 1/60 and so on to 6/60, seven times. The tiny slack keeps that last
        // frame when the added fractions drift just above 0.1.
        const double end = now + seconds;
        do {
            ads->Update(now);
            now += 1.0 / 60.0;
        } while (now <= end + 1e-9);
        // The loop leaves `now` one frame too far. Putting it back makes successive calls add up,
        // and the next call updates once more at this same time.
        now = end;
    }
    std::unique_ptr<HouseAds> ads;
    Recorder recorder;
    double now = 0.0;
};

TEST(AdsFillSetting, NamesReadBackAndAnythingElseIsRefused) {
    for (AdsFill fill : {AdsFill::Fill, AdsFill::NoFill, AdsFill::FailShow, AdsFill::Instant})
        EXPECT_EQ(ParseAdsFill(AdsFillName(fill)), fill);
    // Near misses: empty text, a capital, a hyphen, a trailing space and extra letters. The whole
    // text has to match, not just its beginning.
    for (const char* bad : {"", "Fill", "no-fill", "fill ", "instantly"})
        EXPECT_FALSE(ParseAdsFill(bad).has_value()) << bad;
}

// What each setting does to the same life of a rewarded video: asked for at start, looked at
// before and after the load delay, then shown and watched to the end.
TEST_F(HouseAdsTest, EachFillSettingLoadsShowsAndReportsAsItSays) {
    struct Case {
        AdsFill fill;
        bool loadedAtOnce, loadedAfterDelay, plays;
        std::vector<std::string> heardBeforeShow, heardAfterShow;
    };
    const std::vector<std::string> noFill = {
        "failedToLoad:banner:No fill", "failedToLoad:big:No fill",
        "failedToLoad:interstitial:No fill", "failedToLoad:rewarded:No fill"};
    const Case cases[] = {
        {AdsFill::Fill, false, true, true, {}, {"opened:rewarded", "earned", "closed:rewarded"}},
        {AdsFill::NoFill, false, false, false, noFill, {}},
        {AdsFill::FailShow, false, true, false, {}, {"failedToShow:rewarded"}},
        {AdsFill::Instant, true, true, true, {}, {"opened:rewarded", "earned", "closed:rewarded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdsFillName(c.fill)));
        recorder.heard.clear();
        now = 0.0;
        Start(c.fill);
        EXPECT_EQ(ads->IsLoaded(Unit::Rewarded), c.loadedAtOnce);
        Advance(HouseAds::LOAD_SECONDS * 0.5);
        EXPECT_EQ(ads->IsLoaded(Unit::Rewarded), c.loadedAtOnce);
        Advance(HouseAds::LOAD_SECONDS);
        for (Unit u : ALL_UNITS) EXPECT_EQ(ads->IsLoaded(u), c.loadedAfterDelay);
        // A load that succeeds sends no report, so this list is empty for all settings but NoFill.
        EXPECT_EQ(recorder.heard, c.heardBeforeShow);

        recorder.heard.clear();
        // With NoFill there is no ad to show and the call passes without a report; FailShow has
        // one loaded and reports the failure.
        ads->Show(Unit::Rewarded);
        Advance(HouseAds::VIDEO_SECONDS + 0.1);
        EXPECT_EQ(ads->fullScreen().has_value(), c.plays);
        ads->Close();
        Advance(0.1);
        EXPECT_EQ(recorder.heard, c.heardAfterShow);
        EXPECT_FALSE(ads->fullScreen().has_value());
        EXPECT_FALSE(ads->IsLoaded(Unit::Rewarded)) << "an ad is used once";
    }
}

TEST_F(HouseAdsTest, AVideoClosedEarlyEarnsNothingAndOneWatchedOutEarnsBeforeItCloses) {
    Start(AdsFill::Instant);
    ads->Show(Unit::Rewarded);
    Advance(HouseAds::VIDEO_SECONDS - 0.5);
    EXPECT_TRUE(ads->CanClose()) << "a video can be closed at any time";
    EXPECT_LT(ads->VideoProgress(), 1.0f);
    ads->Close();
    // A whole video length passes after the close, so a reward still counting down would be heard
    // here.
    Advance(HouseAds::VIDEO_SECONDS);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"opened:rewarded", "closed:rewarded"}));

    recorder.heard.clear();
    // The first ad is used up, so another must be loaded. Under Instant it can be shown straight
    // away, with no Update in between.
    ads->Load(Unit::Rewarded, "unit");
    ads->Show(Unit::Rewarded);
    Advance(HouseAds::VIDEO_SECONDS);
    EXPECT_FLOAT_EQ(ads->VideoProgress(), 1.0f);
    ASSERT_TRUE(ads->fullScreen().has_value()) << "the video waits for the player to close it";
    EXPECT_TRUE(ads->fullScreen()->earned);
    Advance(3.0);
    ads->Close();
    Advance(0.1);
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"opened:rewarded", "earned", "closed:rewarded"}));
}

TEST_F(HouseAdsTest, AnInterstitialClosesOnlyAfterItsCountdownAndASecondShowFindsNothing) {
    Start(AdsFill::Instant);
    ads->Show(Unit::Interstitial);
    ads->Show(Unit::Interstitial);  // the same frame, before a fresh one was asked for
    // Half a second of countdown is left, so the first Close is ignored. The 0.6 s after it ends
    // 0.1 s beyond the countdown, and the second Close works.
    Advance(HouseAds::INTERSTITIAL_CLOSE_AFTER - 0.5);
    EXPECT_GT(ads->CloseCountdown(), 0.0);
    ads->Close();
    EXPECT_TRUE(ads->fullScreen().has_value()) << "no close button yet";
    Advance(0.6);
    EXPECT_TRUE(ads->CanClose());
    ads->Close();
    Advance(0.1);
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"opened:interstitial", "closed:interstitial"}));
}

TEST_F(HouseAdsTest, ABannerShowsOnlyOnceLoadedAndShownAndAFullScreenAdOverAnotherFails) {
    Start(AdsFill::Fill);
    ads->Show(Unit::Banner);
    EXPECT_FALSE(ads->BannerVisible(Unit::Banner)) << "not loaded yet";
    Advance(HouseAds::LOAD_SECONDS + 0.1);
    EXPECT_TRUE(ads->BannerVisible(Unit::Banner)) << "shown while loading: it appears on load";
    EXPECT_FALSE(ads->BannerVisible(Unit::BannerBig));
    // A tap on a visible banner is reported as opened and then closed; the tap after Hide adds
    // nothing to the list.
    ads->ClickBanner(Unit::Banner);
    ads->Hide(Unit::Banner);
    EXPECT_FALSE(ads->BannerVisible(Unit::Banner));
    ads->ClickBanner(Unit::Banner);  // hidden: nothing to tap

    ads->Show(Unit::Rewarded);
    // This ad is loaded too, but the video already holds the screen, so it is reported as
    // failedToShow and the video stays.
    ads->Show(Unit::Interstitial);
    Advance(0.1);
    EXPECT_EQ(ads->fullScreen()->unit, Unit::Rewarded);
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"opened:banner", "closed:banner", "opened:rewarded",
                                        "failedToShow:interstitial"}));
}

}  // namespace
