/*
 * Imitates an ads SDK with four slots driven by game time. Load starts a slot's countdown, Update
 * runs it down, and Show moves a loaded full-screen ad out of its slot into fullScreen_, where it
 * stays until Close. The other operations only queue reports and Update alone delivers them, so no
 * handler runs inside Show or Close.
 */
#include "services/house_ads.h"

#include <algorithm>

namespace beadline {

namespace {

// In the order of AdsFill: parsing and naming both convert between index and enum value.
constexpr std::string_view FILL_NAMES[] = {"fill", "nofill", "failshow", "instant"};

}  // namespace

std::optional<AdsFill> ParseAdsFill(std::string_view text) {
    for (int i = 0; i < 4; ++i)
        if (text == FILL_NAMES[i]) return static_cast<AdsFill>(i);
    return std::nullopt;
}

std::string_view AdsFillName(AdsFill fill) {
    return FILL_NAMES[static_cast<int>(fill)];
}

void HouseAds::Load(Unit unit, std::string_view) {
    Slot& s = slot(unit);
    s.creative = nextCreative_++;
    // IsLoaded is already true when Load returns, with no Update in between.
    if (fill_ == AdsFill::Instant) {
        s.state = State::Loaded;
        return;
    }
    s.state = State::Loading;
    s.remaining = LOAD_SECONDS;
}

bool HouseAds::IsLoaded(Unit unit) const {
    return slot(unit).state == State::Loaded;
}

void HouseAds::Show(Unit unit) {
    Slot& s = slot(unit);
    if (!IsFullScreen(unit)) {
        s.visible = true;
        return;
    }
    if (s.state != State::Loaded) return;  // an SDK shows nothing it has not loaded
    s.state = State::Empty;                // used once
    // The slot is empty by now, so a failed show uses up the ad as well and a new Load is needed.
    if (fill_ == AdsFill::FailShow || fullScreen_) {
        reports_.push_back({ReportKind::FailedToShow, unit});
        return;
    }
    // The creative number is copied, so loading the next ad into the slot does not change the one
    // on the screen.
    fullScreen_ = FullScreen{unit, now_, s.creative, false};
    reports_.push_back({ReportKind::Opened, unit});
}

void HouseAds::Hide(Unit unit) {
    if (!IsFullScreen(unit)) slot(unit).visible = false;
}

void HouseAds::Update(double now) {
    // The first call has no earlier time and counts as 0 seconds, as does a clock that runs
    // backwards. From 10.0 to 10.5 it is 0.5.
    const double dt = lastUpdate_ ? std::max(0.0, now - *lastUpdate_) : 0.0;
    lastUpdate_ = now;
    now_ = now;
    for (int i = 0; i < 4; ++i) {
        Slot& s = slots_[i];
        if (s.state != State::Loading) continue;
        s.remaining -= dt;
        // The tolerance absorbs rounding from repeated subtraction, which could otherwise delay
        // the load by a frame.
        if (s.remaining > 1e-9) continue;
        if (fill_ == AdsFill::NoFill) {
            s.state = State::Failed;
            reports_.push_back({ReportKind::FailedToLoad, static_cast<Unit>(i)});
        } else {
            s.state = State::Loaded;
        }
    }
    // The earned flag limits a video to one reward report. Closed after 4 of its 5 seconds, it
    // never gets here.
    if (fullScreen_ && fullScreen_->unit == Unit::Rewarded && !fullScreen_->earned &&
        Elapsed() >= VIDEO_SECONDS - 1e-9) {
        fullScreen_->earned = true;
        reports_.push_back({ReportKind::Earned, Unit::Rewarded});
    }
    // A handler may ask for more (a fresh ad after a close): those wait for the next frame.
    std::vector<Report> due;
    // Swapping first keeps the loop valid when a handler queues reports, and empties the queue
    // even when no listener is set.
    due.swap(reports_);
    Listener* to = listener();
    if (to == nullptr) return;
    for (const Report& r : due) {
        switch (r.kind) {
            case ReportKind::FailedToLoad:
                to->OnAdFailedToLoad(r.unit, NO_FILL_MESSAGE);
                break;
            case ReportKind::Opened:
                to->OnAdOpened(r.unit);
                break;
            case ReportKind::Closed:
                to->OnAdClosed(r.unit);
                break;
            case ReportKind::FailedToShow:
                to->OnAdFailedToShow(r.unit);
                break;
            case ReportKind::Earned:
                to->OnUserEarnedReward();
                break;
        }
    }
}

float HouseAds::VideoProgress() const {
    if (!fullScreen_ || fullScreen_->unit != Unit::Rewarded) return 0.0f;
    return static_cast<float>(std::clamp(Elapsed() / VIDEO_SECONDS, 0.0, 1.0));
}

double HouseAds::CloseCountdown() const {
    if (!fullScreen_ || fullScreen_->unit != Unit::Interstitial) return 0.0;
    // Opened at 10.0, an interstitial has 2.0 seconds left at 11.0.
    return std::max(0.0, INTERSTITIAL_CLOSE_AFTER - Elapsed());
}

bool HouseAds::CanClose() const {
    // The countdown is 0 for a rewarded video, which can therefore close at once, but also with no
    // ad up, hence the first test.
    return fullScreen_ && CloseCountdown() <= 1e-9;
}

void HouseAds::Close() {
    if (!CanClose()) return;
    reports_.push_back({ReportKind::Closed, fullScreen_->unit});
    fullScreen_.reset();
}

bool HouseAds::BannerVisible(Unit unit) const {
    const Slot& s = slot(unit);
    return !IsFullScreen(unit) && s.visible && s.state == State::Loaded;
}

void HouseAds::ClickBanner(Unit unit) {
    if (!BannerVisible(unit)) return;
    reports_.push_back({ReportKind::Opened, unit});
    reports_.push_back({ReportKind::Closed, unit});
}

}  // namespace beadline
