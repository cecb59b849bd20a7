/*
 * Run rejects requests that cannot produce a moving token, and Spawn then works through the rest
 * over time as a routine.
 */
#include "shooter/spawn_and_move_objects.h"

#include <cmath>
#include <utility>

#include "engine/world.h"

namespace beadline {

void SpawnAndMoveObjects::Run(std::vector<engine::Vec3> waypoints) {
    if (!token.build || waypoints.size() < 2 || quality <= 0) return;
    StartRoutine(Spawn(std::move(waypoints)));
}

engine::Vec3 SpawnAndMoveObjects::ControlPoint(engine::Vec3 start, engine::Vec3 target) {
    constexpr float OFFSET = 0.5f;
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Unit vector at right angles to the flight. When start and target coincide it is zero, which
    // avoids a division by zero and leaves the bend at the midpoint.
    const engine::Vec3 u =
        length <= 0.00001f ? engine::Vec3{0.0f} : engine::Vec3{-dy, dx, 0.0f} / length;
    const engine::Vec3 mid = (start + target) * 0.5f;
    const engine::Vec3 a = mid + OFFSET * u, b = mid - OFFSET * u;
    // From (0, 2) to (4, 2) the candidates are (2, 2.5) and (2, 1.5); the second is nearer the
    // origin and wins.
    return glm::length(a) < glm::length(b) ? a : b;
}

engine::Routine SpawnAndMoveObjects::Spawn(std::vector<engine::Vec3> waypoints) {
    const float length = engine::PathLength(waypoints);
    const float duration = speed > 0.0f ? length / speed : 0.0f;
    for (int i = 0; i < quality; ++i) {
        // The first token does not wait: five tokens with a gap of 0.05 start over 0.2 seconds.
        if (i > 0) co_await engine::Wait(gapTime);
        engine::World& w = world();
        engine::Object& t = w.Instantiate(token, waypoints.front());
        engine::Ref<engine::Object> self(&t);
        w.tweens().MoveAlongPath(t, waypoints, duration).SetEase(ease).OnComplete([self] {
            if (engine::Object* o = self.get()) o->world().Destroy(*o);
        });
    }
}

}  // namespace beadline
