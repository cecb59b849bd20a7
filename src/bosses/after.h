#pragma once
// After(owner, delay, task): runs task(owner) `delay` seconds of game time later, as a timed task
// of `owner`, unless the owner is gone by then. The attacks' and obstacles' loops are chains of
// these.
#include "engine/handle.h"
#include "engine/timer.h"

namespace beadline {

template <class C, class F>
void After(C& owner, double delay, F task) {
    engine::Timer::Schedule(owner, delay, [self = engine::Ref<C>(&owner), task] {
        if (C* c = self.get()) task(*c);
    });
}

}  // namespace beadline
