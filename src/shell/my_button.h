#pragma once
// MyButton: base of the game's buttons. On start it hooks the click of the Button on its own
// object to OnButtonClick, whose base plays the default button sound. Subclasses that override
// Start call MyButton::Start first.
#include "engine/component.h"

namespace beadline {

class MyButton : public engine::Component {
  public:
    void Start() override;
    virtual void OnButtonClick();
};

}  // namespace beadline
