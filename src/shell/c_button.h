#pragma once
// CButton: a button with an active and an inactive look. Inactive swaps the sprite, switches
// the label colour and makes the Button on its object non-interactive.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/types.h"
#include "engine/ui.h"

namespace beadline {

class CButton : public engine::Component {
  public:
    std::string activeSprite, inactiveSprite;
    engine::Color activeTextColor = engine::Color::White();
    engine::Color inactiveTextColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Ref<engine::Text> label;

    bool IsActive() const { return active_; }
    void SetActive(bool active);

  private:
    bool active_ = true;
};

}  // namespace beadline
