#pragma once
// Pusher: the creature at the rear of every wave. It is linked and moved like a chain ball, has
// no colour, does not roll (it turns to face the path) and walks in step with the chain.
#include "chain/sphere.h"
#include "engine/handle.h"

namespace chain {

/// Stand-in for the engine's animator until it is merged: only the playback speed matters here.
struct PusherAnimator {
    float speed = 1.0f;
};

class Pusher : public Sphere {
  public:
    PusherAnimator anim1, anim2;

    void Update() override;
    void UpdateRotation(float v) override;
};

}  // namespace chain
