#pragma once
// The continue offer, opened by the level driver when the fifth ball has fallen into the hole
// (static `instance` while it exists). The player pushes the chains back for rubies or a
// rewarded video, or gives up. It stays, with the game paused, until one of these answers: the
// back key does nothing here, the shop opened for rubies comes back to it, and while a video
// plays only the earned reward closes it (see RewardedButton).
#include "shell/yes_no_dialog.h"

namespace beadline {

class VideoBack : public YesNoDialog {
  public:
    /// Rubies a continue costs.
    static constexpr int CONTINUE_PRICE = 6;
    /// The platform integer that marks a rewarded video started from this offer.
    static constexpr const char* VIDEO_CLICK_KEY = "videoclick";
    static constexpr int VIDEO_CLICK_CONTINUE = 3;

    static engine::Ref<VideoBack> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void WatchVideo();
    void RubiesClick();
    /// Gives up: closes the offer and ends the level as lost.
    void DongOver();
    void ReplayClick();
    void CloseDialog();
    void OnToggleChanged();
    void MenuClick() {}
};

}  // namespace beadline
