/*
 * Applies the effect of a hostile object to the ball it touches. Install registers one handler per
 * tag with SphereImpact, and each handler leads to OnTouch, which picks the effect by tag and
 * checks whether the ball qualifies. The helpers then change the ball, play flash and sound, and
 * trace the result. Except for "Fire", which wants a flying ball, the hazards act on balls that
 * are Moving. Install must run before any touch can have an effect.
 */
#include "shooter/hazards.h"

#include <algorithm>
#include <string>

#include "chain/effects.h"
#include "chain/mono_utils.h"
#include "chain/sphere_controller.h"
#include "core/play_trace.h"
#include "engine/world.h"
#include "shell/sound.h"
#include "shooter/ice_boom.h"
#include "shooter/sphere_impact.h"

namespace beadline {

namespace {

using Type = Sphere::Type;

// DarkenAtRandom draws from the range these two span, so they must stay neighbours; a number
// between them would be treated as hidden.
constexpr int BLACK_LOOK = 6;
constexpr int HIDDEN_LOOK = 7;

// These views point at string literals, which live as long as the program, so the handlers can
// keep them. A tag tested in OnTouch but absent here gets no handler from Install.
constexpr std::string_view TAGS[] = {"Bullet",   "Fire",     "thunder",  "thunder1", "thunder2",
                                     "thunder3", "thunder4", "thunder5", "xoabang"};

bool IsMoving(const Sphere& ball) {
    return ball.status == Sphere::Status::Moving;
}

bool Immune(const Sphere& ball) {
    return ball.type == Type::Ghost || ball.type == Type::Stone;
}

// Ice hazards reach every rolling chain ball but ghosts and stones (the pusher too); the path
// runner that rolls along a new track is no chain ball.
bool Affected(const Sphere& ball) {
    return IsMoving(ball) && ball.type != Type::Trace && !Immune(ball);
}

// The dark bolts leave the pusher and balls that are already dark alone.
bool Darkenable(const Sphere& ball) {
    return Affected(ball) && ball.type != Type::Pusher && ball.type != Type::Hidden &&
           ball.type != Type::Black;
}

// `before` is passed in because the ball's type may already have changed by now. The index is -1
// for a ball without a chain.
void Trace(std::string_view tag, const Sphere& ball, Type before, std::string_view effect) {
    if (!PlayTrace::enabled()) return;
    const SphereController* chain = ball.controller.get();
    PlayTrace::Emit("hazard", {{"tag", tag},
                               {"ball", Sphere::TypeName(before)},
                               {"index", chain != nullptr ? chain->IndexOf(ball) : -1},
                               {"effect", effect},
                               {"kind", Sphere::TypeName(ball.type)},
                               {"ice", ball.iceLayer}});
}

void Flash(Sphere& ball, double seconds) {
    if (MonoUtils* utils = MonoUtils::instance.get())
        Effects::Follow(utils->colorExplosion, ball.object(), seconds);
}

void Freeze(std::string_view tag, Sphere& ball) {
    // Must be read before AddIceLayer raises the count, or the first layer could not be told from
    // a further one.
    const bool first = ball.iceLayer == 0;
    const Type before = ball.type;
    if (!ball.AddIceLayer()) return;  // four layers already: nothing shows
    Flash(ball, Hazards::ICE_EFFECT_TIME);
    Sound::PlayEffect(Sound::Others::ChangeColor);
    Trace(tag, ball, before, first ? "freeze" : "layer");
}

void Melt(std::string_view tag, Sphere& ball) {
    ball.ClearIce();
    Flash(ball, Hazards::ICE_EFFECT_TIME);
    Trace(tag, ball, ball.type, "melt");
}

// `look` is BLACK_LOOK or HIDDEN_LOOK.
void Darken(std::string_view tag, Sphere& ball, int look) {
    const Type before = ball.type;
    SphereController::SetLook(ball, look);
    MonoUtils* utils = MonoUtils::instance.get();
    if (look == BLACK_LOOK) {
        SphereController::ChangeSphereType(ball, Type::Black);
    } else {
        SphereController::ChangeSphereType(ball, Type::Hidden);
        // The colour kept under the hidden look, drawn anew rather than taken from the ball's
        // former type.
        ball.hiddenType = static_cast<Type>(SphereController::GetNormalRandom());
        // A hidden ball's colour counts as in play until it is revealed or destroyed, which
        // takes it off the count again.
        SphereController::Add2ListTypes(ball.hiddenType);
    }
    if (utils != nullptr) {
        // Only "thunder2" gets the hidden burst; a ball that "thunder3" or "thunder4" happens to
        // hide gets the ordinary colour flash.
        const bool hiddenFlash = look == HIDDEN_LOOK && tag == "thunder2";
        Effects::Follow(hiddenFlash ? utils->hiddenExplosion : utils->colorExplosion, ball.object(),
                        Hazards::COLOUR_EFFECT_TIME);
    }
    Sound::PlayEffect(Sound::Others::ChangeColor);
    Trace(tag, ball, before, look == BLACK_LOOK ? "black" : "hidden");
}

void DarkenAtRandom(std::string_view tag, Sphere& ball) {
    // The upper bound is exclusive, so Range(6, 8) yields 6 or 7.
    Darken(tag, ball, ball.world().random().Range(BLACK_LOOK, HIDDEN_LOOK + 1));
}

void Recolour(std::string_view tag, Sphere& ball) {
    const Type before = ball.type;
    // One number serves as both look and Type. With ballColor at 4 the draw is 0 to 3; the max
    // keeps the range from being empty when ballColor is 0, which then gives colour 0.
    const int colour = ball.world().random().Range(0, std::max(1, SphereController::ballColor));
    SphereController::SetLook(ball, colour);
    SphereController::ChangeSphereType(ball, static_cast<Type>(colour));
    ball.hiddenType = static_cast<Type>(SphereController::GetNormalRandom());
    Flash(ball, Hazards::COLOUR_EFFECT_TIME);
    Sound::PlayEffect(Sound::Others::ChangeColor);
    Trace(tag, ball, before, "recolour");
}

}  // namespace

void Hazards::Install() {
    // The tag is captured by value, so each handler keeps its own after the loop moves on.
    for (std::string_view tag : TAGS)
        SphereImpact::SetTagHandler(
            std::string(tag), [tag](Sphere& ball, engine::Object& o) { OnTouch(tag, ball, o); });
}

void Hazards::OnTouch(std::string_view tag, Sphere& ball, engine::Object& touched) {
    if (Freezes(tag)) {
        if (Affected(ball)) Freeze(tag, ball);
    } else if (tag == "xoabang") {
        // A ball without ice is skipped, so a thaw on it shows no flash and leaves no trace.
        if (Affected(ball) && ball.iceLayer > 0) Melt(tag, ball);
    } else if (tag == "thunder1" || tag == "thunder2" || tag == "thunder3") {
        if (!Darkenable(ball)) return;
        if (tag == "thunder3")
            DarkenAtRandom(tag, ball);
        else
            Darken(tag, ball, tag == "thunder1" ? BLACK_LOOK : HIDDEN_LOOK);
    } else if (tag == "thunder4") {
        if (!Darkenable(ball)) return;
        // Draws 0 or 1. On 1 a second draw picks the look, so about a quarter of touches turn
        // black, a quarter hidden, and half keep their type.
        if (ball.world().random().Range(0, 2) == 1) {
            DarkenAtRandom(tag, ball);
            return;
        }
        // The spared ball still flashes and sounds as if struck; only the trace's "none" tells the
        // difference.
        Flash(ball, COLOUR_EFFECT_TIME);
        Sound::PlayEffect(Sound::Others::ChangeColor);
        Trace(tag, ball, ball.type, "none");
    } else if (tag == "thunder5") {
        // Does not use Darkenable, so black and hidden balls can be given a colour too.
        if (Affected(ball) && ball.type != Type::Pusher) Recolour(tag, ball);
    } else if (tag == "Fire") {
        if (ball.status != Sphere::Status::Flying || Immune(ball)) return;
        if (UltimateIceBoom* boom = UltimateIceBoom::instance.get()) {
            boom->Defuse(touched);
        } else {
            // With no bomb event registered, the struck object gets the same burst and is hidden
            // here, since there is no Defuse to do it.
            if (MonoUtils* utils = MonoUtils::instance.get())
                Effects::Spawn(utils->bombExplosion, touched.transform().position(),
                               UltimateIceBoom::DEFUSE_EFFECT_TIME);
            touched.SetActive(false);
        }
        // It flies on, and stays in flight until it lands: ending its flight here would let the
        // cannon fire a second ball while this one is still in the air.
        Sound::PlayEffect(Sound::Others::Explosion);
        Trace(tag, ball, ball.type, "defuse");
    }
}

}  // namespace beadline
