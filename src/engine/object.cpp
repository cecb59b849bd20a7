/*
 * Keeps an object's cached active state, its counts of updating components and its components'
 * callbacks in step. SetActive works in two passes: RefreshActiveInHierarchy first corrects the
 * cached flags of the whole subtree, then PropagateActive walks it again to wake or disable
 * components. Callbacks therefore read flags that are already up to date below this object.
 */
#include "engine/object.h"

#include "engine/scheduler.h"
#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->object().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = active;
    if (active) world_->mayHaveWoken_ = true;  // a component waiting for its start may be ready
    for (Transform* child : transform_.children()) child->object().RefreshActiveInHierarchy();
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    updaters_ += c->hasUpdate_ ? 1 : 0;
    lateUpdaters_ += c->hasLateUpdate_ ? 1 : 0;
    if (c->hasUpdate_ || c->hasLateUpdate_) world_->updatersChanged_ = true;
    components_.push_back(std::move(c));
    // The component must be in components_ by now, because the world is handed the object and not
    // the new component.
    if (!building_ && alive() && activeInHierarchy()) world_->AwakeAndEnable(*this);
}

void Object::CountUpdaters() {
    updaters_ = 0;
    lateUpdaters_ = 0;
    for (const auto& c : components_) {
        updaters_ += c->hasUpdate_ ? 1 : 0;
        lateUpdaters_ += c->hasLateUpdate_ ? 1 : 0;
    }
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    RefreshActiveInHierarchy();
    PropagateActive(wasActive);
    // Runs once for the whole subtree, after the OnDisable calls, and only if the object really
    // went from active to inactive.
    if (wasActive && !activeInHierarchy()) world_->scheduler().DropInactive();
}

void Object::PropagateActive(bool wasActive) {
    const bool isActive = activeInHierarchy();
    if (wasActive == isActive || !alive()) return;
    if (isActive) {
        world_->AwakeAndEnable(*this);
    } else {
        // Goes by index and rereads the size because OnDisable may add a component, which can move
        // the vector's storage.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.enableNotified_) {
                // Cleared before the call, so that a nested deactivation from inside OnDisable
                // does not notify this component twice.
                c.enableNotified_ = false;
                c.OnDisable();
            }
        }
    }
    // Children whose own flag is set follow the parent's change.
    const auto children = transform_.children();
    for (Transform* child : children) {
        Object& o = child->object();
        if (o.activeSelf_) o.PropagateActive(wasActive);
    }
}

}  // namespace engine
