/*
 * Sends clicks and direct sets through SetIsOn, so the sprite is refreshed with each change of
 * state.
 */
#include "shell/t_button.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

void TButton::SetIsOn(bool value) {
    isOn = value;
    UpdateImage();
}

void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}

void TButton::UpdateImage() {
    // Without an Image on the object only the state changes.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = isOn ? on : off;
}

}  // namespace beadline
