#pragma once
// LevelButton: one numbered button of the map. Its level is its position among its siblings + 1.
// Locked levels (beyond the unlocked one) are inactive; won levels show their best stars (a
// missing count shows one star); the frontier level shows the star effect. A click chooses the
// level and starts the level scene with the fade.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace beadline {

class LevelButton : public engine::Component {
  public:
    engine::Ref<engine::Object> stars;
    engine::Ref<engine::Object> star1, star2, star3;  // all hidden initially
    engine::Template starEffect;
    engine::Ref<engine::Text> levelText;
    int level = 0;

    void Start() override;
    void OnClick();
};

}  // namespace beadline
