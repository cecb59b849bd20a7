/*
 * Scrolls the content by wheel and by pointer drag, clamping both to limits worked out afresh each
 * frame.
 */
#include "content/map_scroll.h"

#include <algorithm>

#include "engine/ui.h"
#include "engine/world.h"
#include "shell/dialog_controller.h"

namespace content {

engine::Vec2 MapScroll::Bounds() const {
    if (!content || !viewport) return {0.0f, 0.0f};
    const float overflow = content->size().y - viewport->size().y;
    // Content 2000 tall in a 960 viewport may sit from -1040 to 0; content that fits gets 0 to 0
    // and cannot move.
    return {-std::max(overflow, 0.0f), 0.0f};
}

void MapScroll::Update() {
    engine::RectTransform* c = content.get();
    if (c == nullptr) return;
    const engine::Input& in = world().input();
    const beadline::DialogController* dialogs = beadline::DialogController::instance.get();
    const engine::Vec2 b = Bounds();
    if (in.wheel() != 0.0f && !(dialogs && dialogs->IsDialogShowing())) {
        // Turning the wheel away shows what lies above: the content goes down.
        c->anchoredPosition.y =
            std::clamp(c->anchoredPosition.y - in.wheel() * wheelStep, b.x, b.y);
    }
    const float y = world().ui().ScreenToCanvas(in.pointerScreen()).y;
    if (in.pointerPressed()) {
        dragging_ = true;
        // Starting from the press point makes the first frame's drag zero, so the list does not
        // jump.
        lastY_ = y;
    }
    if (!in.pointerHeld()) dragging_ = false;
    if (!dragging_) return;
    c->anchoredPosition.y = std::clamp(c->anchoredPosition.y + (y - lastY_), b.x, b.y);
    // Updated even when the clamp stops the content, so reversing the drag moves it at once.
    lastY_ = y;
}

}  // namespace content
