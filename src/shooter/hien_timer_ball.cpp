/*
 * Runs one endless routine that instantiates BallTime at random points.
 */
#include "shooter/hien_timer_ball.h"

#include "engine/world.h"

namespace beadline {

void HienTimerBall::Start() {
    StartRoutine(Spawn());
}

engine::Routine HienTimerBall::Spawn() {
    for (;;) {
        co_await engine::Wait(time);
        // The wait comes first, so an empty list idles instead of spinning forever.
        if (point.empty()) continue;
        const int i = world().random().Range(0, static_cast<int>(point.size()));
        world().Instantiate(BallTime, point[static_cast<std::size_t>(i)]);
    }
}

}  // namespace beadline
