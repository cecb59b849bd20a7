/*
 * Scoring runs through Add, which updates the points, then the stars, and only then raises
 * onChanged, so listeners read a consistent state.
 */
#include "core/level_score.h"

#include <algorithm>

namespace beadline {

engine::Ref<LevelScore> LevelScore::instance;

float LevelScore::Share() const {
    // Avoids dividing by zero.
    if (fullMark_ == 0.0f) return 0.0f;
    return std::clamp(static_cast<float>(points_) / fullMark_, 0.0f, 1.0f);
}

int LevelScore::StarsReached() const {
    return static_cast<int>(std::count(reached_.begin(), reached_.end(), true));
}

void LevelScore::Reset(float fullMark) {
    points_ = 0;
    fullMark_ = fullMark;
    reached_.fill(false);
    owed_ = 0;
    closed_ = false;
    onChanged.Invoke();
}

void LevelScore::Add(int points) {
    if (closed_) return;
    points_ += points;
    ReachStars();
    onChanged.Invoke();
}

void LevelScore::CreditBonus(int points) {
    // The debt is settled even after closing, when Add drops the points; an unannounced credit
    // leaves it at 0.
    owed_ = std::max(0, owed_ - 1);
    Add(points);
}

void LevelScore::ReachStars() {
    if (fullMark_ == 0.0f) return;
    const float share = Share();
    // With a full mark of 1000, 650 points reach the first two stars.
    for (std::size_t i = 0; i < STAR_SHARES.size(); ++i)
        if (share >= STAR_SHARES[i]) reached_[i] = true;
}

}  // namespace beadline
