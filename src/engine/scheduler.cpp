/*
 * Drives coroutines and delayed calls from one list of heap-held entries. An awaiter's
 * await_suspend writes the next wake time, earliest frame and optional predicate into the entry,
 * and Tick later resumes the entry's leaf, the innermost suspended coroutine, or runs its task.
 * Stopping and owner loss only mark an entry dead. Erasing is left to the end of Tick, or to
 * DropDead when no Tick is running, so the indexes Tick holds stay good.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cstdlib>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/world.h"

namespace engine {
namespace {
// Game time is a multiple of the step; this only absorbs rounding in now + delay.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// --- coroutine plumbing -------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    Log().critical("exception escaped a routine");
    std::abort();
}

// A finished sub-routine makes its parent the leaf and transfers control straight to it, so the
// parent goes on in the same frame. A root has no parent: it marks the entry done, and the no-op
// handle returns control to whoever called resume.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        p.entry->leaf = p.parent;
        return p.parent;
    }
    if (p.entry) p.entry->done = true;
    return coro::noop_coroutine();
}

// Makes the child share the parent's entry, so a wait inside the child sets the same wake time and
// Tick resumes the child, not the parent.
coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.parent = parent;
    child.entry = parent.promise().entry;
    child.entry->leaf = h_;
    return h_;
}

// At game time 2.0 in frame 10, a delay of 0.5 gives wakeTime 2.5 and minFrame 11; a delay of 0 is
// held back by minFrame alone. The predicate of an earlier wait is cleared too.
void Scheduler::SetDelay(detail::RoutineEntry& e, double seconds) {
    e.wakeTime = e.world->time() + seconds;
    e.minFrame = e.world->frameCount() + 1;
    e.until = {};
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    Scheduler::SetDelay(*h.promise().entry, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Scheduler::SetDelay(*h.promise().entry, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::RoutineEntry& e = *h.promise().entry;
    Scheduler::SetDelay(e, 0.0);
    // Must follow SetDelay, which clears the predicate.
    e.until = pred;
}

// --- scheduler ------------------------------------------------------------------------------

Scheduler::~Scheduler() = default;

detail::RoutineEntry& Scheduler::NewEntry(Object& owner, Component* component) {
    auto e = std::make_unique<detail::RoutineEntry>();
    e->id = ++nextId_;
    e->world = world_;
    e->ownerObject = Ref<Object>(&owner);
    if (component) e->ownerComponent = Ref<Component>(component);
    entries_.push_back(std::move(e));
    return *entries_.back();
}

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid() || !owner.alive()) return 0;
    detail::RoutineEntry& e = NewEntry(owner.object(), &owner);
    e.root = std::move(routine);
    e.root.h_.promise().entry = &e;
    e.leaf = e.root.h_;
    const RoutineId id = e.id;
    // A routine runs at once up to its first wait. `e` stays valid: entries are heap-held.
    e.leaf.resume();
    return id;
}

RoutineId Scheduler::Schedule(Object& owner, double delay, std::function<void()> task) {
    if (!owner.alive()) return 0;
    detail::RoutineEntry& e = NewEntry(owner, nullptr);
    e.task = std::move(task);
    SetDelay(e, delay);
    return e.id;
}

RoutineId Scheduler::Invoke(Component& owner, double delay, std::function<void()> task) {
    if (!owner.alive()) return 0;
    detail::RoutineEntry& e = NewEntry(owner.object(), &owner);
    e.task = std::move(task);
    e.stopsWhenInactive = false;
    SetDelay(e, delay);
    return e.id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
}

// Delayed calls carry a task and are passed over, so just the component's routines stop.
void Scheduler::StopAllOf(const Component& owner) {
    for (auto& e : entries_)
        if (e->ownerComponent.get() == &owner && !e->task) e->dead = true;
}

bool Scheduler::OwnerGone(const detail::RoutineEntry& e) const {
    Object* o = e.ownerObject.get();
    if (o == nullptr) return true;
    // A nonzero index means a component was recorded, which tells a destroyed one from an entry
    // that had none.
    if (e.ownerComponent.handle().index != 0 && !e.ownerComponent) return true;
    return e.stopsWhenInactive && !o->activeInHierarchy();
}

void Scheduler::Tick() {
    ++ticking_;
    const double now = world_->time();
    const std::uint64_t frame = world_->frameCount();
    // Entries added by a routine or task during this pass lie beyond n and are first considered in
    // the next Tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.done || e.dead) continue;
        if (OwnerGone(e)) {
            e.dead = true;
            continue;
        }
        if (frame < e.minFrame || now + kTimeEpsilon < e.wakeTime) continue;
        if (e.until && !e.until()) continue;
        if (e.task) {
            e.done = true;
            auto task = std::move(e.task);
            task();
        } else {
            e.leaf.resume();
        }
    }
    --ticking_;
    std::erase_if(entries_, [](const auto& e) { return e->done || e->dead; });
}

void Scheduler::DropDead() {
    for (auto& e : entries_)
        if (!e->done && OwnerGone(*e)) e->dead = true;
    if (ticking_ == 0) std::erase_if(entries_, [](const auto& e) { return e->done || e->dead; });
}

// Marks without erasing, so it can be called from inside a routine that Tick is resuming.
void Scheduler::DropInactive() {
    for (auto& e : entries_)
        if (!e->done && e->stopsWhenInactive && OwnerGone(*e)) e->dead = true;
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->done && !e->dead; }));
}

void Timer::Schedule(Object& owner, double delay, Task task) {
    owner.world().scheduler().Schedule(owner, delay, std::move(task));
}

// Ownership goes to the object, so the timer can outlive the component.
void Timer::Schedule(Component& owner, double delay, Task task) {
    Schedule(owner.object(), delay, std::move(task));
}

}  // namespace engine
