#pragma once
// LevelScore: the score of the level being played, kept in one place. The level driver owns it
// and sets its full mark at the level start; every rule that scores (explosions, pushers,
// shields, combo and path bonuses) adds through it; the score label and the star bar only show
// it. Reached through the static `instance` while its driver lives.
//
// Points only grow. Each star threshold, a share of the full mark, is reached once and stays
// reached; with a full mark of 0 no star is ever reached. Bonus points that are still flying
// towards the score are owed: announced with OweBonus and credited with CreditBonus when their
// token lands, so the level's end can wait until everything is paid. Once closed (the level has
// ended), nothing changes the points or the stars any more.
#include <array>
#include <cstddef>

#include "engine/event.h"
#include "engine/handle.h"

namespace beadline {

class LevelScore : public engine::Handled {
  public:
    static engine::Ref<LevelScore> instance;

    /// A pusher that has pushed its whole wave out of existence.
    static constexpr int PUSHER_BONUS = 10000;
    /// The star thresholds, as shares of the full mark, in order.
    static constexpr std::array<float, 3> STAR_SHARES{0.3f, 0.6f, 1.0f};
    /// Points for a group of `n` balls exploding: grows with the square of the group.
    static constexpr int GroupPoints(int n) { return n * (n + 1) * 13; }

    /// Adds `points` to the score of the level being played, when there is one.
    static void Award(int points) {
        if (LevelScore* s = instance.get()) s->Add(points);
    }

    /// Raised after every change of the points, the full mark or the stars.
    engine::Event<> onChanged;

    int Points() const { return points_; }
    float FullMark() const { return fullMark_; }
    /// The points as a share of the full mark, within [0, 1]; 0 when the full mark is 0.
    float Share() const;
    /// Stars reached so far.
    int StarsReached() const;
    bool StarReached(std::size_t star) const { return star < reached_.size() && reached_[star]; }

    /// Starts over with `fullMark`: no points, no stars, nothing owed, open.
    void Reset(float fullMark);
    void Add(int points);
    /// A bonus is on its way; it counts as owed until CreditBonus.
    void OweBonus() { ++owed_; }
    /// An owed bonus arrives.
    void CreditBonus(int points);
    /// Bonuses announced and not yet credited.
    int OwedBonuses() const { return owed_; }
    /// The level has ended: the points and stars are final.
    void Close() { closed_ = true; }

  private:
    void ReachStars();

    int points_ = 0;
    float fullMark_ = 1000.0f;
    std::array<bool, STAR_SHARES.size()> reached_{};
    int owed_ = 0;
    bool closed_ = false;
};

}  // namespace beadline
