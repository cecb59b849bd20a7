#pragma once
// Tweens (placeholder: the tweening facility lands with its own change).
namespace engine {
class World;
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(&world) {}
    /// Advances every running tween by dt; called in the update stage after component updates.
    void Update(float /*dt*/) {}
    void Clear() {}

private:
    [[maybe_unused]] World* world_;
};
}  // namespace engine
