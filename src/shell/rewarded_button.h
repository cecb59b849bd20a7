#pragma once
// The rewarded-video buttons: RewardedButton in the level scene, RewardedButtonmap on the map
// (each with a static `instance`). A click asks the advertisement manager for a video. When a
// button starts it listens to the reward of the rewarded ad the manager holds at that moment;
// the manager replaces that ad after each close or failed show, so a button hears only rewards
// of the ad that existed when it started.
#include "engine/component.h"
#include "engine/event.h"
#include "services/rewarded_ad.h"

namespace beadline {

class RewardedVideoButton : public engine::Component {
  public:
    static constexpr const char* ACTION_NAME = "rewarded_video";

    void Start() override;
    void OnDestroy() override;
    /// Asks for the rewarded video, then plays the button sound.
    void OnClick();

  protected:
    virtual void OnUserEarnedReward() = 0;

  private:
    engine::Ref<RewardedAd> ad_;
    engine::Event<>::Id rewardId_ = 0;
};

/// In the level scene: a reward after the continue offer's video continues the level, any
/// other reward is worth 6 rubies.
class RewardedButton : public RewardedVideoButton {
  public:
    static constexpr int REWARD_RUBIES = 6;
    static engine::Ref<RewardedButton> instance;

    void Awake() override { instance = this; }
    void OnDestroy() override;

  protected:
    void OnUserEarnedReward() override;
};

/// On the map: every reward it hears is worth 15 rubies.
class RewardedButtonmap : public RewardedVideoButton {
  public:
    static constexpr int REWARD_RUBIES = 15;
    static engine::Ref<RewardedButtonmap> instance;

    void Awake() override { instance = this; }
    void OnDestroy() override;

  protected:
    void OnUserEarnedReward() override;
};

}  // namespace beadline
