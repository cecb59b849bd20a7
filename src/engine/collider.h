#pragma once
// Trigger volumes in the x–y plane: circles, and axis-aligned boxes for areas.
//
// A collider takes part in trigger contacts while it is enabled and its object is active (see
// triggers.h for when the callbacks fire). Its world-space centre is the object's position plus
// `offset` scaled by the object's lossy scale; a circle's radius scales by max(|sx|, |sy|), a box's
// size by |sx| and |sy|. Rotation is ignored: the offset does not turn with the object and boxes
// stay aligned with the world axes. The "tag" of a volume is its object's tag.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/types.h"

namespace engine {

/// A collider's shape in world space, as the contact stage sees it.
struct WorldShape {
    Vec2 centre{0.0f};
    Vec2 half{0.0f};      // half extents of the bounds (a circle's are its radius)
    float radius = 0.0f;  // circles only
    bool circle = false;
};

/// True when the shapes touch or overlap (a shared boundary point counts).
inline bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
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

class Collider : public Component {
  public:
    Vec2 offset{0.0f};

    bool isCircle() const { return circle_; }
    /// The shape in world space from the object's present transform.
    WorldShape ComputeWorldShape() const;
    /// Tests against another collider with the present transforms (ignores enabled flags).
    bool Overlaps(const Collider& other) const {
        return ShapesOverlap(ComputeWorldShape(), other.ComputeWorldShape());
    }

    // Registration with the world's contact stage; not to be overridden.
    void Awake() final;
    void OnDestroy() final;

  protected:
    explicit Collider(bool circle, Vec2 off) : offset(off), circle_(circle) {}

  private:
    friend class TriggerWorld;
    bool circle_;
    std::uint32_t serial_ = 0;  // order of registration; 0 until awake
};

class CircleCollider final : public Collider {
  public:
    explicit CircleCollider(float r = 0.5f, Vec2 off = Vec2{0.0f})
        : Collider(true, off), radius(r) {}
    float radius;
};

class BoxCollider final : public Collider {
  public:
    explicit BoxCollider(Vec2 s = Vec2{1.0f}, Vec2 off = Vec2{0.0f})
        : Collider(false, off), size(s) {}
    Vec2 size;
};

inline WorldShape Collider::ComputeWorldShape() const {
    const Transform& t = object().transform();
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

}  // namespace engine
