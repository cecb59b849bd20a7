#pragma once
// UIEvent: the cannon's own touch area. It is an interface control, so the play field does not
// fire while the pointer is over it, and it reports a press that starts on it (onMouseDown) and
// the release that ends that press (onMouseUp). Its rectangle (a RectTransform on the same
// object) is kept centred on the screen point of its object every frame, so it follows a
// cannon that moves.
#include "engine/event.h"
#include "engine/ui.h"

namespace beadline {

class UIEvent : public engine::Selectable {
  public:
    engine::Event<> onMouseDown;
    engine::Event<> onMouseUp;

    void Update() override;
    /// Keeps the RectTransform of `c`'s object centred on the screen point of that object.
    static void Follow(engine::Component& c);

  protected:
    void Click() override {}

  private:
    void FollowObject();
    bool down_ = false;
};

}  // namespace beadline
