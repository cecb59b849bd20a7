#pragma once
// Position, rotation and scale of an object, relative to its parent. Part of every Object.
// Parent/child links are engine-internal pointers: a parent's destruction destroys its children,
// so they can never dangle. The world position and rotation are kept once computed and forgotten,
// here and below, when a local value or the parent changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/bits.h"
#include "engine/types.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }

    // World-space values.
    Vec3 position() const {
        if (!parent_) return localPosition_;
        if (!positionKept_) KeepPosition();
        return worldPosition_;
    }
    void SetPosition(Vec3 p) {
        // Under a plain root (every ball and shadow under its chain holder) InverseTransformPoint
        // is one step: the same arithmetic and check, without its recursion.
        if (UnderPlainRoot()) {
            const Vec3 local = p - parent_->localPosition_;
            if (PassesUnchanged(local)) {
                localPosition_ = local;
                Moved();
                return;
            }
        }
        SetPositionAnyFrame(p);
    }
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (!rotationKept_) KeepRotation();
        return worldRotation_;
    }
    void SetRotation(Quat q);
    Vec3 lossyScale() const {
        // Under a root, the walk up the parents is this one product.
        if (!parent_) return localScale_;
        if (!parent_->parent_) return parent_->localScale_ * localScale_;
        return parent_->lossyScale() * localScale_;
    }
    Vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(Vec3 degrees);

    // Values relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        rotationPasses_ = false;
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    Vec3 right() const;    // local +x in world space
    Vec3 up() const;       // local +y in world space
    Vec3 forward() const;  // local +z in world space

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns by `q` in world space: SetRotation(q * rotation()), walking the parents once.
    void RotateInWorld(Quat q) {
        // Under a plain root, with a rotation its last quick turn left passing, the turn is the
        // middle product alone (see RotateInWorldAnyFrame), read inline.
        if (rotationPasses_ && UnderPlainRoot()) {
            const Quat turned = q * localRotation_;
            if (PassesUnchanged(turned)) {
                localRotation_ = turned;
                Moved();
                return;
            }
        }
        RotateInWorldAnyFrame(q);
    }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    /// A null parent makes this a root. Refuses (and keeps the old parent) on a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    Transform* Find(std::string_view childName) const;

  private:
    friend class Object;
    friend class World;
    void DetachFromParent();
    /// Forgets the world values kept for this transform and everything below it.
    void Moved() {
        positionKept_ = false;
        rotationKept_ = false;
        plainKept_ = -1;
        for (Transform* c : children_) c->Moved();
    }
    /// Whether the parent is a root already known to be plain (unturned, unscaled): the case of
    /// every ball and shadow under its chain holder, which the inline fast paths serve.
    bool UnderPlainRoot() const {
        return parent_ != nullptr && parent_->parent_ == nullptr && parent_->plainKept_ > 0;
    }
    void SetPositionAnyFrame(Vec3 p);
    void RotateInWorldAnyFrame(Quat q);
    /// Whether `c` is finite and not −0: adding +0 or multiplying by 1 (with ±0 terms added, as
    /// turning and scaling by a plain frame does) gives such a value back bit for bit.
    static bool PassesUnchanged(float c) {
        // Turned left by one bit, the sign comes last: +0 is 0, −0 is 1, the other finite
        // values 2 … 0xfeffffff, the infinities and NaNs 0xff000000 and above. Flipping the last
        // bit and taking one away leaves the finite values other than −0 below 0xfeffffff, and
        // only them.
        const std::uint32_t u = FloatBits(c);
        const std::uint32_t turned = (u << 1) | (u >> 31);
        return ((turned ^ 1u) - 1u) < 0xfeffffffu;
    }
    static bool PassesUnchanged(Vec3 v) {
        return PassesUnchanged(v.x) && PassesUnchanged(v.y) && PassesUnchanged(v.z);
    }
    /// The same for a quaternion multiplied on the left by the identity (1, +0, +0, +0) or by
    /// the identity's glm::inverse (1, −0, −0, −0): each component is one term times 1 plus
    /// products with a zero.
    static bool PassesUnchanged(Quat q) {
        return PassesUnchanged(q.w) && PassesUnchanged(q.x) && PassesUnchanged(q.y) &&
               PassesUnchanged(q.z);
    }
    void KeepPosition() const {
        // Under a plain root (every ball and shadow under its chain holder) TransformPoint is
        // one step: the same check and addition, without its walk.
        if (UnderPlainRoot() && PassesUnchanged(localPosition_))
            worldPosition_ = localPosition_ + parent_->localPosition_;
        else
            worldPosition_ = parent_->TransformPoint(localPosition_);
        positionKept_ = true;
    }
    void KeepRotation() const;
    /// Whether the local rotation is exactly the identity and the local scale exactly 1.
    bool IsPlain() const;

    Object* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentity;
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World position and rotation as last computed, until this transform or one above it
    // changes: the very values the walk up the parents gives, so keeping them changes no result.
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = kIdentity;
    mutable bool positionKept_ = false;
    mutable bool rotationKept_ = false;
    // IsPlain's answer while the local rotation and scale stay as they are: −1 until asked.
    mutable signed char plainKept_ = -1;
    // The local rotation is known to have only finite components and none −0: RotateInWorld's
    // quick turn left it so (false: not known).
    bool rotationPasses_ = false;
};

}  // namespace engine
