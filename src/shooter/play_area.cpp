/*
 * Only a ball still in the Flying state is removed on exit; chain balls and other objects cross
 * the boundary unaffected.
 */
#include "shooter/play_area.h"

#include "chain/sphere.h"
#include "engine/object.h"
#include "shooter/sphere_impact.h"

namespace beadline {

void PlayArea::OnTriggerExit(engine::Collider& other) {
    auto* ball = other.object().GetComponent<Sphere>();
    if (ball == nullptr || ball->status != Sphere::Status::Flying) return;
    ball->MyDestroy();
    SphereImpact::EndFlying(*ball);
}

}  // namespace beadline
