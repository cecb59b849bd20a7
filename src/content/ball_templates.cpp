/*
 * Describes the level's balls, shields, shadow and ice cover as engine::Template values, a name
 * plus a function that fits out an object. FillBallTemplates stores them in MonoUtils; the
 * components are added when a template's function runs, not while the slots are filled. The ball
 * builders share AddBallParts, which takes the ball component as a Sphere, so that component has
 * to be added first. Position in the colour and shield lists carries meaning: entry c belongs to
 * value c of the matching enum.
 */
#include "content/ball_templates.h"

#include "chain/khien_ball.h"
#include "chain/pusher.h"
#include "chain/trace.h"
#include "content/art.h"
#include "content/field_views.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "shooter/bomb_time.h"

namespace beadline {

using Type = SphereEnums::Type;

// Has no default label, so a compiler can warn when a new kind lacks a case. A value outside the
// list ends at the last line and looks like ball_1.
std::string BallSpriteName(Type kind) {
    switch (kind) {
        case Type::Sphere1:
            return "ball_1";
        case Type::Sphere2:
            return "ball_2";
        case Type::Sphere3:
            return "ball_3";
        case Type::Sphere4:
            return "ball_4";
        case Type::Sphere5:
            return "ball_5";
        case Type::Sphere6:
            return "ball_6";
        case Type::Pusher:
            return "ball_pusher";
        case Type::MultiColor:
            return "ball_multicolor";
        case Type::Bomb:
            return "ball_bomb";
        case Type::WillExplode:
            return "ball_willexplode";
        case Type::Trace:
            return "ball_trace";
        case Type::Color:
            return "ball_color";
        case Type::Hidden:
            return "ball_hidden";
        case Type::Black:
            return "ball_black";
        case Type::Fire:
            return "ball_fire";
        case Type::Ultimate:
            return "ball_ultimate";
        case Type::Ghost:
            return "ball_ghost";
        case Type::Thunder:
            return "ball_thunder";
        case Type::BombTime:
            return "ball_bombtime";
        case Type::Laser:
            return "ball_laser";
        case Type::Arrow:
            return "ball_arrow";
        case Type::Stone:
            return "ball_stone";
    }
    return "ball_1";
}

namespace {

constexpr float BOMB_COUNT_SIZE = 22.0f;  // screen points

// The parts every ball shares: its kind, its contact circle and its look (the picture its
// sprite names, drawn by its view).
void AddBallParts(engine::Object& o, Sphere& ball, Type kind, const std::string& sprite) {
    o.SetTag("Sphere");
    ball.type = kind;
    o.AddComponent<engine::CircleCollider>(Sphere::RADIUS);
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.sprite = sprite;
    // The renderer serves as the holder of the sprite name; BallView does the drawing, so a
    // visible renderer would put a second picture on the ball.
    picture.visible = false;
    o.AddComponent<BallView>();
}

// T must derive from Sphere, since AddBallParts takes a Sphere&. Without a sprite argument the
// kind's own picture is used, so Sphere1 gives the template name Ball_ball_1. The colour templates
// pass a sprite because they share one kind.
template <class T = Sphere>
engine::Template BallTemplate(Type kind, std::string sprite = {}) {
    if (sprite.empty()) sprite = BallSpriteName(kind);
    // Captures by value, because the function can run after these arguments are gone.
    return engine::Template{"Ball_" + sprite, [kind, sprite](engine::Object& o) {
                                auto& ball = o.AddComponent<T>();
                                AddBallParts(o, ball, kind, sprite);
                            }};
}

// The speed is captured in the builder, so the runners for one-path and two-path levels are two
// templates made by the same code.
engine::Template TraceTemplate(float speed) {
    return engine::Template{"Trace", [speed](engine::Object& o) {
                                auto& runner = o.AddComponent<Trace>();
                                AddBallParts(o, runner, Type::Trace, BallSpriteName(Type::Trace));
                                runner.speed = speed;
                            }};
}

// A timed bomb counts down on the ball itself; when the count runs out the level ends.
engine::Template BombTimeTemplate() {
    return engine::Template{
        "Ball_" + BallSpriteName(Type::BombTime), [](engine::Object& o) {
            auto& ball = o.AddComponent<Sphere>();
            AddBallParts(o, ball, Type::BombTime, BallSpriteName(Type::BombTime));
            auto& bomb = o.AddComponent<BombTime>();
            // Made as a child of the ball's transform, so the number travels with the ball. The
            // label set below is the link from BombTime to this text.
            engine::Object& count = o.world().CreateObject("Countdown", &o.transform());
            auto& text = count.AddComponent<engine::Text>();
            text.fontSize = BOMB_COUNT_SIZE;
            bomb.label = text;
        }};
}

engine::Template PusherTemplate() {
    return engine::Template{"Pusher", [](engine::Object& o) {
                                auto& pusher = o.AddComponent<Pusher>();
                                AddBallParts(o, pusher, Type::Pusher, BallSpriteName(Type::Pusher));
                                // The creature's two animated parts (body and feet).
                                for (const char* part : {"PusherBody", "PusherFeet"}) {
                                    // Character 6 is the first one after "Pusher", B or F. It
                                    // picks both the sprite and the slot, body to anim1 and feet
                                    // to anim2, so a renamed part must keep that letter in that
                                    // place.
                                    engine::Object& child =
                                        o.world().CreateObject(part, &o.transform());
                                    auto& anim = child.AddComponent<engine::Animator>();
                                    anim.AddState("walk");
                                    child.AddComponent<engine::SpriteRenderer>().sprite =
                                        std::string("pusher_") + (part[6] == 'B' ? "body" : "feet");
                                    (part[6] == 'B' ? pusher.anim1 : pusher.anim2) = anim;
                                }
                            }};
}

// Serves objects that are just a picture. FillBallTemplates passes order -1 for the shadow and 1
// for the ice cover, so the ice sorts above the shadow.
engine::Template SpriteTemplate(std::string name, std::string sprite, int order) {
    return engine::Template{std::move(name), [sprite, order](engine::Object& o) {
                                auto& r = o.AddComponent<engine::SpriteRenderer>();
                                r.sprite = sprite;
                                r.sortingOrder = order;
                            }};
}

}  // namespace

void FillBallTemplates(MonoUtils& utils) {
    // These three lists grow by push_back, so a second fill without clearing would leave twelve
    // entries in each. The other slots are assigned and simply replaced.
    utils.spheres.clear();
    utils.sphereColors.clear();
    utils.shields.clear();
    for (int c = 0; c < 6; ++c) {
        // Relies on Type values 0 to 5 being the six colours in order. Names count from 1: c = 2
        // goes with ball_3, ball_color_3 and Shield_3.
        const auto kind = static_cast<Type>(c);
        utils.spheres.push_back(BallTemplate(kind));
        // These six share Type::Color, so the sprite and the place in the list are what tell them
        // apart.
        utils.sphereColors.push_back(
            BallTemplate(Type::Color, "ball_color_" + std::to_string(c + 1)));
        utils.shields.push_back(
            engine::Template{"Shield_" + std::to_string(c + 1), [c](engine::Object& o) {
                                 // Does not go through AddBallParts: a shield gets its own tag,
                                 // type enum and view. The cast needs KhienBall::Type to have its
                                 // values 0 to 5 in the same colour order.
                                 o.SetTag("Shield");
                                 auto& shield = o.AddComponent<KhienBall>();
                                 shield.type = static_cast<KhienBall::Type>(c);
                                 o.AddComponent<ShieldView>();
                             }});
    }
    utils.pusher = PusherTemplate();
    utils.multiColor = BallTemplate(Type::MultiColor);
    utils.bomb = BallTemplate(Type::Bomb);
    utils.hidden = BallTemplate(Type::Hidden);
    utils.black = BallTemplate(Type::Black);
    utils.fire = BallTemplate(Type::Fire);
    utils.Ultimate = BallTemplate(Type::Ultimate);
    utils.Ghost = BallTemplate(Type::Ghost);
    utils.Thunder = BallTemplate(Type::Thunder);
    utils.BombTime = BombTimeTemplate();
    utils.Laser = BallTemplate(Type::Laser);
    utils.Arrow = BallTemplate(Type::Arrow);
    utils.Stone = BallTemplate(Type::Stone);
    // The order has to stay: the one-path runner, speed 6, comes first and the two-path runner,
    // speed 5, second.
    utils.trace = {TraceTemplate(TRACE_SPEED_ONE_PATH), TraceTemplate(TRACE_SPEED_TWO_PATHS)};
    utils.ballShadow = SpriteTemplate("BallShadow", "ball_shadow", -1);
    utils.iceCover = SpriteTemplate("IceCover", "ice_cover_1", 1);
    utils.iceCoverSprites.assign(content::art::ICE.begin(), content::art::ICE.end());
}

MonoUtils& CreateTemplateHolder(engine::World& world) {
    engine::Object& o = world.CreateObject("MonoUtils");
    auto& utils = o.AddComponent<MonoUtils>();
    FillBallTemplates(utils);
    return utils;
}

}  // namespace beadline
