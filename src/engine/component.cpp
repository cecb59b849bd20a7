#include "engine/component.h"

#include "engine/object.h"
#include "engine/scheduler.h"
#include "engine/world.h"

namespace engine {

bool Component::CompareTag(std::string_view tag) const {
    return object_->CompareTag(tag);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on && object_ != nullptr) world().mayHaveWoken_ = true;  // may be ready for its start
    // The flag is already stored by now, so on an inactive object, or one still being built, the
    // change is kept without a hook running.
    if (!alive() || !object_->alive() || !object_->activeInHierarchy() || object_->building_)
        return;
    if (on) {
        world().AwakeAndEnable(*object_);
    } else if (enableNotified_) {
        // Cleared before the hook, so code run from OnDisable already finds the notification
        // closed.
        enableNotified_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return world().scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    world().scheduler().Stop(id);
}
void Component::StopAllRoutines() {
    world().scheduler().StopAllOf(*this);
}
void Component::Invoke(double delay, std::function<void()> fn) {
    world().scheduler().Invoke(*this, delay, std::move(fn));
}

}  // namespace engine
