/*
 * Each rule takes the fired ball and the chain ball it struck, shows an effect and lets the struck
 * ball's chain settle the result. Bomb and fire destroy the shot and leave the choice of victims
 * to the chain, while the other rules explode or recolour balls here and then call ArrangeSpheres.
 * Ultimate and piercing shots give up their flight entry but are not destroyed, so they can strike
 * again.
 */
#include "shooter/power_balls.h"

#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/level_score.h"
#include "shell/sound.h"
#include "shooter/score_number.h"
#include "shooter/sphere_impact.h"

namespace beadline {

namespace {

constexpr int COLOR_REACH = 2;
constexpr int ULTIMATE_REACH = 1;
constexpr double STRUCK_EFFECT_TIME = 3.0;

MonoUtils* Utils() {
    return MonoUtils::instance.get();
}

void ArrangeChain(Sphere& any, bool isExploding) {
    if (SphereController* chain = any.controller.get()) chain->ArrangeSpheres(isExploding);
}

}  // namespace

// The blast is shown at the struck ball, not at the bomb. If `hit` has no chain, the bomb is still
// used up but nothing else happens.
void SpecialBalls::OnBomb(Sphere& bomb, Sphere& hit) {
    if (MonoUtils* u = Utils())
        Effects::Spawn(u->bombExplosion, hit.position() + Effects::OFFSET, MonoUtils::EFFECT_TIME);
    bomb.MyDestroy();
    if (SphereController* chain = hit.controller.get()) chain->OnBombTouchSphere(hit);
}

void SpecialBalls::OnFire(Sphere& fire, Sphere& hit) {
    if (MonoUtils* u = Utils())
        Effects::Spawn(u->colorExplosion, hit.position() + Effects::OFFSET, MonoUtils::EFFECT_TIME);
    fire.MyDestroy();
    if (SphereController* chain = hit.controller.get()) chain->OnFireTouchSphere(hit);
}

void SpecialBalls::OnUltimate(Sphere& ultimate, Sphere& hit) {
    // Fetched before the loop because it is needed after the balls around `hit` have exploded.
    SphereController* chain = hit.controller.get();
    for (Sphere* s : hit.GetAroundSpheres(ULTIMATE_REACH)) {
        if (MonoUtils* u = Utils())
            Effects::Follow(u->colorExplosion, s->object(), FOLLOW_EFFECT_TIME);
        s->ClearIce();
        s->Explode2(*s);
    }
    // The ultimate is not destroyed here, so this runs again on its next hit; EndFlying then finds
    // the flight already ended and returns.
    SphereImpact::EndFlying(ultimate);
    if (chain != nullptr) chain->ArrangeSpheres(true);
    Sound::PlayEffect(Sound::Others::ChangeColor);
}

void SpecialBalls::OnColor(Sphere& changer, Sphere& hit) {
    // Copied first, since the changer is destroyed before the loop uses its colour.
    const int colour = changer.colorIndex;
    SphereImpact::EndFlying(changer);
    changer.MyDestroy();
    for (Sphere* s : hit.GetAroundSpheres(COLOR_REACH)) {
        // Stones keep both their look and their type, even within reach.
        if (s->type == Sphere::Type::Stone) continue;
        SphereController::SetLook(*s, colour);
        // The colour index is cast straight to a type, so the numbering of the colours and of
        // Sphere::Type must stay aligned.
        SphereController::ChangeSphereType(*s, static_cast<Sphere::Type>(colour));
        if (MonoUtils* u = Utils())
            Effects::Follow(u->colorExplosion, s->object(), FOLLOW_EFFECT_TIME);
    }
    ArrangeChain(hit, false);
    Sound::PlayEffect(Sound::Others::ChangeColor);
}

void SpecialBalls::OnPiercing(Sphere& ball, Sphere& hit) {
    SphereController* chain = hit.controller.get();
    hit.ClearIce();
    if (MonoUtils* u = Utils()) Effects::Follow(u->bombExplosion, hit.object(), STRUCK_EFFECT_TIME);
    hit.Explode2(hit);
    SphereImpact::EndFlying(ball);
    if (chain != nullptr) chain->ArrangeSpheres(false);
    // The shot has not been destroyed, so its type can still choose the sound.
    Sound::PlayEffect(ball.type == Sphere::Type::Laser ? Sound::Others::Bomtime
                                                       : Sound::Others::ChangeColor);
}

void SpecialBalls::OnGhost(Sphere& ball, Sphere& ghost) {
    RemoveStruck(ball, ghost, true);
}

void SpecialBalls::OnTimedBomb(Sphere& ball, Sphere& bomb) {
    RemoveStruck(ball, bomb, false);
}

// Shared by ghosts and timed bombs: `ghost` selects the effect, the sound and the flag passed to
// ArrangeSpheres. The chain and the neighbour behind are looked up before the target explodes.
void SpecialBalls::RemoveStruck(Sphere& ball, Sphere& target, bool ghost) {
    SphereController* chain = target.controller.get();
    if (chain != nullptr && chain->IndexOf(target) == 0) {
        // The last ball of its wave: the pusher behind has nothing left to push.
        Sphere* behind = target.GetPrevious();
        if (behind != nullptr && behind->type == Sphere::Type::Pusher) {
            behind->Explode2(*behind);
            LevelScore::Award(LevelScore::PUSHER_BONUS);
        }
    }
    --Sphere::c;
    if (MonoUtils* u = Utils())
        Effects::Spawn(ghost ? u->GhostExplosion : u->Bomtime, target.position() + Effects::OFFSET,
                       STRUCK_EFFECT_TIME);
    SphereImpact::EndFlying(ball);
    ball.MyDestroy();
    target.Explode2(target);
    if (chain != nullptr) chain->ArrangeSpheres(ghost);
    Sound::PlayEffect(ghost ? Sound::Others::ChangeColor : Sound::Others::Bomtime);
}

}  // namespace beadline
