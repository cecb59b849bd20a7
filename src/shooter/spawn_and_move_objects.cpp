#include "shooter/spawn_and_move_objects.h"

#include <utility>

#include "engine/world.h"

namespace beadline {

void SpawnAndMoveObjects::Run(std::vector<engine::Vec3> waypoints) {
    if (!token.build || waypoints.size() < 2 || quality <= 0) return;
    StartRoutine(Spawn(std::move(waypoints)));
}

engine::Routine SpawnAndMoveObjects::Spawn(std::vector<engine::Vec3> waypoints) {
    const float length = engine::PathLength(waypoints);
    const float duration = speed > 0.0f ? length / speed : 0.0f;
    for (int i = 0; i < quality; ++i) {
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
