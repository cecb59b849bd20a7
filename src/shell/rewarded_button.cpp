/*
 * Turns the reward of a watched video into rubies or into a continued level. The shared base wires
 * the click and subscribes to the current ad, and the reward event reaches the subclass through
 * the virtual OnUserEarnedReward. In the level scene a stored flag decides between the two
 * outcomes; on the map the reward is credited directly.
 */
#include "shell/rewarded_button.h"

#include "core/game_state.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/currency_controller.h"
#include "shell/dialog.h"
#include "shell/video_back.h"

namespace beadline {

engine::Ref<RewardedButton> RewardedButton::instance;
engine::Ref<RewardedButtonmap> RewardedButtonmap::instance;

void RewardedVideoButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, [this] { OnClick(); });
    AdmobController* ads = AdmobController::instance.get();
    // Without a manager or an ad the button still takes clicks but hears no reward.
    if (ads == nullptr || !ads->rewardedAd) return;
    ad_ = ads->rewardedAd.get();
    rewardId_ = ads->rewardedAd->OnUserEarnedReward.Add(*this, [this] { OnUserEarnedReward(); });
}

void RewardedVideoButton::OnDestroy() {
    // Uses the ad remembered at start, since the manager may hold a different one by now. ad_
    // stays null if none was found.
    if (RewardedAd* ad = ad_.get()) ad->OnUserEarnedReward.Remove(rewardId_);
}

void RewardedVideoButton::OnClick() {
    if (AdmobController* ads = AdmobController::instance.get()) ads->ShowRewardedVideo();
    PlayButtonSound();
}

void RewardedButton::OnDestroy() {
    RewardedVideoButton::OnDestroy();
    // Clears the static only while it still points here, so a successor that has already
    // registered is kept.
    if (instance == this) instance = nullptr;
}

void RewardedButton::OnUserEarnedReward() {
    engine::PreferenceBackend& prefs = *world().services().prefs;
    // A missing flag counts as 0, which means a plain ruby reward.
    if (prefs.GetInt(VideoBack::VIDEO_CLICK_KEY).value_or(0) != VideoBack::VIDEO_CLICK_CONTINUE) {
        CurrencyController::CreditBalance(REWARD_RUBIES);
        return;
    }
    // A continue video abandoned earlier leaves the flag set, so this reward may come with no
    // offer open, or with the offer waiting under the shop: that one must not come back.
    if (VideoBack* offer = VideoBack::instance.get()) {
        // A showing offer gets the normal close, an inactive one is closed directly, and one in
        // neither state is left as it is.
        if (offer->IsShowing())
            offer->Close();
        else if (!offer->object().activeSelf())
            offer->DoClose();
    }
    GameState::pauseGame = false;
    VideoBack::onContinuePaid.Invoke();
    // Cleared after the listeners have run, so they still see the continue flag; the next reward
    // then pays rubies again.
    prefs.SetInt(VideoBack::VIDEO_CLICK_KEY, 0);
}

void RewardedButtonmap::OnDestroy() {
    RewardedVideoButton::OnDestroy();
    if (instance == this) instance = nullptr;
}

void RewardedButtonmap::OnUserEarnedReward() {
    CurrencyController::CreditBalance(REWARD_RUBIES);
}

}  // namespace beadline
