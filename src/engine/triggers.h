#pragma once
// Trigger volumes (placeholder: the contact system lands with its own change).
namespace engine {
class World;
class TriggerWorld {
public:
    explicit TriggerWorld(World& world) : world_(&world) {}
    /// Trigger-contact stage: finds begun and ended contacts and calls the components.
    void Step() {}
    /// Forgets every tracked pair (scene change).
    void Clear() {}

private:
    [[maybe_unused]] World* world_;
};
}  // namespace engine
