/*
 * Draws bosses and their shots from the state of the components beside them. BossView::Draw asks
 * PlayingOn which animation runs and how far along it is, turns that into scale, tint, tilt and
 * fade for a single picture, then adds the health bar, lives count and hearts. BossShotView draws
 * the sprite named on its own object. SetUpBossLooks has to run before the field objects are made,
 * since FieldBuilder::looks is what attaches both views.
 */
#include "content/boss_views.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss.h"
#include "bosses/boss_movement.h"
#include "bosses/field_builder.h"
#include "chain/mono_utils.h"
#include "content/art.h"
#include "engine/skeleton.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float PI = 3.14159265f;

// How far into the animation playing on the boss's upper track (or its lower one) it is.
struct Playing {
    std::string name;
    float f = 0.0f;  // 0…1 through one cycle
};

Playing PlayingOn(const engine::SkeletonAnimation& s) {
    // The upper track wins, except that an "idle" there gives way to something else on track 0:
    // "idle" over "die" yields "die".
    for (int track : {1, 0}) {
        const std::string& name = s.CurrentAnimation(track);
        if (name.empty() || (name == "idle" && track == 1 && !s.CurrentAnimation(0).empty() &&
                             s.CurrentAnimation(0) != "idle"))
            continue;
        // The floor of 0.01 keeps a zero length from dividing by zero.
        const float length = std::max(0.01f, s.AnimationLength(name));
        return {name, std::clamp(s.AnimationTime(track) / length, 0.0f, 1.0f)};
    }
    return {"idle", 0.0f};
}

}  // namespace

void BossView::Draw(engine::DrawList& out) {
    const auto* boss = GetComponent<beadline::Boss>();
    const auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    if (boss == nullptr || skeleton == nullptr) return;
    const auto* mover = GetComponent<beadline::BossMover>();
    const Playing now = PlayingOn(*skeleton);
    const float t = static_cast<float>(world().time());
    const float size = transform().lossyScale().y;
    engine::SpriteDraw body;
    body.sprite = art::BossSprite(static_cast<int>(boss->kind));
    body.position = transform().position();
    // Bobs by 4% of the size. The bar below uses the plain transform position and so stays still.
    body.position.y += 0.04f * std::sin(t * 2.6f) * size;  // breathing
    Vec2 scale{size};
    float alpha = 1.0f;
    engine::Color tint = engine::Color::White();
    const float f = now.f;
    if (now.name == "hello") {
        // Overshoots, then settles: f = 0.3 gives 0.575, 0.6 gives 1.15, 0.8 gives 1.075 and 1
        // gives 1.
        const float k = f < 0.6f ? f / 0.6f * 1.15f : 1.15f - 0.15f * (f - 0.6f) / 0.4f;
        scale *= k;
    } else if (now.name == "trungdan") {
        // Falls from 1 to 0, so tint, shake and swell are back at rest when the animation ends.
        // The tint starts at a red of 1, 0.4, 0.4.
        const float flash = 1.0f - f;
        tint = {1.0f, 1.0f - 0.6f * flash, 1.0f - 0.6f * flash, 1.0f};
        body.offset.x = 6.0f * std::sin(f * PI * 8.0f) * flash;
        scale *= 1.0f + 0.12f * flash;
    } else if (now.name == "die") {
        // Swelling and fading depend on dying(); without it this animation just reddens and
        // wobbles the creature at its normal size.
        const float k = boss->dying() ? std::min(1.0f, f) : 0.0f;
        scale *= 1.0f + 0.5f * k;
        alpha = 1.0f - 0.85f * k;
        tint = {1.0f, 0.45f, 0.35f, 1.0f};
        body.degrees = 25.0 * std::sin(static_cast<double>(t) * 20.0);
    } else if (now.name == "bienmat") {
        // Ends at a tenth of the size and fully transparent, which is where "hienra" starts, so
        // the two join without a jump.
        scale *= 1.0f - 0.9f * f;
        alpha = 1.0f - f;
        body.degrees = 360.0 * static_cast<double>(f);
    } else if (now.name == "hienra") {
        scale *= 0.1f + 0.9f * f;
        alpha = f;
    } else if (now.name == "shoot") {
        // Half a sine wave: no change at either end, 1.18 times the width and 0.84 times the
        // height halfway.
        const float k = std::sin(f * PI);
        scale = {scale.x * (1.0f + 0.18f * k), scale.y * (1.0f - 0.16f * k)};
    } else if (now.name == "shoott" || now.name == "shootp") {
        body.degrees =
            (now.name == "shoott" ? -18.0 : 18.0) * std::sin(static_cast<double>(f) * PI);
    } else if (now.name == "caution") {
        // Runs on world time, not f, so the pulse keeps its pace whatever the animation's length.
        const float pulse = 0.5f + 0.5f * std::sin(t * 14.0f);
        tint = {1.0f, 0.55f + 0.45f * (1.0f - pulse), 0.55f + 0.45f * (1.0f - pulse), 1.0f};
        scale *= 1.0f + 0.06f * pulse;
    }
    // Away between "bienmat" and "hienra": nothing shows.
    if (mover != nullptr && mover->away() && now.name != "bienmat" && now.name != "hienra") return;
    body.scale = scale;
    body.color = {tint.r, tint.g, tint.b, tint.a * alpha};
    out.Add(ORDER, std::move(body));

    // The body may still show here during "bienmat" and "hienra", but the bar and lives stay
    // hidden while away() holds.
    if (boss->dying() || (mover != nullptr && mover->away())) return;
    // The health bar over the creature: green when full, through yellow, to red.
    const auto* health = GetComponent<beadline::BossHealth>();
    const float fill = health != nullptr ? std::clamp(health->fillAmount, 0.0f, 1.0f) : 1.0f;
    const Vec3 top = transform().position() + Vec3(0.0f, 0.82f * size, 0.0f);
    engine::SpriteDraw back;
    back.sprite = art::BOSS_BAR_BACK;
    back.position = top;
    out.Add(ORDER + 1, back);
    if (fill > 0.0f) {
        constexpr float INNER = 1.1f;  // world units of the full fill
        engine::SpriteDraw bar;
        bar.sprite = art::BOSS_BAR_FILL;
        // Moves the centre left by half the missing width to hold the left end in place: at fill
        // 0.5 it moves 0.275 and the fill spans -0.55 to 0.
        bar.position = top + Vec3((fill - 1.0f) * INNER * 0.5f, 0.0f, 0.0f);
        bar.scale = {fill * INNER / 1.2f, 0.7f};
        // Red and green are both full at one half: fill 0.75 gives 0.5 and 1, fill 0.25 gives 1
        // and 0.5.
        bar.color = {std::min(1.0f, 2.0f - 2.0f * fill), std::min(1.0f, 2.0f * fill), 0.2f, 1.0f};
        out.Add(ORDER + 2, std::move(bar));
    }
    engine::TextDraw label;
    label.text = std::to_string(std::max(boss->lives, 0));
    label.position = top + Vec3(0.75f, 0.0f, 0.0f);
    label.size = 22.0f;
    label.color = {1.0f, 0.97f, 0.85f, 1.0f};
    label.outlineWidth = 2.0f;
    out.Add(ORDER + 2, std::move(label));
    if (const auto* picture = GetComponent<beadline::HealthBossManager>();
        picture != nullptr && !picture->liveImageDisplay.empty()) {
        engine::SpriteDraw hearts;
        hearts.sprite = picture->liveImageDisplay;
        hearts.position = top + Vec3(0.0f, 0.22f, 0.0f);
        out.Add(ORDER + 2, std::move(hearts));
    }
}

