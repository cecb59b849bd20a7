/*
 * Sets the creature's walking rate from its chain speed and turns it towards the next waypoint.
 */
#include "chain/pusher.h"

#include <cmath>

#include "chain/sphere_controller.h"

namespace beadline {

void Pusher::Update() {
    Sphere::Update();
    // The creature walks in step with the chain.
    const float normal = controller ? controller->defaultSpeed : 0.0f;
    // Speed 3 with a default of 2 plays at 1.5; a pause or a zero default gives 0.
    const float rate = normal != 0.0f ? (isPausing ? 0.0f : speed) / normal : 0.0f;
    if (anim1) anim1->speed = rate;
    if (anim2) anim2->speed = rate;
}

void Pusher::UpdateRotation(float /*v*/) {
    const auto& w = waypoints();
    const auto next = static_cast<std::size_t>(pathIndex + 1);
    if (next >= w.size()) return;
    const engine::Vec3 d = w[next] - position();
    // Zero rotation faces up, so a waypoint straight to the right gives -90 degrees.
    const float angle = std::atan2(d.y, d.x) - glm::radians(90.0f);
    transform().SetRotation(glm::angleAxis(angle, engine::Vec3{0.0f, 0.0f, 1.0f}));
}

}  // namespace beadline
