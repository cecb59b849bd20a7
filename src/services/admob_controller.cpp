/*
 * Passes show and load requests on to the SDK in the World's services and turns the SDK's reports
 * back into game events. Awake registers the listener before the first load, Update gives the SDK
 * the game time so it can deliver reports, and OnDestroy takes the listener away again. An earned
 * reward goes from the SDK through the current RewardedAd's event to onRubiesEarned.
 */
#include "services/admob_controller.h"

#include "core/play_trace.h"
#include "engine/log.h"
#include "engine/world.h"

// The ad unit identifiers are build settings; a build without them uses these.
#ifndef BEADLINE_AD_UNIT_BANNER
#define BEADLINE_AD_UNIT_BANNER "banner"
#endif
#ifndef BEADLINE_AD_UNIT_INTERSTITIAL
#define BEADLINE_AD_UNIT_INTERSTITIAL "interstitial"
#endif
#ifndef BEADLINE_AD_UNIT_REWARDED
#define BEADLINE_AD_UNIT_REWARDED "rewarded"
#endif

namespace beadline {

using Unit = engine::AdsSdk::Unit;

engine::Ref<AdmobController> AdmobController::instance;

// Looked up on each call, not kept; null when the slot is empty, so callers test the result.
engine::AdsSdk* AdmobController::Sdk() const {
    return world().services().ads.get();
}

namespace {

bool IsBanner(Unit unit) {
    return unit == Unit::Banner || unit == Unit::BannerBig;
}

// Every report of the SDK goes to the play trace, so a run can be followed ad by ad.
void TraceReport(std::string_view report, Unit unit) {
    // Indexed by the enum value, so the names must stay in the order of Unit.
    constexpr const char* UNITS[] = {"banner", "bannerBig", "interstitial", "rewarded"};
    PlayTrace::Emit("adReport", {{"report", report}, {"unit", UNITS[static_cast<int>(unit)]}});
}

}  // namespace

void AdmobController::Awake() {
    instance = this;
    // Registered before the requests below: a report raised with no listener set would be dropped.
    if (engine::AdsSdk* sdk = Sdk()) sdk->SetListener(this);
    // An identifier already set on the component wins. The default must be in place before the
    // request that passes it on.
    if (bannerUnitId.empty()) bannerUnitId = BEADLINE_AD_UNIT_BANNER;
    RequestBanner();
    RequestBannerBig();
    if (interstitial_Ad_ID.empty()) interstitial_Ad_ID = BEADLINE_AD_UNIT_INTERSTITIAL;
    if (rewardedAd_ID.empty()) rewardedAd_ID = BEADLINE_AD_UNIT_REWARDED;
    if (engine::AdsSdk* sdk = Sdk()) sdk->Initialize();
    RequestInterstitial();
    RequestRewardedVideo();
}

void AdmobController::Update() {
    if (engine::AdsSdk* sdk = Sdk()) sdk->Update(world().time());
}

void AdmobController::OnDestroy() {
    if (engine::AdsSdk* sdk = Sdk()) sdk->SetListener(nullptr);
    // A controller that has since taken over the reference keeps it.
    if (instance == this) instance = nullptr;
}

void AdmobController::OnAdFailedToLoad(Unit unit, std::string_view message) {
    TraceReport("failedToLoad", unit);
    if (IsBanner(unit))
        engine::Log().info("HandleFailedToReceiveAd event received with message: {}", message);
}

void AdmobController::OnAdOpened(Unit unit) {
    TraceReport("opened", unit);
    if (IsBanner(unit)) engine::Log().info("HandleAdOpened event received");
}

void AdmobController::OnAdClosed(Unit unit) {
    TraceReport("closed", unit);
    if (IsBanner(unit)) engine::Log().info("HandleAdClosed event received");
    // An interstitial needs nothing here, since ShowInterstitial has already asked for its
    // successor.
    if (unit == Unit::Rewarded) HandleRewardedAdClosed();
}

void AdmobController::OnUserEarnedReward() {
    TraceReport("earned", Unit::Rewarded);
    HandleUserEarnedReward();
}

void AdmobController::OnAdFailedToShow(Unit unit) {
    TraceReport("failedToShow", unit);
    if (unit == Unit::Rewarded) HandleRewardedAdFailedToShow();
}

void AdmobController::RequestBanner() {
    if (engine::AdsSdk* sdk = Sdk()) {
        sdk->Load(Unit::Banner, bannerUnitId);
        sdk->Hide(Unit::Banner);  // stays hidden until a dialog asks for it
    }
    // Records that the banner was requested, not that it loaded; it is set without an SDK too, so
    // ShowBanner tests both.
    bannerView = true;
}

void AdmobController::RequestBannerBig() {
    if (engine::AdsSdk* sdk = Sdk()) {
        sdk->Load(Unit::BannerBig, bannerUnitId);
        sdk->Hide(Unit::BannerBig);
    }
    bannerBig = true;
}

void AdmobController::RequestInterstitial() {
    if (engine::AdsSdk* sdk = Sdk()) sdk->Load(Unit::Interstitial, interstitial_Ad_ID);
    interstitial_Ad = true;
}

void AdmobController::RequestRewardedVideo() {
    rewardedAd = std::make_unique<RewardedAd>();
    // The subscription belongs to one ad object, so each fresh ad needs its own. One earned event
    // raises onRubiesEarned with 15.
    rewardedAd->OnUserEarnedReward.Add(*this, [this] { onRubiesEarned.Invoke(REWARD_RUBIES); });
    if (engine::AdsSdk* sdk = Sdk()) sdk->Load(Unit::Rewarded, rewardedAd_ID);
}

void AdmobController::ShowBanner() {
    if (engine::AdsSdk* sdk = Sdk(); sdk && bannerView) sdk->Show(Unit::Banner);
}
void AdmobController::HideBanner() {
    if (engine::AdsSdk* sdk = Sdk(); sdk && bannerView) sdk->Hide(Unit::Banner);
}
void AdmobController::ShowBannerBig() {
    if (engine::AdsSdk* sdk = Sdk(); sdk && bannerBig) sdk->Show(Unit::BannerBig);
}
void AdmobController::HideBannerBig() {
    if (engine::AdsSdk* sdk = Sdk(); sdk && bannerBig) sdk->Hide(Unit::BannerBig);
}

void AdmobController::ShowInterstitial() {
    engine::AdsSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsLoaded(Unit::Interstitial)) return;
    sdk->Show(Unit::Interstitial);
    // The ad just shown is used up, so the next one starts loading while it plays.
    RequestInterstitial();
}

