/*
 * Routes the Button's click through the virtual OnButtonClick, so an override replaces the default
 * sound unless it calls the base.
 */
#include "shell/my_button.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "shell/sound.h"

namespace beadline {

void MyButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, [this] { OnButtonClick(); });
}

void MyButton::OnButtonClick() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

}  // namespace beadline
