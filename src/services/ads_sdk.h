#pragma once
// The advertisement SDK as a platform provides it (the slot engine::Services::ads). A World whose
// slot is empty behaves as a provider that never loads anything: nothing is shown.
#include <string_view>

namespace engine {

class AdsSdk {
  public:
    /// The four ad objects the manager keeps.
    enum class Unit { Banner, BannerBig, Interstitial, Rewarded };

    /// What an SDK reports back, on the main thread (from Update). Every handler may be left
    /// as it is: an SDK that reports nothing needs none.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnAdFailedToLoad(Unit, std::string_view /*message*/) {}
        /// A banner was tapped and opened its page (interstitials and videos: they came up).
        virtual void OnAdOpened(Unit) {}
        virtual void OnAdClosed(Unit) {}
        virtual void OnAdFailedToShow(Unit) {}
        virtual void OnUserEarnedReward() {}
    };

    virtual ~AdsSdk() = default;
    virtual void Initialize() = 0;
    /// Starts loading a fresh ad for `unit` under the unit identifier `unitId`; the previous ad
    /// of that unit is dropped. Loading completes later (IsLoaded turns true) or never.
    virtual void Load(Unit unit, std::string_view unitId) = 0;
    virtual bool IsLoaded(Unit unit) const = 0;
    /// Banners: makes the view visible. Interstitial and rewarded: plays the ad full screen.
    virtual void Show(Unit unit) = 0;
    /// Banners only.
    virtual void Hide(Unit unit) = 0;
    /// Runs what is due at game time `now` and delivers its reports to the listener. The
    /// manager calls it once a frame, so every report arrives on the main thread.
    virtual void Update(double /*now*/) {}

    /// Where reports go (none: they are dropped). The listener must outlive its registration.
    void SetListener(Listener* listener) { listener_ = listener; }

  protected:
    Listener* listener() const { return listener_; }

  private:
    Listener* listener_ = nullptr;
};

}  // namespace engine
