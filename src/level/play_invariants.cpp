/*
 * Registers a per-frame check that tests the level in play and passes broken rules to
 * BL_INVARIANT. One list of chains is fetched for each run and shared by the ball and progress
 * passes. The ball pass judges a frame by itself; the flight, score and progress passes compare it
 * with what earlier frames left in flightsAgreeAt_, lastScore_ and rears_. Durations are measured
 * on world().time().
 */
#include "level/play_invariants.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "core/level_score.h"
#include "engine/check.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/main_controller.h"

namespace beadline {
namespace {

bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void PlayInvariants::Start() {
    // The callback holds a bare this, so it must not run once the component is gone.
    world().AddFrameCheck(*this, [this] { Check(); });
}

void PlayInvariants::Check() {
    const auto chains = world().FindObjectsOfType<SphereController>();
    CheckFlights();
    CheckChains(chains);
    CheckScore();
    CheckProgress(chains);
}

void PlayInvariants::CheckChains(const std::vector<SphereController*>& chains) {
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const SphereController* chain = chains[c];
        for (std::size_t i = 0; i < chain->spheres.size(); ++i) {
            const Sphere* ball = chain->spheres[i].get();
            // Worded only when a rule is broken: this runs for every ball of every frame.
            const auto where = [c, i] { return fmt::format("chain {} ball {}", c, i); };
            BL_INVARIANT(ball != nullptr, where() + " of the chain list is gone");
            // The check handler may return instead of aborting, so a null ball is skipped before
            // the reads below.
            if (ball == nullptr) continue;
            BL_INVARIANT(ball->status != Sphere::Destroyed,
                         where() + " is in the chain list but destroyed");
            BL_INVARIANT(std::isfinite(ball->speed),
                         where() + fmt::format(" has speed {}", ball->speed));
            BL_INVARIANT(Finite(ball->transform().position()),
                         where() + " is at a place that is not finite");
            // A missing leader is accepted; only a link that exists has to be mirrored.
            if (const Sphere* leader = ball->leader())
                BL_INVARIANT(leader->follower() == ball,
                             where() + "'s leader does not follow it back");
            if (const Sphere* follower = ball->follower())
                BL_INVARIANT(follower->leader() == ball,
                             where() + "'s follower does not lead it back");
        }
    }
}

void PlayInvariants::CheckFlights() {
    const auto registered =
        std::count(GameState::states.begin(), GameState::states.end(), GameState::Flying);
    std::ptrdiff_t flying = 0;
    // With no flight registered the search through all balls is skipped: flying stays 0, and 0 <=
    // 0 counts as agreement.
    if (registered > 0)
        for (const Sphere* ball : world().FindObjectsOfType<Sphere>())
            if (ball->status == Sphere::Flying) ++flying;
    // A flight that ends at an impact is taken off the play states a frame later, by design.
    const double now = world().time();
    // The test is one-sided: more flying balls than registered flights also agree. With two
    // registered and one flying the stamp stays put, so a last agreement at 10.0 s passes up to
    // 10.5 s and fails after it.
    if (registered <= flying) flightsAgreeAt_ = now;
    BL_INVARIANT(now - flightsAgreeAt_ <= FLIGHT_GRACE_SECONDS,
                 fmt::format("{} flights have been registered for {:.2f} s while {} balls fly",
                             registered, now - flightsAgreeAt_, flying));
}

void PlayInvariants::CheckScore() {
    const LevelScore* score = LevelScore::instance.get();
    // Without a score object lastScore_ is kept, and a score that appears later is held against
    // it.
    if (score == nullptr) return;
    BL_INVARIANT(score->Points() >= lastScore_,
                 fmt::format("the score fell from {} to {}", lastScore_, score->Points()));
    // Taken over even after a fall, so under a handler that returns, one drop is reported once.
    lastScore_ = score->Points();
}

void PlayInvariants::CheckProgress(const std::vector<SphereController*>& chains) {
    const MainController* driver = MainController::instance.get();
    const bool playing = driver != nullptr && driver->status == MainController::Status::Playing;
    const double now = world().time();
    // Entries belong to chains by index only. If the order shifts, the handle comparison below
    // sees another ball and restarts that entry's clock.
    rears_.resize(chains.size());
    for (std::size_t c = 0; c < chains.size(); ++c) {
        Rear& rear = rears_[c];
        const SphereController& chain = *chains[c];
        // Null stands for an empty chain; the condition below tests it before calling back()
        // again, which an empty list does not allow.
        const Sphere* last = chain.spheres.empty() ? nullptr : chain.spheres.back().get();
        // Waves still to come, paused play (a dialog's pause, the pause flag) or an empty path
        // are no stall; nor is a new rear ball (the old one exploded) or a rear that moved on.
        if (!playing || GameState::pauseGame || !chain.completeSpawning || last == nullptr ||
            !(chain.spheres.back().handle() == rear.ball) ||
            last->GetDistanceToEnd() < rear.toEnd) {
            rear.ball = last == nullptr ? engine::Handle{} : chain.spheres.back().handle();
            // Replaced only on a restart or a strictly smaller distance, so it stays the best
            // reached. From a best of 40, a ball pushed back to 45 and returning to 41 has gained
            // nothing; 39.9 restarts the clock.
            rear.toEnd = last == nullptr ? 0.0f : last->GetDistanceToEnd();
            rear.since = now;
            continue;
        }
        // The limit is strict: with since at 100 s, 159.9 s passes and 160 s fails.
        BL_INVARIANT(
            now - rear.since < STALL_SECONDS,
            fmt::format(
                "the level stands still: chain {} with {} balls has not moved on for {:.0f} s", c,
                chain.spheres.size(), now - rear.since));
    }
}

}  // namespace beadline
