/*
 * Draws the game's own ads over the running scene: a bottom banner, a large centred banner and one
 * full-screen panel shared by interstitials and rewarded videos. The whole tree is built once in
 * Awake and kept hidden, and LateUpdate then polls the ad service and shows, fills or hides the
 * parts to match. The service owns the state, such as which ad is up, its elapsed time and whether
 * it may close; presses here only call back into it. While a full-screen ad is up, the screen also
 * holds the global pause flag and captures the back key, and gives both up on the first LateUpdate
 * after the ad is gone.
 */
#include "content/house_ad_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art.h"
#include "content/ui_kit.h"
#include "core/game_state.h"
#include "engine/world.h"
#include "services/house_ads.h"
#include "shell/dialog_controller.h"

namespace content {

using beadline::HouseAds;
using engine::Object;
using engine::Vec2;
using Unit = engine::AdsSdk::Unit;

// One house ad: its picture, its words and the pictures of its row.
struct HouseAdCreative {
    // The backdrop is only a suffix: Fill puts "backdrop_" before it to get the picture's name.
    // Both banners show bannerLine, but only the large one shows bannerTitle. The views point at
    // text they don't own, so that text must outlive the table; string literals do.
    std::string_view backdrop, title, line1, line2, cta, bannerTitle, bannerLine;
    // The first icon doubles as the large banner's picture.
    std::array<std::string_view, 5> icons;
};

namespace {

constexpr std::array<HouseAdCreative, 3> CREATIVES = {{
    {"lagoon",
     "Beadline",
     "Chains of balls roll to the hole.",
     "Match three and clear the map!",
     "Play now",
     "Beadline",
     "Clear every level!",
     {"ball_1", "ball_2", "ball_3", "ball_4", "ball_5"}},
    {"candy", "Boosters in the shop", "Bomb Rain, Rainbow, Rewind...", "Ten rubies a pack.",
     "Open the shop", "Boosters in the shop", "Bombs, rainbows, more", art::BOOSTER_ICONS},
    {"night",
     "Special balls",
     "Bombs, lightning and fire balls",
     "blast whole chains apart.",
     "Keep playing",
     "Special balls",
     "Blast the chains apart",
     {"ball_bomb", "ball_thunder", "ball_fire", "ball_laser", "ball_multicolor"}},
}};

// The remainder wraps an index past the end, so 4 gives entry 1, and entries can be added without
// touching the callers. A negative index becomes a large unsigned number and still lands inside
// the table.
const HouseAdCreative& CreativeOf(int index) {
    return CREATIVES[static_cast<std::size_t>(index) % CREATIVES.size()];
}

constexpr engine::Color AD_BACK{0.09f, 0.05f, 0.18f, 1.0f};
constexpr engine::Color BANNER_BACK{0.18f, 0.1f, 0.32f, 1.0f};
constexpr Vec2 CENTER{0.5f, 0.5f};

// The small "Ad" badge every ad wears in a corner.
void AdBadge(engine::Transform& parent, Vec2 offset, float height) {
    // Anchored to the parent's top left corner, with everything scaled from the height: 30 gives a
    // badge 48 wide with text of size 21.
    Object& badge = UiRect(parent, "ad badge", {0.0f, 1.0f}, offset, {height * 1.6f, height});
    AddImage(badge, art::BUTTON, GOLD);
    AddText(UiFill(badge.transform(), "text"), "Ad", height * 0.7f, INK);
}

// LateUpdate comes through here each frame, so SetActive is called only when the state really
// changes.
void SetShown(Object& o, bool on) {
    if (o.activeSelf() != on) o.SetActive(on);
}

// A blocker that catches every press, so nothing under the ad hears it.
engine::Button& Catcher(Object& o) {
    return o.AddComponent<engine::Button>();
}

}  // namespace

// Gives null when there is no ad service or when it is of another kind, so callers must check.
// ShowFullScreen skips the check because LateUpdate has already made it.
HouseAds* HouseAdScreen::Ads() const {
    return dynamic_cast<HouseAds*>(world().services().ads.get());
}

void HouseAdScreen::Awake() {
    // With no house ads nothing is built and full_ is not set here, which is what LateUpdate and
    // OnDestroy test before they act.
    if (Ads() == nullptr) return;
    Object& root = world().CreateObject("house ads", &transform());
    auto& rt = root.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the root as large as its parent.
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    rt.sortingOrder = HOUSE_AD_LAYER;
    Build(root);
}

void HouseAdScreen::Build(Object& root) {
    engine::Transform& top = root.transform();
    // Converts ad sizes given in points to canvas units. Only the outer banner sizes use it; the
    // offsets and text sizes inside are already in canvas units.
    const float u = AD_UNITS_PER_POINT;

    // The standard banner: the screen's width, 50 points, along the bottom edge.
    Object& banner = world().CreateObject("banner", &top);
    engine::RectTransform& brt = banner.AddComponent<engine::RectTransform>();
    brt.anchorMin = {0.0f, 0.0f};
    brt.anchorMax = {1.0f, 0.0f};
    brt.pivot = {0.5f, 0.0f};
    // The width comes from the anchors, so the delta adds none; the pivot at the bottom makes the
    // height grow upward from the screen's edge.
    brt.sizeDelta = {0.0f, 50.0f * u};
    AddImage(banner, "", BANNER_BACK);
    // The service is looked up at the moment of the press instead of being held by the handler.
    Catcher(banner).onClick.Add(*this, [this] {
        if (HouseAds* ads = Ads()) ads->ClickBanner(Unit::Banner);
    });
    for (int i = 0; i < 3; ++i)
        AddImage(UiRect(banner.transform(), "ball", {0.0f, 0.5f},
                        {38.0f + 34.0f * static_cast<float>(i), 0.0f}, {40.0f, 40.0f}),
                 "ball_" + std::to_string(i + 1));
    bannerText_ =
        &AddText(UiRect(banner.transform(), "text", CENTER, {12.0f, 0.0f}, {290.0f, 60.0f}), "",
                 21.0f, CREAM);
    engine::Object& chip =
        UiRect(banner.transform(), "play", {1.0f, 0.5f}, {-62.0f, 0.0f}, {104.0f, 50.0f});
    AddImage(chip, art::BUTTON);
    AddText(UiFill(chip.transform(), "label"), "Play", 24.0f, CREAM);
    AdBadge(banner.transform(), {16.0f, -10.0f}, 18.0f);
    banner_ = &banner;

    // The large banner: 320 x 100 points in the centre, framed in gold.
    Object& big = UiRect(top, "banner big", CENTER, {0.0f, 0.0f}, {320.0f * u, 100.0f * u});
    AddImage(big, "", GOLD);
    Catcher(big).onClick.Add(*this, [this] {
        if (HouseAds* ads = Ads()) ads->ClickBanner(Unit::BannerBig);
    });
    // The inset of 3 leaves a rim of the gold parent showing, which is the frame.
    Object& bigInside = UiFill(big.transform(), "inside", 3.0f);
    AddImage(bigInside, "", BANNER_BACK);
    bannerBigArt_ = &AddImage(
        UiRect(bigInside.transform(), "art", {0.0f, 0.5f}, {70.0f, 0.0f}, {110.0f, 110.0f}), "");
    bannerBigText_ =
        &AddText(UiRect(bigInside.transform(), "title", CENTER, {62.0f, 24.0f}, {320.0f, 44.0f}),
                 "", 26.0f, GOLD);
    bannerBigLine_ =
        &AddText(UiRect(bigInside.transform(), "line", CENTER, {62.0f, -24.0f}, {320.0f, 40.0f}),
                 "", 20.0f, CREAM);
    AdBadge(bigInside.transform(), {16.0f, -10.0f}, 18.0f);
    bannerBig_ = &big;

    // The full-screen ads share one panel: a picture, words, a row of pictures and the call.
    Object& full = UiFill(top, "full screen");
    AddImage(full, "", AD_BACK);
    Catcher(full);
    engine::Transform& ft = full.transform();
    title_ =
        &AddText(UiRect(ft, "title", {0.5f, 0.9f}, {0.0f, 0.0f}, {500.0f, 70.0f}), "", 46.0f, GOLD);
    Object& hero = UiRect(ft, "hero", {0.5f, 0.63f}, {0.0f, 0.0f}, {480.0f, 360.0f});
    hero_ = &AddImage(hero, "");
    for (std::size_t i = 0; i < rolling_.size(); ++i) {
        // This position is only a placeholder: ShowFullScreen sets it anew on each frame the ad is
        // up.
        Object& ball = UiRect(hero.transform(), "rolling", CENTER, {0.0f, -120.0f}, {64.0f, 64.0f});
        AddImage(ball, art::BallSprite(static_cast<int>(i % 6)));
        rolling_[i] = ball.GetComponent<engine::RectTransform>();
    }
    // Subtracting 2 centres a row of five: the offsets run -184, -92, 0, 92, 184. Another number
    // of icons needs another middle value here.
    for (std::size_t i = 0; i < icons_.size(); ++i)
        icons_[i] =
            &AddImage(UiRect(ft, "icon", {0.5f, 0.385f},
                             {(static_cast<float>(i) - 2.0f) * 92.0f, 0.0f}, {76.0f, 76.0f}),
                      "");
    for (int i = 0; i < 2; ++i)
        lines_[i] = &AddText(UiRect(ft, "line", {0.5f, 0.295f},
                                    {0.0f, -40.0f * static_cast<float>(i)}, {500.0f, 40.0f}),
                             "", 28.0f, CREAM);
    Object& cta = UiRect(ft, "call", {0.5f, 0.165f}, {0.0f, 0.0f}, {330.0f, 90.0f});
    AddImage(cta, art::BUTTON);
    cta_ = &AddText(UiFill(cta.transform(), "label"), "", 34.0f, CREAM);
    AdBadge(ft, {44.0f, -34.0f}, 30.0f);

    // Interstitial: a countdown where the close button will be.
    Object& countdown = UiRect(ft, "countdown", {1.0f, 1.0f}, {-50.0f, -50.0f}, {60.0f, 60.0f});
    AddImage(countdown, art::DISC, {1.0f, 1.0f, 1.0f, 0.25f});
    countdownText_ = &AddText(UiFill(countdown.transform(), "text"), "", 30.0f, CREAM);
    countdown_ = &countdown;

    // Rewarded video: how far it has played, and what it will earn.
    Object& video = UiFill(ft, "video");
    Object& bar =
        UiRect(video.transform(), "progress", {0.5f, 0.045f}, {0.0f, 0.0f}, {470.0f, 26.0f});
    AddImage(bar, art::BAR_BACK);
    engine::Image& fill = AddImage(UiFill(bar.transform(), "fill", 3.0f), art::BAR_FILL);
    // A filled image draws only the part given by fillAmount, which ShowFullScreen takes from the
    // video's progress.
    fill.filled = true;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    progress_ = &fill;
    status_ =
        &AddText(UiRect(video.transform(), "status", {0.5f, 0.08f}, {0.0f, 0.0f}, {470.0f, 36.0f}),
                 "", 24.0f, CREAM);
    videoParts_ = &video;

    // Closing: an interstitial's once its countdown has run, a video's at any time.
    engine::Button& close = UiIconButton(ft, "ad close", {1.0f, 1.0f}, {-50.0f, -50.0f}, 64.0f,
                                         art::ICON_CLOSE, [this] {
                                             if (HouseAds* ads = Ads()) ads->Close();
                                         });
    close_ = &close.object();
    full_ = &full;

    // Hidden only after the children are in place; from here on LateUpdate decides what is seen.
    banner.SetActive(false);
    big.SetActive(false);
    full.SetActive(false);
}

void HouseAdScreen::Fill(const HouseAdCreative& c) {
    hero_->sprite = "backdrop_" + std::string(c.backdrop);
    title_->text = std::string(c.title);
    lines_[0]->text = std::string(c.line1);
    lines_[1]->text = std::string(c.line2);
    cta_->text = std::string(c.cta);
    for (std::size_t i = 0; i < icons_.size(); ++i) icons_[i]->sprite = std::string(c.icons[i]);
}

// Needs a house ad service with a full-screen ad present, since both are dereferenced unchecked.
void HouseAdScreen::ShowFullScreen() {
    HouseAds& ads = *Ads();
    const HouseAds::FullScreen& shown = *ads.fullScreen();
    const bool video = shown.unit == Unit::Rewarded;
    // fullShown_ still holds the previous frame's state, because LateUpdate updates it after this
    // call. The words and pictures are therefore set once, on the ad's first frame.
    if (!fullShown_) {
        Fill(CreativeOf(shown.creative));
        full_->SetActive(true);
        videoParts_->SetActive(video);
    }
    const double elapsed = ads.Elapsed();
    if (video) {
        progress_->fillAmount = ads.VideoProgress();
        // Rounds up so the last part of a second still reads 1: 4.2 seconds left shows 5. The
        // clamp keeps it at 0 once the time has run out.
        const int left =
            static_cast<int>(std::ceil(std::max(0.0, HouseAds::VIDEO_SECONDS - elapsed)));
        status_->text =
            shown.earned ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
    }
    // The balls of the picture roll along while the ad is up.
    for (std::size_t i = 0; i < rolling_.size(); ++i) {
        // Balls sit 68 apart and wrap at 476, seven spacings. After 2 seconds ball 0 is at 220,
        // while ball 4 reaches 492 and wraps to 16. Taking off 238 centres the run on the 480 wide
        // picture, so ball 4 is drawn at -222, near the left edge.
        const double x = std::fmod(elapsed * 110.0 + static_cast<double>(i) * 68.0, 476.0);
        rolling_[i]->anchoredPosition = {static_cast<float>(x) - 238.0f, -120.0f};
    }
    // Read once, so the countdown, the close button and the back key agree within a frame.
    const bool canClose = ads.CanClose();
    SetShown(*countdown_, !video && !canClose);
    if (!video && !canClose)
        countdownText_->text = std::to_string(static_cast<int>(std::ceil(ads.CloseCountdown())));
    SetShown(*close_, canClose);
    // The back key closes a full-screen ad as its own close button does; the game under the ad
    // never hears it.
    if (canClose && world().input().capturedBackPressed()) ads.Close();
}

void HouseAdScreen::LateUpdate() {
    HouseAds* ads = Ads();
    if (ads == nullptr || !full_) return;
    // Shows or hides one banner and returns its creative, or null when hidden, so the words are
    // set only for a visible banner. The pointer leads into the constant table and stays valid.
    const auto showBanner = [&](Object& view, Unit unit) {
        const bool on = ads->BannerVisible(unit);
        SetShown(view, on);
        return on ? &CreativeOf(ads->BannerCreative(unit)) : nullptr;
    };
    if (const HouseAdCreative* c = showBanner(*banner_, Unit::Banner))
        bannerText_->text = std::string(c->bannerLine);
    if (const HouseAdCreative* c = showBanner(*bannerBig_, Unit::BannerBig)) {
        bannerBigText_->text = std::string(c->bannerTitle);
        bannerBigLine_->text = std::string(c->bannerLine);
        bannerBigArt_->sprite = std::string(c->icons[0]);
    }

    // Taken before ShowFullScreen, which may close the ad on a back press. The rest of this frame
    // still counts it as shown, and the next LateUpdate does the clean-up.
    const bool shown = ads->fullScreen().has_value();
    if (shown) {
        ShowFullScreen();
        // The game under the ad stands still; a dialog that paused it keeps it paused after.
        if (!fullShown_ && !beadline::GameState::pauseGame) {
            // pausedByAd_ is set only when this code turned the pause on, so a pause that was
            // already there is not lifted when the ad ends.
            beadline::GameState::pauseGame = true;
            pausedByAd_ = true;
        }
    } else if (fullShown_) {
        full_->SetActive(false);
        const beadline::DialogController* dialogs = beadline::DialogController::instance.get();
        // A dialog may have opened while the ad was up; the pause is then left on for it. The mark
        // is cleared either way, so it can't carry over to the next ad.
        if (pausedByAd_ && !(dialogs && dialogs->IsDialogShowing()))
            beadline::GameState::pauseGame = false;
        pausedByAd_ = false;
    }
    fullShown_ = shown;
    // Repeated each frame, so the capture follows the ad's state, and capturedBackPressed has a
    // capture to report from.
    world().input().CaptureBack(shown);
}

// Gives the back key back if the screen is destroyed while an ad is up, as no further LateUpdate
// would do it.
void HouseAdScreen::OnDestroy() {
    if (full_) world().input().CaptureBack(false);
}

}  // namespace content
