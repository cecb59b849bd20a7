#pragma once
// Tweens: a value eased from a start to an end over a time, written every frame.
//
//   world.tweens().MoveTo(ball, anchor, 0.2f).SetEase(Ease::Default).OnComplete([] { ... });
//   world.tweens().Value(owner, 1.0f, 0.0f, 0.3f).SetDelay(0.7f).OnUpdate([](float a) { ... });
//
// Timing: tweens advance at the update stage, after every component's Update (see world.h), by
// one fixed step per frame. A tween started before that point of a frame advances in the same
// frame; so a 0.2 s tween started from an Update writes its end value and completes in the 12th
// frame, counting the frame it started in. Its start value (for move, scale and rotate: the
// object's value) is taken when its delay has passed, on its first advance.
// Ownership: every tween has an owner object (the object it moves, or the one given to a value
// tween). When the owner is destroyed the tween is dropped silently: no further update, no
// completion. Callbacks may start and stop tweens; a tween started inside a callback first
// advances on the next frame.
// Ease: a tween without SetEase uses Ease::Default (exponential ease-out); ask for
// Ease::Linear where a constant rate matters.
// The builder returned by the start functions is for configuring the tween at once; keep the
// TweenId (id()) to stop it later.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/types.h"

namespace engine {

class World;
class Object;

/// Ease curves over t in [0, 1], each with f(0) = 0 and f(1) = 1. `Default` is the facility's
/// default curve, an exponential ease-out.
enum class Ease {
    Linear,
    Default,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction for t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

/// Point at t in [0, 1] on the uniform Catmull–Rom spline through the control points `pts`
/// (at least 4; the curve runs from pts[1] to pts[n − 2]): with s = n − 3 sections, section
/// floor(t × s) capped at s − 1 and u = t × s − section,
/// 0.5 × ((−a + 3b − 3c + d)u³ + (2a − 5b + 4c − d)u² + (−a + c)u + 2b).
Vec3 CatmullRom(const std::vector<Vec3>& pts, float t);
/// Control points for a path through `nodes` (at least 2): one extra point before and after,
/// mirroring the neighbouring node; a path whose first and last node coincide wraps around.
std::vector<Vec3> PathControlPoints(const std::vector<Vec3>& nodes);
/// Point at t in [0, 1] on the Catmull–Rom path through `nodes` (first node at 0, last at 1).
Vec3 PointOnPath(const std::vector<Vec3>& nodes, float t);
/// Approximate length of that path (sum of chords over `samples` steps), for speed-based moves.
float PathLength(const std::vector<Vec3>& nodes, int samples = 64);

using TweenId = std::uint64_t;

class TweenSystem {
  public:
    /// What a tween writes.
    enum class Kind { Move, MoveLocal, Scale, Rotate, Path, Float, Vector, Color };

    struct Tween;

    /// Configures a tween just started. Valid only until control returns to the engine.
    class Builder {
      public:
        explicit Builder(Tween& t) : t_(&t) {}
        Builder& SetEase(Ease e);
        Builder& SetDelay(float seconds);
        Builder& OnComplete(std::function<void()> fn);
        Builder& OnUpdate(std::function<void(float)> fn);  // float tweens
        Builder& OnUpdate(std::function<void(Vec3)> fn);   // vector, move, scale, path tweens
        Builder& OnUpdate(std::function<void(Color)> fn);  // colour tweens
        TweenId id() const;

      private:
        Tween* t_;
    };

    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// Moves the object's world position (MoveLocalTo: its local position) to `to`.
    Builder MoveTo(Object& object, Vec3 to, float duration);
    Builder MoveLocalTo(Object& object, Vec3 to, float duration);
    /// Moves the object along the Catmull–Rom path through `nodes` (world positions; the first
    /// node is where it starts, at least 2 nodes).
    Builder MoveAlongPath(Object& object, std::vector<Vec3> nodes, float duration);
    Builder ScaleTo(Object& object, Vec3 to, float duration);
    /// Turns the object's world rotation to `to` (normalised spherical blend).
    Builder RotateTo(Object& object, Quat to, float duration);
    /// Value tweens: the eased value goes to OnUpdate every frame; `owner` bounds the lifetime.
    Builder Value(Object& owner, float from, float to, float duration);
    Builder Value(Object& owner, Vec3 from, Vec3 to, float duration);
    Builder Value(Object& owner, Color from, Color to, float duration);

    /// Stops every tween of `object`; with fireComplete their completion callbacks run (end
    /// values are not written).
    void StopTweens(Object& object, bool fireComplete = false);
    void Stop(TweenId id, bool fireComplete = false);
    bool IsTweening(const Object& object) const;
    bool IsRunning(TweenId id) const;
    std::size_t count() const;

    /// Advances every running tween by dt; called in the update stage after component updates.
    void Update(float dt);
    /// Drops every tween without callbacks (scene change, world teardown).
    void Clear();

  private:
    Builder Start(Object& owner, Kind kind, float duration);
    void Apply(Tween& t, float eased);
    void Sweep();  // frees stopped tweens unless a pass over them is running

    [[maybe_unused]] World* world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 0;
    int updating_ = 0;  // passes over tweens_ in progress (callbacks can nest them)
};

}  // namespace engine
