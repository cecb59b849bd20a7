/*
 * Enters each body in the world's trigger registry on Awake and removes it on destruction.
 */
#include "engine/rigidbody.h"

#include "engine/triggers.h"
#include "engine/world.h"

namespace engine {

void Rigidbody::Awake() {
    world().triggers().Register(*this);
}
void Rigidbody::OnDestroy() {
    world().triggers().Unregister(*this);
}

}  // namespace engine
