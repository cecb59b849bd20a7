#pragma once
// PlayInvariants: what must hold of a level in play at the end of every frame, checked in builds
// with frame checks (engine/world.h) — the tests, the soak and the fuzzers run them; players do
// not. It reads only:
//   - every ball in a chain's list is alive, not destroyed, at a finite place and speed, and its
//     links agree both ways (a leader's follower is the ball, a follower's leader is the ball);
//   - a flight is registered in the play states (which hold the cannon) only while a ball flies,
//     give or take the frame in which an impact hands the flight's end to the next frame;
//   - the score never falls;
//   - a level in play never stands still: a chain that has spawned its last wave and still holds
//     balls moves its rearmost ball on towards the hole, or loses it, within STALL_SECONDS of
//     unpaused play. The rear is what the chain's own motion pushes; balls shot in ahead of it and
//     exploding again do not count, since a chain that only takes and loses shots is a level a
//     player could never finish.
// Each broken rule goes to the check handler (BL_INVARIANT), which logs and aborts by default.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/types.h"

namespace beadline {

class SphereController;

class PlayInvariants : public engine::Component {
  public:
    static constexpr double STALL_SECONDS = 60.0;
    static constexpr double FLIGHT_GRACE_SECONDS = 0.5;

    void Start() override;

  private:
    void Check();
    void CheckFlights();
    void CheckChains(const std::vector<SphereController*>& chains);
    void CheckScore();
    void CheckProgress(const std::vector<SphereController*>& chains);

    int lastScore_ = 0;
    double flightsAgreeAt_ = 0.0;  // game time the registered flights last matched the flying balls
    struct Rear {
        engine::Handle ball;  // the chain's rearmost ball
        float toEnd = 0.0f;   // its distance to the end of the path, at its best
        double since = 0.0;   // game time it last moved on (or play resumed)
    };
    std::vector<Rear> rears_;  // one a chain, in the order the chains are found
};

}  // namespace beadline
