#pragma once
// What the game's own advertisement provider (services/house_ads.h) puts on the screen, as
// interface objects over everything else:
//   - the standard banner: the whole width at the bottom, 50 points tall;
//   - the large banner: 320 × 100 points in the centre;
//   - an interstitial: a full-screen house ad whose close button appears after a countdown;
//   - a rewarded video: a full-screen panel that plays with a progress bar and can be closed at
//     any time (early, it earns nothing).
// A point is 1.5 canvas units: the 540-unit-wide canvas is a 360-point-wide phone.
// While a full-screen ad is up the chains stand still, as the game stands still on a phone
// while an ad plays over it. The ads promote the game itself with its own pictures.
#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {
class HouseAds;
}

namespace content {

struct HouseAdCreative;

/// Drawn over the toast and the screen fader.
inline constexpr int HOUSE_AD_LAYER = 300;
/// Canvas units per point of the ads' sizes.
inline constexpr float AD_UNITS_PER_POINT = 1.5f;

class HouseAdScreen final : public engine::Component {
  public:
    /// Builds the views when the World's advertisement provider is the house one; otherwise
    /// the component does nothing.
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    beadline::HouseAds* Ads() const;
    void Build(engine::Object& root);
    void ShowFullScreen();
    void Fill(const HouseAdCreative& c);

    engine::Ref<engine::Object> banner_, bannerBig_, full_;
    engine::Ref<engine::Object> videoParts_, countdown_, close_;
    engine::Ref<engine::Text> bannerText_, bannerBigText_, bannerBigLine_, title_, lines_[2], cta_,
        status_;
    engine::Ref<engine::Image> hero_, progress_, bannerBigArt_;
    std::array<engine::Ref<engine::Image>, 5> icons_;
    std::array<engine::Ref<engine::RectTransform>, 7> rolling_;
    engine::Ref<engine::Text> countdownText_;
    bool fullShown_ = false;
    bool pausedByAd_ = false;
};

}  // namespace content
