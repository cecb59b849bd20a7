#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/triggers.h"
#include "engine/world.h"

namespace engine {

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    const float dx = b.centre.x - a.centre.x;
    const float dy = b.centre.y - a.centre.y;
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return dx * dx + dy * dy <= r * r;
    }
    if (!a.circle && !b.circle)
        return std::abs(dx) <= a.half.x + b.half.x && std::abs(dy) <= a.half.y + b.half.y;
    const WorldShape& c = a.circle ? a : b;
    const WorldShape& box = a.circle ? b : a;
    const float qx = std::clamp(c.centre.x, box.centre.x - box.half.x, box.centre.x + box.half.x);
    const float qy = std::clamp(c.centre.y, box.centre.y - box.half.y, box.centre.y + box.half.y);
    const float ex = c.centre.x - qx;
    const float ey = c.centre.y - qy;
    return ex * ex + ey * ey <= c.radius * c.radius;
}

WorldShape Collider::ComputeWorldShape() const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    WorldShape w;
    w.centre = Vec2{p.x + offset.x * s.x, p.y + offset.y * s.y};
    w.circle = circle_;
    if (circle_) {
        w.radius = static_cast<const CircleCollider*>(this)->radius *
                   std::max(std::abs(s.x), std::abs(s.y));
        w.half = Vec2{w.radius};
    } else {
        const Vec2 size = static_cast<const BoxCollider*>(this)->size;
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
