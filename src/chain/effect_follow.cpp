/*
 * Repositions the effect in LateUpdate, after ordinary updates have moved its target.
 */
#include "chain/effect_follow.h"

#include "engine/transform.h"

namespace beadline {

void EffectFollow::LateUpdate() {
    if (engine::Object* t = target.get())
        transform().SetPosition(t->transform().position() + offset);
}

}  // namespace beadline
