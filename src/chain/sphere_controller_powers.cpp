// Chain-wide rules of the special balls: the bomb blast, the fire sweep, and what an explosion
// does to the balls beside it (revealing hidden balls, breaking ice).
#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/game_state.h"
#include "engine/timer.h"
#include "engine/world.h"
#include "shell/sound.h"

namespace beadline {

namespace {

constexpr int BOMB_REACH = 2;
constexpr int FIRE_REACH = 120;
// A blast gives hidden and black balls one of the first four colours, never their own.
constexpr int BLAST_COLOURS = 4;

}  // namespace

void SphereController::SetLook(Sphere& ball, int look) {
    MonoUtils* utils = MonoUtils::instance.get();
    if (utils == nullptr || look < 0 || look >= static_cast<int>(utils->sphereMaterials.size()))
        return;
    Effects::SetSprite(ball.object(), utils->sphereMaterials[static_cast<std::size_t>(look)]);
}

void SphereController::RevealHiddenSphere(Sphere* ball) {
    if (ball == nullptr || ball->type != Type::Hidden) return;
    SetLook(*ball, static_cast<int>(ball->hiddenType));
    // The colour was counted as in play from the start, so the list stays as it is.
    ball->type = ball->hiddenType;
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Follow(utils->hiddenExplosion, ball->object(), MonoUtils::EFFECT_TIME);
}

void SphereController::BreakIceSphere(Sphere* ball) {
    if (ball != nullptr && ball->iceLayer > 0) ball->BreakIce();
}

void SphereController::OnBombTouchSphere(Sphere& hit) {
    engine::World& world = engine::World::Current();
    for (Sphere* s : hit.GetAroundSpheres(BOMB_REACH)) {
        if (s->type == Type::Ghost || s->type == Type::Stone) continue;
        s->willExplode = true;
        if (s->type == Type::Hidden || s->type == Type::Black) {
            const int colour = world.random().Range(0, BLAST_COLOURS);
            SetLook(*s, colour);
            ChangeSphereType(*s, static_cast<Type>(colour));
        }
    }
    engine::Ref<Sphere> target(&hit);
    engine::Ref<SphereController> self(this);
    engine::Timer::Schedule(*this, 0.0, [target, self] {
        GameState::EndFlying();
        if (self && target && self->IndexOf(*target) >= 0) self->OnListSpheresChanged(*target, 1);
    });
    Sound::PlayEffect(Sound::Others::Explosion);
}

void SphereController::OnFireTouchSphere(Sphere& hit) {
    const Type kind = hit.type;
    int swept = 0;
    for (Sphere* s : hit.GetAroundSpheres(FIRE_REACH)) {
        if (s->type != kind || s->type == Type::Ghost) continue;
        if (s->iceLayer > 0)
            s->BreakIce();
        else
            s->Explode(*s);
        ++swept;
    }
    if (swept == 0) return;
    // Every swept ball asks for the same thing next frame; once is enough.
    engine::Ref<SphereController> self(this);
    engine::Timer::Schedule(*this, 0.0, [self] {
        GameState::EndFlying();
        if (self) self->ArrangeSpheres(true);
    });
}

}  // namespace beadline
