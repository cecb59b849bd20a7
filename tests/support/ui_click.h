#pragma once
// A press and release at the centre of a control, through the input a player uses: the press
// lands in one frame, the release (the click) in the next.
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace testing_support {

inline void Click(engine::World& world, engine::Object& control) {
    const engine::Rect r = control.GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Vec2 at = world.ui().CanvasToScreen(r.center());
    world.input().QueuePointer({engine::PointerEvent::Kind::Down, at});
    world.Step();
    world.input().QueuePointer({engine::PointerEvent::Kind::Up, at});
    world.Step();
}

}  // namespace testing_support
