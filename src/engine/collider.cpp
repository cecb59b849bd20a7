/*
 * Derives a collider's world shape from its object's transform, and ties its registration with the
 * contact stage to the component's life.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/triggers.h"
#include "engine/world.h"

namespace engine {

WorldShape Collider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    WorldShape w;
    w.centre = Vec2{p.x + offset.x * s.x, p.y + offset.y * s.y};
    w.circle = circle_;
    if (circle_) {
        // The cast relies on circle_ matching the class, which the two constructors ensure.
        w.radius = static_cast<const CircleCollider*>(this)->radius *
                   std::max(std::abs(s.x), std::abs(s.y));
        w.half = Vec2{w.radius};
    } else {
        const Vec2 size = static_cast<const BoxCollider*>(this)->size;
        // The absolute value keeps extents positive under mirroring: size 2 at scale −3 gives 3.
        w.half = Vec2{0.5f * std::abs(size.x * s.x), 0.5f * std::abs(size.y * s.y)};
    }
    return w;
}

void Collider::Awake() {
    world().triggers().Register(*this);
}
void Collider::OnDestroy() {
    world().triggers().Unregister(*this);
}

}  // namespace engine
