#pragma once
// Runs routines, timers and delayed calls at the "routines and timers" stage (see world.h).
// Entries run in the order they were started; each is dropped, never resumed, once its owner is
// gone (and, for routines and timers, once the owner's object is deactivated).
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class World;
class Object;
class Component;

namespace detail {
struct RoutineEntry {
    RoutineId id = 0;
    World* world = nullptr;
    Ref<Object> ownerObject;
    Ref<Component> ownerComponent;  // none for object-owned timers
    bool stopsWhenInactive = true;
    Routine root;
    Routine::Handle leaf;
    std::function<void()> task;  // set for timers and delayed calls instead of a routine
    double wakeTime = 0.0;
    std::uint64_t minFrame = 0;
    std::function<bool()> until;
    bool done = false;
    bool dead = false;
};
}  // namespace detail

class Scheduler {
  public:
    explicit Scheduler(World& world) : world_(&world) {}
    ~Scheduler();

    RoutineId StartRoutine(Component& owner, Routine routine);
    /// A task run once after `delay` seconds (0: next frame), owned by an object.
    RoutineId Schedule(Object& owner, double delay, std::function<void()> task);
    /// A delayed call owned by a component; it survives deactivation, not destruction.
    RoutineId Invoke(Component& owner, double delay, std::function<void()> task);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);

    /// Stage 4: runs what is due.
    void Tick();
    /// Drops, at once, every entry whose owner is no longer alive (destruction stage).
    void DropDead();
    /// Drops entries owned by deactivated objects (called when an object is deactivated).
    void DropInactive();
    std::size_t count() const;

  private:
    detail::RoutineEntry& NewEntry(Object& owner, Component* component);
    static void SetDelay(detail::RoutineEntry& e, double seconds);
    bool OwnerGone(const detail::RoutineEntry& e) const;
    friend struct Wait;
    friend struct NextFrame;
    friend struct WaitUntil;

    World* world_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    RoutineId nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace engine
