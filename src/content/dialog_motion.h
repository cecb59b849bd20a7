#pragma once
// How a dialog's animator states look: the panel drops in from above with a little overshoot
// while "Show" plays and the shade fades in; "Hide" lifts it away and fades the shade out;
// "Idle" rests in place. Added after the animator, so it reads the state of this frame.
#include "engine/component.h"
#include "engine/types.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
}  // namespace engine

namespace content {

/// Lengths of the dialog clips, seconds.
inline constexpr float DIALOG_SHOW_TIME = 0.3f;
inline constexpr float DIALOG_HIDE_TIME = 0.22f;

/// The dialog graph: Idle --show--> Show (back to Idle when played); Idle --hide--> Hide.
void SetUpDialogAnimator(engine::Animator& animator);

class DialogMotion : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Image> shade;
    /// How far above its place the panel starts, canvas units.
    float dropHeight = 900.0f;

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Vec2 restPosition_{0.0f};
    float shadeAlpha_ = 1.0f;
};

}  // namespace content