void AdmobController::ShowRewardedVideo() {
    engine::AdsSdk* sdk = Sdk();
    if (sdk == nullptr || !sdk->IsLoaded(Unit::Rewarded)) {
        engine::Log().info("Reward based video ad is not ready yet");
        return;
    }
    // No new request here: the current rewardedAd must stay in place to receive the reports of
    // this showing. Its replacement comes with the closed or failed-to-show report.
    sdk->Show(Unit::Rewarded);
}

void AdmobController::HandleUserEarnedReward() {
    // Relies on rewardedAd being set, which Awake does before the first Update can deliver a
    // report.
    rewardedAd->OnUserEarnedReward.Invoke();
}

// The closed ad is kept alive until its subscribers have heard the event, then replaced.
void AdmobController::HandleRewardedAdClosed() {
    // The move leaves rewardedAd null only until the request below fills it. Replacing before the
    // event means a handler that subscribes or shows again already reaches the fresh ad.
    std::unique_ptr<RewardedAd> closed = std::move(rewardedAd);
    RequestRewardedVideo();
    closed->OnAdClosed.Invoke();
}

void AdmobController::HandleRewardedAdFailedToShow() {
    std::unique_ptr<RewardedAd> failed = std::move(rewardedAd);
    RequestRewardedVideo();
    failed->OnAdFailedToShow.Invoke();
}

}  // namespace beadline
