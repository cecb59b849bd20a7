/*
 * Derives the gauge picture and its glow from `value` and `max` each frame, so code that changes
 * them has nothing to call here.
 */
#include "shooter/ulti_mate.h"

#include "shooter/ball_shooter.h"

namespace beadline {

engine::Ref<UltiMate> UltiMate::instance;

void UltiMate::Awake() {
    instance = this;
}

void UltiMate::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UltiMate::Start() {
    if (engine::Button* b = button.get()) b->onClick.Add(*this, [this] { Onclick(); });
}

void UltiMate::Update() {
    // 250 of 1000 fills 0.25; a `max` of 0 shows empty instead of dividing by zero.
    if (engine::Image* gauge = ultimate.get())
        gauge->fillAmount = max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
    // The state check keeps a full gauge from restarting its animation every frame.
    if (engine::Animator* a = anim.get();
        a != nullptr && value >= max && !a->IsInState("Glass_animation"))
        a->Play("Glass_animation");
}

void UltiMate::Onclick() {
    if (value < max) return;
    value = 0;
    if (BallShooter* shooter = BallShooter::instance.get()) shooter->CreateUltimate();
}

}  // namespace beadline
