/*
 * Creates effects from templates; Follow builds on Spawn, so both treat unset templates and
 * lifetimes alike, and callers must expect an empty reference.
 */
#include "chain/effects.h"

#include "chain/effect_follow.h"
#include "engine/services.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace beadline {

engine::Ref<engine::Object> Effects::Spawn(const engine::Template& effect, engine::Vec3 position,
                                           double lifetime) {
    if (!effect.build) return {};
    engine::World& world = engine::World::Current();
    engine::Object& o = world.Instantiate(effect, position);
    // A lifetime of 0 or less schedules no removal.
    if (lifetime > 0.0) world.Destroy(o, lifetime);
    return engine::Ref<engine::Object>(&o);
}

engine::Ref<engine::Object> Effects::Follow(const engine::Template& effect, engine::Object& target,
                                            double lifetime) {
    engine::Ref<engine::Object> o = Spawn(effect, target.transform().position() + OFFSET, lifetime);
    if (engine::Object* e = o.get()) {
        // The follower is added only to a real copy, and takes the same offset the copy was
        // spawned with, so it does not jump.
        auto& follow = e->AddComponent<EffectFollow>();
        follow.target = engine::Ref<engine::Object>(&target);
        follow.offset = OFFSET;
    }
    return o;
}

void Effects::SetSprite(engine::Object& object, const std::string& sprite) {
    if (auto* r = object.GetComponentInChildren<engine::SpriteRenderer>()) r->sprite = sprite;
}

}  // namespace beadline
