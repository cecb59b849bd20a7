/*
 * Destroys its own object when a collider tagged "Sphere" enters its trigger.
 */
#include "shooter/delete.h"

#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

void Delete::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Sphere")) world().Destroy(object());
}

}  // namespace beadline
