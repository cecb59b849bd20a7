#pragma once
// The game's own advertisement provider, for builds without a mobile ads SDK (the desktop and
// the browser). It behaves as such an SDK does, in game time: an ad loads a moment after it is
// asked for, is used once, and the manager asks for the next one. Its ads promote the game
// itself; what they show is drawn by the content layer's views from the state kept here.
//
// Every report (failed to load, opened, closed, failed to show, reward earned) is queued and
// delivered from Update, on the main thread, as an SDK's callbacks are.
#include <optional>
#include <string_view>
#include <vector>

#include "services/ads_sdk.h"

namespace beadline {

/// How the provider fills: after a short delay (the default), never, fills but then fails to
/// show every full-screen ad, or at once. The last three make every not-ready path playable.
enum class AdsFill { Fill, NoFill, FailShow, Instant };

std::optional<AdsFill> ParseAdsFill(std::string_view text);
/// "fill", "nofill", "failshow" or "instant".
std::string_view AdsFillName(AdsFill fill);

class HouseAds final : public engine::AdsSdk {
  public:
    /// Game seconds an ad takes to load (or to fail to).
    static constexpr double LOAD_SECONDS = 1.5;
    /// Game seconds before an interstitial's close button appears.
    static constexpr double INTERSTITIAL_CLOSE_AFTER = 3.0;
    /// Game seconds a rewarded video plays before it earns its reward.
    static constexpr double VIDEO_SECONDS = 5.0;
    static constexpr std::string_view NO_FILL_MESSAGE = "No fill";

    explicit HouseAds(AdsFill fill = AdsFill::Fill) : fill_(fill) {}

    void Initialize() override { initialized_ = true; }
    void Load(Unit unit, std::string_view unitId) override;
    bool IsLoaded(Unit unit) const override;
    void Show(Unit unit) override;
    void Hide(Unit unit) override;
    void Update(double now) override;

    /// The full-screen ad on the screen, if any.
    struct FullScreen {
        Unit unit = Unit::Interstitial;
        double openedAt = 0.0;
        int creative = 0;     // which house ad it is (counts up from 0)
        bool earned = false;  // a rewarded video has played to the end
    };
    const std::optional<FullScreen>& fullScreen() const { return fullScreen_; }
    /// Game seconds the full-screen ad has been up.
    double Elapsed() const { return fullScreen_ ? now_ - fullScreen_->openedAt : 0.0; }
    /// How far a rewarded video has played, 0 to 1.
    float VideoProgress() const;
    /// Seconds until the interstitial's close button appears (0 once it has).
    double CloseCountdown() const;
    /// Whether the full-screen ad can be closed now: a video always (early, it earns
    /// nothing), an interstitial once its countdown has run.
    bool CanClose() const;
    /// The player closes the full-screen ad (nothing happens when it cannot be closed yet).
    void Close();

    /// A banner is on the screen: loaded and shown.
    bool BannerVisible(Unit unit) const;
    /// Which house ad a banner shows.
    int BannerCreative(Unit unit) const { return slot(unit).creative; }
    /// The player taps a visible banner: it opens and, having nowhere else to go, closes.
    void ClickBanner(Unit unit);

    AdsFill fill() const { return fill_; }
    bool initialized() const { return initialized_; }

  private:
    enum class State { Empty, Loading, Loaded, Failed };
    struct Slot {
        State state = State::Empty;
        double remaining = 0.0;  // loading: game seconds still to go
        bool visible = false;    // banners: shown by the manager
        int creative = 0;
    };
    enum class ReportKind { FailedToLoad, Opened, Closed, FailedToShow, Earned };
    struct Report {
        ReportKind kind;
        Unit unit;
    };

    Slot& slot(Unit unit) { return slots_[static_cast<int>(unit)]; }
    const Slot& slot(Unit unit) const { return slots_[static_cast<int>(unit)]; }
    static bool IsFullScreen(Unit unit) {
        return unit == Unit::Interstitial || unit == Unit::Rewarded;
    }

    AdsFill fill_;
    bool initialized_ = false;
    Slot slots_[4];
    std::optional<FullScreen> fullScreen_;
    std::vector<Report> reports_;
    std::optional<double> lastUpdate_;
    double now_ = 0.0;
    int nextCreative_ = 0;
};

}  // namespace beadline
