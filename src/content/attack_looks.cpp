/*
 * Gives attack objects their pictures and draws the animated ones. Installation hands two dressing
 * functions to the attack builder: one chooses by an object's role, the other by a projectile's
 * tag and kind. Both put a sprite renderer on the object; where a view does the drawing, the
 * renderer is hidden and the view added beside it. The shot view reads its picture name back from
 * that hidden renderer, so the renderer must stay on the object. The ice bomb view instead takes
 * its timing from the shared ice bomb instance.
 */
#include "content/attack_looks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/attack_builder.h"
#include "chain/mono_utils.h"
#include "content/art.h"
#include "content/field_views.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "shooter/hazards.h"
#include "shooter/ice_boom.h"

namespace beadline {

namespace {

using engine::Color;
using engine::Object;

constexpr int OBSTACLE_ORDER = 2;  // over the balls, under the shots

// Reuses the object's renderer if it has one and adds one otherwise, then overwrites picture,
// order and colour. Visibility is left alone, so callers with a view of their own hide the
// returned renderer.
engine::SpriteRenderer& Picture(Object& o, std::string_view sprite, int order = OBSTACLE_ORDER,
                                Color color = Color::White()) {
    auto* r = o.GetComponent<engine::SpriteRenderer>();
    if (r == nullptr) r = &o.AddComponent<engine::SpriteRenderer>();
    r->sprite = std::string(sprite);
    r->sortingOrder = order;
    r->color = color;
    return *r;
}

// A shot's look: its picture, tint and size.
struct ShotLook {
    // A view, not a copy: the looks here use string literals, and Picture copies the name into the
    // renderer.
    std::string_view sprite;
    Color tint;
    float size;
    bool turns;
};

// The cannon effect a tag carries shows in its colour: violet slows, ice blue freezes, red
// blocks. Hazard shots show what they do to a ball.
ShotLook LookOfTag(std::string_view tag) {
    // The first match wins, so the exact tags above the freezing test keep their own look even if
    // that test would accept them.
    if (tag == "Ball") return {"shot_orb", {0.72f, 0.45f, 1.0f, 1.0f}, 1.0f, false};
    if (tag == "Ball1") return {"shot_shard", {0.55f, 0.9f, 1.0f, 1.0f}, 1.0f, true};
    if (tag == "BallLaser") return {"shot_laser", {1.0f, 0.25f, 0.2f, 1.0f}, 1.2f, true};
    if (Hazards::Freezes(tag)) return {"shot_shard", {0.6f, 0.92f, 1.0f, 1.0f}, 0.9f, true};
    if (tag == "thunder1") return {"shot_bolt", {0.35f, 0.2f, 0.45f, 1.0f}, 0.9f, true};
    if (tag == "thunder2") return {"shot_bolt", {0.7f, 0.72f, 0.8f, 1.0f}, 0.9f, true};
    if (tag == "thunder3" || tag == "thunder4")
        return {"shot_bolt", {0.55f, 0.3f, 0.7f, 1.0f}, 0.9f, true};
    if (tag == "thunder5") return {"shot_orb", {1.0f, 0.55f, 0.9f, 1.0f}, 0.9f, false};
    if (tag == "xoabang") return {"shot_drop", {1.0f, 0.6f, 0.2f, 1.0f}, 0.9f, false};
    // Any other tag, an empty one included, becomes a golden orb.
    return {"shot_orb", {1.0f, 0.85f, 0.4f, 1.0f}, 1.0f, false};
}

void DressShot(Object& o, ShotLook look) {
    Picture(o, look.sprite, ShotView::ORDER).visible = false;
    auto& view = o.AddComponent<ShotView>();
    view.tint = look.tint;
    view.size = look.size;
    view.turns = look.turns;
}

// The tag sets the base look, then the kind may replace parts of it. Tag "Ball" with kind
// "BallBossKunai" gives a turning kunai that keeps the tag's violet tint and size 1.
void DressProjectile(Object& o, const FieldComponent& p) {
    ShotLook look = LookOfTag(p.tag);
    if (p.kind == "BallSkullPhai" || p.kind == "BallSkullTrai") look.sprite = "shot_skull";
    if (p.kind == "BallBossKunai" || p.kind == "BallBossKunai1") {
        look.sprite = "shot_kunai";
        look.turns = true;
    }
    // This kind ignores the tag's look: it shows the bomb ball in orange at the view's default
    // size, without turning.
    if (p.kind == "MoveDown") {
        Picture(o, "ball_bomb", ShotView::ORDER).visible = false;
        auto& view = o.AddComponent<ShotView>();
        view.tint = {1.0f, 0.6f, 0.3f, 1.0f};
        return;
    }
    if (p.kind.empty()) {  // a launcher's flash
        Picture(o, "fx_bomb", ShotView::ORDER, look.tint).visible = false;
        o.AddComponent<EffectView>();
        return;
    }
    DressShot(o, look);
}

// Roles are matched whole, except for the "bullet " prefix. An object with an unknown role is left
// as it is.
void Dress(Object& o, std::string_view role) {
    namespace art = content::art;
    if (role == "obstacle" || role == "slider") {
        Picture(o, art::OBSTACLE_BLOCK);
    } else if (role == "slider bomb") {
        Picture(o, art::OBSTACLE_BOMB);
    } else if (role == "creature" || role == "shooter") {
        Picture(o, art::CREATURE);
    } else if (role == "gun") {
        Picture(o, art::GUN);
    } else if (role == "gun trigger") {
        Picture(o, art::MOVE_SPOT, FieldOrder::FLOOR + 1, {0.6f, 0.9f, 1.0f, 0.5f});
        o.transform().SetLocalScale(engine::Vec3{0.4f});
    } else if (role.substr(0, 7) == "bullet ") {
        // The rest of the role is a shot tag, so "bullet Ball1" gets the look of tag "Ball1".
        DressShot(o, LookOfTag(role.substr(7)));
    } else if (role == "fire") {
        // A fire whose touch freezes burns cold.
        Picture(o, Hazards::Freezes(o.tag()) ? art::FROST_FIRE : art::FIRE);
    } else if (role == "move left" || role == "move right") {
        Picture(o, art::MOVE_SPOT, FieldOrder::CANNON - 1, {1.0f, 0.9f, 0.5f, 0.85f});
        o.transform().SetLocalScale(engine::Vec3{0.35f});
    } else if (role == "hole") {
        // A hole starts with the stage 0 picture, the same one that InstallAttackLooks puts first
        // in HangVeko.
        Picture(o, art::DangerHoleSprite(0), FieldOrder::FLOOR + 1);
    } else if (role == "ice bomb") {
        // The renderer is hidden because the view draws the same picture itself, at its pulsing
        // size.
        Picture(o, art::ICE_BOMB).visible = false;
        o.AddComponent<IceBombView>();
    } else if (role == "ice zone") {
        Picture(o, art::ICE_ZONE, FieldOrder::FLOOR + 1);
    } else if (role == "ice fuse") {
        Picture(o, art::SPARK, OBSTACLE_ORDER + 1, {0.7f, 0.95f, 1.0f, 1.0f});
    } else if (role == "ice blast") {
        Picture(o, art::ICE_BLAST, ShotView::ORDER).visible = false;
        o.AddComponent<EffectView>();
    } else if (role == "thunder pickup") {
        Picture(o, "ball_thunder", ItemView::ORDER).visible = false;
        o.AddComponent<ItemView>().lasting = true;
    } else if (role == "ruby pickup") {
        Picture(o, art::RUBY, ItemView::ORDER).visible = false;
        o.AddComponent<ItemView>().lasting = true;
        o.transform().SetLocalScale(engine::Vec3{0.6f});  // the icon is drawn larger than a ball
    } else if (role == "ice flash") {
        Picture(o, "fx_ice_0", ShotView::ORDER).visible = false;
        o.AddComponent<EffectView>();
        o.transform().SetLocalScale(engine::Vec3{2.0f});
    }
}

}  // namespace

// The builder's looks are static, so installing replaces them for every user of the builder, while
// the hole pictures and smoke go to the given `utils`.
void InstallAttackLooks(MonoUtils& utils) {
    AttackBuilder::looks.dress = Dress;
    AttackBuilder::looks.projectile = DressProjectile;
    AttackBuilder::looks.hitEffect =
        engine::Template{"CryEmo", [](Object& o) {
                             Picture(o, "fx_cry", ShotView::ORDER).visible = false;
                             o.AddComponent<EffectView>();
                         }};
    // Clearing first keeps a repeated install from doubling the list, whose index is the danger
    // stage.
    utils.HangVeko.clear();
    for (int stage = 0; stage < content::art::DANGER_STAGES; ++stage)
        utils.HangVeko.push_back(content::art::DangerHoleSprite(stage));
    utils.holeSmoke = engine::Template{
        "HoleSmoke", [](Object& o) {
            Picture(o, content::art::HOLE_SMOKE, FieldOrder::FLOOR + 2, {1.0f, 1.0f, 1.0f, 0.8f});
        }};
}

// Each call adds one point to the trail, so the trail's length follows the number of draws, not
// elapsed time. Without a renderer or a picture name nothing is drawn or recorded.
void ShotView::Draw(engine::DrawList& out) {
    const auto* s = GetComponent<engine::SpriteRenderer>();
    if (s == nullptr || s->sprite.empty()) return;
    const engine::Vec3 at = transform().position();
    if (!trail_.empty()) {
        // The front still holds the position of the previous draw. Measured after the push below,
        // the step would always be zero.
        const engine::Vec3 step = at - trail_.front();
        // A shot that has hardly moved keeps its last heading; normalizing a zero step would give
        // no valid direction.
        if (glm::length(step) > 1e-4f) heading_ = glm::normalize(step);
    }
    trail_.push_front(at);
    if (trail_.size() > TRAIL) trail_.pop_back();
    // The trail: smaller, fainter copies of the glow behind the shot.
    for (std::size_t i = trail_.size(); i-- > 1;) {
        // Index 0 is the shot's own place and is skipped. With ten points, the newest copy (i = 1)
        // has k = 0.9, scale 0.75 of the size and alpha 0.45 of the tint's; the oldest (i = 9) has
        // k = 0.1, scale 0.35 and alpha 0.05.
        const float k = 1.0f - static_cast<float>(i) / static_cast<float>(TRAIL);
        engine::SpriteDraw dot;
        dot.sprite = "shot_orb";
        dot.position = trail_[i];
        dot.scale = engine::Vec2(size * (0.3f + 0.5f * k));
        dot.color = {tint.r, tint.g, tint.b, 0.5f * k * tint.a};
        out.Add(ORDER, std::move(dot));
    }
    engine::SpriteDraw shot;
    shot.sprite = s->sprite;
    shot.position = at;
    shot.scale = engine::Vec2(size);
    shot.color = tint;
    if (turns) shot.degrees = engine::ScreenDegrees(-heading_) + 90.0;
    out.Add(ORDER, std::move(shot));
}

void IceBombView::Draw(engine::DrawList& out) {
    // With no bomb instance, or a total time of zero, the bomb counts as having all its time left,
    // which also avoids dividing by zero.
    const UltimateIceBoom* boom = UltimateIceBoom::instance.get();
    const float left = boom != nullptr && boom->timeH > 0.0f
                           ? std::clamp(boom->time / boom->timeH, 0.0f, 1.0f)
                           : 1.0f;
    // It beats faster and harder as the time runs out.
    const float beat =
        std::sin(static_cast<float>(world().time()) * (4.0f + 14.0f * (1.0f - left)));
    engine::SpriteDraw bomb;
    bomb.sprite = std::string(content::art::ICE_BOMB);
    bomb.position = transform().position();
    // The swing grows from 0.03 with all the time left to 0.09 with none. At a quarter left, the
    // beat's rate is 4 + 14 * 0.75 = 14.5 and the scale swings between 0.925 and 1.075.
    bomb.scale = engine::Vec2(1.0f + 0.06f * (1.5f - left) * beat);
    out.Add(OBSTACLE_ORDER, bomb);
    // The timer bar over it.
    const engine::Vec2 size{70.0f, 10.0f};
    engine::SpriteDraw bar;
    bar.sprite = std::string(content::art::BAR_BACK);
    bar.position = transform().position() + engine::Vec3{0.0f, 0.55f, 0.0f};
    // The picture's size in pixels, so that the bar comes out 70 by 10 whatever size it was
    // painted: a picture of 140 by 20 gets scale 0.5.
    const engine::Vec2 picture = out.PictureSize(bar.sprite) * out.pixelsPerUnit();
    // A picture without a size would make the division below fail, so the bar is left out; the
    // bomb has already been added.
    if (picture.x <= 0.0f || picture.y <= 0.0f) return;
    bar.scale = size / picture;
    // Added as a copy, because the same object is then changed into the fill. The fill keeps this
    // scale, so both bar pictures must have the same size.
    out.Add(OBSTACLE_ORDER + 1, bar);
    bar.sprite = std::string(content::art::BAR_FILL);
    bar.scale.x *= left;
    // Scaling shrinks the fill about its centre, so it is moved left by half the missing width. At
    // a quarter left it is 17.5 wide and moved by -26.25, which keeps its left end at -35, where
    // the back begins.
    bar.offset.x = -0.5f * size.x * (1.0f - left);
    // The fill goes from cyan with all the time left to pink with none.
    bar.color = {1.0f - 0.6f * left, 0.5f + 0.5f * left, 1.0f, 1.0f};
    out.Add(OBSTACLE_ORDER + 2, std::move(bar));
}

}  // namespace beadline
