#include "engine/input.h"

namespace engine {

void Input::QueuePointer(PointerEvent e) {
    queuedPosition_ = e.screen;
    if (e.kind == PointerEvent::Kind::Down) {
        downQueued_ = true;
        queuedHeld_ = true;
    } else if (e.kind == PointerEvent::Kind::Up) {
        upQueued_ = true;
        queuedHeld_ = false;
    }
}

void Input::Latch() {
    // A press and release between two steps still shows as a press this frame and a release
    // the next, so a quick tap is never lost.
    pressed_ = downQueued_;
    released_ = upQueued_ && !downQueued_;
    if (downQueued_) {
        held_ = true;
        upQueued_ = upQueued_ && !queuedHeld_;
        downQueued_ = false;
    } else {
        if (upQueued_) held_ = false;
        upQueued_ = false;
    }
    position_ = queuedPosition_;
    back_ = backQueued_;
    backQueued_ = false;
    arrow_ = arrowQueued_;
    arrowQueued_ = 0;
    wheel_ = wheelQueued_;
    wheelQueued_ = 0.0f;
}

}  // namespace engine
