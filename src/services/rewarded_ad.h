#pragma once
// One rewarded-video ad object. The manager replaces it with a fresh one after each close or
// failed show; whoever subscribed to an ad hears only that ad's events. The provider raises the
// events on the main thread (the manager forwards the SDK's callbacks to its current ad).
#include "engine/event.h"
#include "engine/handle.h"

namespace beadline {

class RewardedAd final : public engine::Handled {
  public:
    engine::Event<> OnUserEarnedReward;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdFailedToShow;
};

}  // namespace beadline
