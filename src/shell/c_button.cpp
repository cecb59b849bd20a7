/*
 * Changes look and clickability together so that they agree; a missing Image, label or Button is
 * skipped.
 */
#include "shell/c_button.h"

#include "engine/object.h"

namespace beadline {

void CButton::SetActive(bool active) {
    active_ = active;
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = active ? activeSprite : inactiveSprite;
    if (label) label->color = active ? activeTextColor : inactiveTextColor;
    if (auto* button = GetComponent<engine::Button>()) button->interactable = active;
}

}  // namespace beadline
