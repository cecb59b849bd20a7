#pragma once
// UltiMate: the ultimate gauge (static `instance`). Combo steps feed `value`; once it reaches
// `max` the gauge glows, and its button (Onclick) empties it and loads the ultimate ball into
// the cannon. Below `max` the button does nothing.
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace beadline {

class UltiMate : public engine::Component {
  public:
    static engine::Ref<UltiMate> instance;

    int value = 0;
    int max = 1000;
    engine::Ref<engine::Image> ultimate;  // the gauge picture
    engine::Ref<engine::Animator> anim;   // plays "Glass_animation" while full
    engine::Ref<engine::Button> button;   // bound to Onclick when the gauge starts

    void Onclick();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace beadline
