/*
 * Turns the dialog animator's current state and its elapsed time into a panel offset and a shade
 * opacity. Awake stores the panel's position and the shade's alpha once, and LateUpdate computes
 * each pose from those stored values, so nothing adds up from frame to frame. A state other than
 * Show or Hide gives the resting pose.
 */
#include "content/dialog_motion.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace content {

void SetUpDialogAnimator(engine::Animator& animator) {
    animator.AddState("Idle");
    animator.AddState("Show", DIALOG_SHOW_TIME, "Idle");
    animator.AddState("Hide", DIALOG_HIDE_TIME);
    animator.AddTriggerTransition("Idle", "show", "Show");
    animator.AddTriggerTransition("Idle", "hide", "Hide");
}

void DialogMotion::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (panel) restPosition_ = panel->anchoredPosition;
    if (shade) shadeAlpha_ = shade->color.a;
    LateUpdate();
}

void DialogMotion::LateUpdate() {
    engine::Animator* a = anim.get();
    if (a == nullptr) return;
    float shown = 1.0f;  // 0: away, 1: in place
    float fade = 1.0f;
    if (a->IsInState("Show")) {
        const float t = a->stateTime() / DIALOG_SHOW_TIME;
        shown = engine::EaseValue(engine::Ease::OutBack, t);
        fade = engine::EaseValue(engine::Ease::OutQuad, t);
    } else if (a->IsInState("Hide")) {
        const float t = a->stateTime() / DIALOG_HIDE_TIME;
        shown = 1.0f - engine::EaseValue(engine::Ease::InBack, t);
        fade = 1.0f - t;
    }
    // OutBack runs past 1 before it settles, so the offset turns negative: shown = 1.1 with
    // dropHeight 900 puts the panel 90 units below its place.
    if (engine::RectTransform* p = panel.get())
        p->anchoredPosition = restPosition_ + engine::Vec2{0.0f, (1.0f - shown) * dropHeight};
    if (engine::Image* s = shade.get()) s->color.a = shadeAlpha_ * std::clamp(fade, 0.0f, 1.0f);
}

}  // namespace content
