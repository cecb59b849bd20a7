#include "engine/transform.h"

#include <algorithm>
#include <cstdint>

#include "engine/bits.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
namespace {

constexpr std::uint32_t ONE = 0x3f800000u;

bool IsIdentity(Quat r) {
    return FloatBits(r.w) == ONE && (FloatBits(r.x) | FloatBits(r.y) | FloatBits(r.z)) == 0u;
}

// A frame whose rotation is exactly the identity and whose scale is exactly 1. Turning and
// scaling a point by it gives the point back bit for bit when the point is finite and has no −0
// component (the general formula adds ±0 terms, which would turn −0 into +0 and inf into NaN),
// so such points may skip the arithmetic.
bool IsPlainFrame(Quat r, Vec3 s) {
    return IsIdentity(r) && FloatBits(s.x) == ONE && FloatBits(s.y) == ONE && FloatBits(s.z) == ONE;
}

}  // namespace

bool Transform::IsPlain() const {
    if (plainKept_ < 0) plainKept_ = IsPlainFrame(localRotation_, localScale_) ? 1 : 0;
    return plainKept_ != 0;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Each level maps into its parent's space, from this one up to the root.
    Vec3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->IsPlain() && PassesUnchanged(p))
            p = p + t->localPosition_;
        else
            p = t->localRotation_ * (t->localScale_ * p) + t->localPosition_;
    }
    return p;
}

void Transform::SetPositionAnyFrame(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

void Transform::KeepRotation() const {
    worldRotation_ = parent_->rotation() * localRotation_;
    rotationKept_ = true;
}

void Transform::SetRotation(Quat q) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
    rotationPasses_ = false;
    Moved();
}

void Transform::RotateInWorldAnyFrame(Quat q) {
    if (!parent_) {
        localRotation_ = q * localRotation_;
        rotationPasses_ = false;
    } else {
        const Quat parentRotation = parent_->rotation();
        // Under an unturned parent both turns into and out of its frame give their operand back
        // bit for bit, so only the middle product is left to compute. A rotation turned this
        // way is known to pass for the next turn.
        Quat turned{};
        if (IsIdentity(parentRotation) && (rotationPasses_ || PassesUnchanged(localRotation_)) &&
            PassesUnchanged(turned = q * localRotation_)) {
            localRotation_ = turned;
            rotationPasses_ = true;
        } else {
            localRotation_ = glm::inverse(parentRotation) * (q * (parentRotation * localRotation_));
            rotationPasses_ = false;
        }
    }
    Moved();
}

Vec3 Transform::eulerAngles() const {
    return math::ToEulerAngles(rotation());
}

void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(math::Euler(degrees));
}

Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}
Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = p - localPosition_;
    if (IsPlain() && PassesUnchanged(p)) return p;
    p = glm::inverse(localRotation_) * p;
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Moved();
    owner_->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* t = parent; t != nullptr; t = t->parent_)
        if (t == this) return;  // would make a cycle
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        Moved();
    }
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->object().alive() && c->object().name() == childName) return c;
    return nullptr;
}

}  // namespace engine