void BossShotView::Draw(engine::DrawList& out) {
    const auto* s = GetComponent<engine::SpriteRenderer>();
    if (s == nullptr || s->sprite.empty()) return;
    engine::SpriteDraw shot;
    shot.sprite = s->sprite;
    shot.position = transform().position();
    // Turns once in 3 seconds. Picture 2, given to shots tagged "BallLaser", keeps its angle.
    if (s->sprite != art::BOSS_SHOTS[2]) shot.degrees = std::fmod(world().time() * 120.0, 360.0);
    out.Add(BossView::ORDER + 3, std::move(shot));
}

void SetUpBossLooks() {
    beadline::FieldLooks looks;
    looks.boss = [](engine::Object& o, const beadline::BossConfig&) { o.AddComponent<BossView>(); };
    looks.projectile = [](engine::Object& o, const beadline::FieldComponent& p) {
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.visible = false;  // drawn by its view
        // The order of the tests counts: an empty kind gets picture 3 and "MoveNgang" picture 4
        // whatever the tag, which decides for the rest.
        s.sprite = p.kind.empty()          ? art::BOSS_SHOTS[3]
                   : p.kind == "MoveNgang" ? art::BOSS_SHOTS[4]
                   : p.tag == "Ball1"      ? art::BOSS_SHOTS[1]
                   : p.tag == "BallLaser"  ? art::BOSS_SHOTS[2]
                                           : art::BOSS_SHOTS[0];
        o.AddComponent<BossShotView>();
    };
    // Reads bombExplosion at once, so MonoUtils must exist and hold it before this call; with no
    // instance, hitEffect keeps its default.
    if (const beadline::MonoUtils* utils = beadline::MonoUtils::instance.get())
        looks.hitEffect = utils->bombExplosion;
    beadline::FieldBuilder::looks = std::move(looks);
}

}  // namespace content
