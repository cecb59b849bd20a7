#pragma once
// Base of every behaviour. A component lives on one Object, which owns it.
//
// Lifecycle (all called by the engine, never by game code):
//   Awake      once, when the component exists and its object is first active in the hierarchy
//              (for objects built from a template: after the whole template was built);
//   OnEnable   after Awake, and whenever it becomes enabled while its object is active;
//   Start      once, at the update stage of the first frame after it became active and enabled,
//              before its first Update;
//   Update / LateUpdate   every frame while active and enabled;
//   OnDisable  when it becomes disabled or inactive, and before OnDestroy;
//   OnDestroy  at the destruction stage of the frame in which it (or its object) was destroyed.
// Refs to a component read as none from the moment Destroy is called.
#include <functional>
#include <string_view>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;

class Component : public Handled {
  public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;  // inline, in object.h
    World& world() const;          // inline, in object.h

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, alive, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;  // inline, in object.h

    template <class T>
    T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger contacts: called on every component of both objects, once per touching pair
    /// when the contact begins and once when it ends (see triggers.h).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// The application lost or regained focus / was minimised (front ends call it).
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Starts a routine owned by this component: it runs at once up to its first co_await and
    /// is dropped when this component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// A delayed call by name: runs `fn` once after `delay` seconds (0: next frame); dropped
    /// only if this component is destroyed first.
    void Invoke(double delay, std::function<void()> fn);

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable was called and OnDisable not yet
    // False when the component's class keeps the empty Update / LateUpdate: the frame skips it.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace engine
