/*
 * Moves the touch area to its object's screen point each frame before testing the pointer, so a
 * press is judged against the current position. `down_` pairs the two events: onMouseUp fires only
 * after an onMouseDown.
 */
#include "shooter/ui_event.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

void UIEvent::Follow(engine::Component& c) {
    auto* rect = c.GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::Main();
    if (rect == nullptr || camera == nullptr) return;
    const engine::UiSystem& ui = c.world().ui();
    rect->anchorMin = rect->anchorMax = engine::Vec2{0.0f};
    rect->anchoredPosition = ui.ScreenToCanvas(camera->WorldToScreen(c.transform().position()));
}

void UIEvent::FollowObject() {
    Follow(*this);
}

void UIEvent::Update() {
    FollowObject();
    const engine::Input& input = world().input();
    if (input.pointerPressed() && interactable) {
        const engine::UiSystem& ui = world().ui();
        if (ui.HitTest(ui.ScreenToCanvas(input.pointerScreen())) == this) {
            down_ = true;
            onMouseDown.Invoke();
        }
    }
    // The release is not hit-tested, so it counts away from the control too. A pointer no longer
    // held also ends the press.
    if (down_ && (input.pointerReleased() || !input.pointerHeld())) {
        down_ = false;
        onMouseUp.Invoke();
    }
}

}  // namespace beadline
