#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/triggers.h"
#include "engine/world.h"

namespace engine {

namespace {

// Transform::lossyScale() without the call for a root or a child of a root: the same products in
// the same order, so the same bits.
Vec3 LossyScale(const Transform& t) {
    const Transform* parent = t.parent();
    if (parent == nullptr) return t.localScale();
    if (parent->parent() == nullptr) return parent->localScale() * t.localScale();
    return t.lossyScale();
}

}  // namespace

WorldShape Collider::ComputeWorldShape() const {
    const Transform& t = object().transform();
    const Vec3 p = t.position();
    const Vec3 s = LossyScale(t);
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
