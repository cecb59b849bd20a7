#pragma once
// The advertisement manager on the persistent services object: the standard banner (bottom),
// the large 320x100 banner (centre), the interstitial and the rewarded video. Every ad is
// created once at start-up; interstitials are replaced right after they are shown, rewarded ads
// after they close or fail to show. With no SDK in the World's services, or an ad that has not
// loaded, the show operations do nothing (the rewarded path logs that it is not ready).
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "services/ads_sdk.h"
#include "services/rewarded_ad.h"

namespace beadline {

class AdmobController : public engine::Component, private engine::AdsSdk::Listener {
  public:
    /// Rubies the manager pays for every earned reward.
    static constexpr int REWARD_RUBIES = 15;
    /// Raised with REWARD_RUBIES for every earned reward; the ruby balance subscribes.
    engine::Event<int> onRubiesEarned;

    static engine::Ref<AdmobController> instance;

    // Ad unit identifiers: build settings (BEADLINE_AD_UNIT_*); the house provider takes any.
    std::string bannerUnitId;
    std::string interstitial_Ad_ID;
    std::string rewardedAd_ID;

    bool bannerView = false;  // the standard banner was created
    bool bannerBig = false;   // the large banner was created
    bool interstitial_Ad = false;
    std::unique_ptr<RewardedAd> rewardedAd;

    void Awake() override;
    /// Lets the SDK deliver its reports of this frame.
    void Update() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowBannerBig();
    void HideBannerBig();
    void ShowInterstitial();
    void ShowRewardedVideo();

    void RequestBanner();
    void RequestBannerBig();
    void RequestInterstitial();
    void RequestRewardedVideo();

    /// The provider reports on the current rewarded ad through these (main thread).
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow();

  private:
    engine::AdsSdk* Sdk() const;

    // The SDK's reports.
    void OnAdFailedToLoad(engine::AdsSdk::Unit unit, std::string_view message) override;
    void OnAdOpened(engine::AdsSdk::Unit unit) override;
    void OnAdClosed(engine::AdsSdk::Unit unit) override;
    void OnAdFailedToShow(engine::AdsSdk::Unit unit) override;
    void OnUserEarnedReward() override;
};

}  // namespace beadline
