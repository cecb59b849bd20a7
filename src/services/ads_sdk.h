#pragma once
// The advertisement SDK as a platform provides it (the slot engine::Services::ads). A World whose
// slot is empty behaves as a provider that never loads anything: nothing is shown.
#include <string_view>

namespace engine {

class AdsSdk {
  public:
    /// The four ad objects the manager keeps.
    enum class Unit { Banner, BannerBig, Interstitial, Rewarded };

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
};

}  // namespace engine
