#pragma once
// Pusher: the creature at the rear of every wave. It is linked and moved like a chain ball, has
// no colour, does not roll (it turns to face the path) and walks in step with the chain.
#include "chain/sphere.h"
#include "engine/animator.h"
#include "engine/handle.h"

namespace beadline {

class Pusher : public Sphere {
  public:
    engine::Ref<engine::Animator> anim1, anim2;  // the creature's two animated parts

    void Update() override;
    void UpdateRotation(float v) override;
};

}  // namespace beadline
