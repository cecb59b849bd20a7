#pragma once
// Timer.Schedule(owner, delay, task): runs `task` once, `delay` seconds of game time later, as a
// timed task of the scene object `owner`. A delay of 0 runs it on the next frame. It cannot be
// cancelled and never runs if `owner` is destroyed or deactivated first.
#include <functional>

namespace engine {

class Object;
class Component;

struct Timer {
    using Task = std::function<void()>;
    static void Schedule(Object& owner, double delay, Task task);
    static void Schedule(Component& owner, double delay, Task task);
};

}  // namespace engine
