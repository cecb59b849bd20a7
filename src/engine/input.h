#pragma once
// Pointer (mouse or touch), mouse-wheel, back-key and arrow-key state for one frame. A front end
// (or a headless script) queues raw events; the world latches them at the input stage of the next
// step, so that game code reads stable values for the whole frame.
#include "engine/types.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 screen;  // pixels, origin top-left, y down
};

class Input {
  public:
    // Queued by front ends between steps.
    void QueuePointer(PointerEvent e);
    void QueueBack() { backQueued_ = true; }
    /// A press of the left (−1) or right (+1) arrow key.
    void QueueArrow(int direction) { arrowQueued_ = direction < 0 ? -1 : 1; }
    /// Wheel notches; positive when the wheel turns away from the player (the view goes up).
    void QueueWheel(float notches) { wheelQueued_ += notches; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    /// Applies queued events: called at the input stage.
    void Latch();

    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerScreen() const { return position_; }
    bool backPressed() const { return back_ && !backCaptured_; }
    /// While an overlay over the whole game (a full-screen advertisement) holds the back key,
    /// the game reads no back press and the overlay reads it here.
    void CaptureBack(bool on) { backCaptured_ = on; }
    bool capturedBackPressed() const { return back_ && backCaptured_; }
    /// −1 or +1 when the left or right arrow key went down this frame, else 0.
    int arrowPressed() const { return arrow_; }
    /// Wheel notches turned since the last frame (see QueueWheel).
    float wheel() const { return wheel_; }
    Vec2 screenSize() const { return screenSize_; }

    /// Set by the UI stage: the pointer is over an interactive control this frame.
    bool pointerOverControl() const { return overControl_; }
    void SetPointerOverControl(bool v) { overControl_ = v; }

  private:
    bool downQueued_ = false, upQueued_ = false, backQueued_ = false;
    bool queuedHeld_ = false;
    Vec2 queuedPosition_{0.0f};
    bool held_ = false, pressed_ = false, released_ = false, back_ = false;
    int arrowQueued_ = 0, arrow_ = 0;
    bool overControl_ = false, backCaptured_ = false;
    Vec2 position_{0.0f};
    float wheelQueued_ = 0.0f, wheel_ = 0.0f;
    Vec2 screenSize_{540.0f, 960.0f};
};

}  // namespace engine
