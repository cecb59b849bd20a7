// Ball-level rules of the special balls: bursting with a colour's effect, gaining and losing ice.
#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "engine/world.h"
#include "shell/utils.h"

namespace beadline {

namespace {

constexpr engine::Vec3 BREAK_ICE_OFFSET{0.0f, 0.0f, -0.3f};
constexpr double BREAK_ICE_TIME = 1.0;

}  // namespace

void Sphere::Explode(Sphere& look) {
    // The position is taken before Explode2, so where the burst effect appears does not depend on
    // what that call does to the ball.
    const engine::Vec3 at = position();
    Explode2(look);
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr || !Utils::IsNormalBall(look.type)) return;
    const auto i = static_cast<std::size_t>(look.type);
    if (i < utils->sphereExplosionColors.size())
        Effects::Spawn(utils->sphereExplosionColors[i], at + Effects::OFFSET,
                       MonoUtils::EFFECT_TIME);
}

void Sphere::BreakIce() {
    if (iceLayer <= 0) return;
    --iceLayer;
    if (iceLayer == 0) {
        --a;  // the ice boss follows this count down
        if (engine::Object* cover = iceCover.get()) world().Destroy(*cover);
        iceCover.Reset();
    } else {
        UpdateIceCover();
    }
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr) return;
    // The layer count has already dropped, so the effect is chosen by the layers left: going from
    // 3 to 2 uses entry 2, and losing the last layer uses entry 0.
    const auto i = static_cast<std::size_t>(iceLayer);
    if (i >= utils->breakIceFx.size()) return;
    engine::Ref<engine::Object> fx =
        Effects::Spawn(utils->breakIceFx[i], position() + BREAK_ICE_OFFSET, BREAK_ICE_TIME);
    // As a child of the ball's transform the effect moves along with the ball while it plays.
    if (engine::Object* o = fx.get()) o->transform().SetParent(&transform());
}

void Sphere::UpdateIceCover() {
    engine::Object* cover = iceCover.get();
    MonoUtils* utils = MonoUtils::instance.get();
    if (cover == nullptr || utils == nullptr || iceLayer <= 0) return;
    // Sprites are indexed from zero, so one layer shows entry 0 and three layers show entry 2.
    const auto i = static_cast<std::size_t>(iceLayer - 1);
    if (i < utils->iceCoverSprites.size()) Effects::SetSprite(*cover, utils->iceCoverSprites[i]);
}

bool Sphere::AddIceLayer() {
    if (iceLayer >= MAX_ICE_LAYERS) return false;
    ++iceLayer;
    MonoUtils* utils = MonoUtils::instance.get();
    // A cover is created only while none is held; further layers just change its sprite through
    // UpdateIceCover.
    if (!iceCover && utils != nullptr && utils->iceCover.build) {
        engine::Transform* parent = controller ? &controller->transform() : nullptr;
        iceCover = world().Instantiate(utils->iceCover, position(), engine::kIdentity, parent);
    }
    // A pusher counts its layers but shows no cover: the reference is emptied, so UpdateIceCover
    // returns early.
    if (type == Type::Pusher) {
        if (engine::Object* cover = iceCover.get()) world().Destroy(*cover);
        iceCover.Reset();
    }
    UpdateIceCover();
    return true;
}

void Sphere::ClearIce() {
    // Drops every layer at once; unlike BreakIce it spawns no effect and leaves `a` as it is.
    iceLayer = 0;
    if (engine::Object* cover = iceCover.get()) world().Destroy(*cover);
    iceCover.Reset();
}

}  // namespace beadline
