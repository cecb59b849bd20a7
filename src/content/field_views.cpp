#include "content/field_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "chain/khien_ball.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/art.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "shell/get_canon_data.h"
#include "shooter/ball_shooter.h"
#include "shooter/bonus_text.h"

namespace beadline {

namespace {

constexpr float PI_F = 3.14159265358979f;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The picture the object's hidden SpriteRenderer names, where it would have drawn it; null when
// there is nothing to show.
const engine::SpriteRenderer* Named(const engine::Component& view) {
    const auto* s = view.GetComponent<engine::SpriteRenderer>();
    if (s == nullptr || !s->alive() || !s->enabled() || s->sprite.empty() || s->color.a <= 0.0f)
        return nullptr;
    return s;
}

engine::SpriteDraw PictureOf(const engine::SpriteRenderer& s) {
    const engine::Transform& t = s.transform();
    engine::SpriteDraw d;
    d.sprite = s.sprite;
    d.position = t.position();
    d.scale = engine::Vec2(t.lossyScale());
    d.degrees = engine::ScreenDegrees(t.right());
    d.color = s.color;
    d.flipX = s.flipX;
    d.flipY = s.flipY;
    return d;
}

// Marks on a rolling ball: two spots at opposite points of its surface, so one faces the
// camera whichever way it has turned (the other is round the back). A ball that has not rolled
// shows its spot at the upper right, clear of the colour symbol. Every mark is two more
// triangles a ball, and a software rasteriser pays for each triangle: two spots are enough to
// show the roll.
constexpr std::array<engine::Vec3, 2> ROLL_MARKS = {engine::Vec3{0.56f, 0.56f, -0.61f},
                                                    engine::Vec3{-0.56f, -0.56f, 0.61f}};
constexpr float ROLL_MARK_RADIUS = 0.92f;  // the ball's body in its picture, as painted
constexpr float ROLL_MARK_SIZE = 0.16f;    // half a mark's width, over the body's radius
constexpr float ROLL_MARK_ALPHA = 0.32f;   // a dark spot: never read as part of the light symbol

void DrawRollMarks(engine::DrawList& out, int order, engine::Quat rotation, engine::Vec2 at,
                   float radius, float alpha) {
    if (alpha <= 0.0f) return;
    bool begun = false;
    for (const engine::Vec3& p : ROLL_MARKS) {
        const engine::Vec3 q = rotation * p;
        // The camera looks along +z: marks with z < 0 face it. Seen at a slant a mark is an
        // ellipse, flattened towards the rim, and it fades out before it goes round the back.
        const float facing = -q.z;
        if (facing <= 0.05f) continue;
        const engine::Vec2 offset{q.x * radius, -q.y * radius};
        const float size = radius * ROLL_MARK_SIZE;
        const float len = glm::length(offset);
        const engine::Vec2 radial = len > 1e-4f ? offset / len : engine::Vec2{1.0f, 0.0f};
        const engine::Vec2 across{-radial.y, radial.x};
        const engine::Vec2 c = at + offset;
        const engine::Vec2 a = radial * (size * facing), b = across * size;
        const float fade = std::min(1.0f, (facing - 0.05f) * 4.0f);
        const engine::Color colour{0.08f, 0.04f, 0.1f, ROLL_MARK_ALPHA * fade * alpha};
        if (!begun) out.BeginMesh(order, content::art::DISC);
        begun = true;
        const int v0 = out.Vertex(c - a - b, colour, {0.0f, 0.0f});
        const int v1 = out.Vertex(c - a + b, colour, {1.0f, 0.0f});
        const int v2 = out.Vertex(c + a + b, colour, {1.0f, 1.0f});
        const int v3 = out.Vertex(c + a - b, colour, {0.0f, 1.0f});
        out.Triangle(v0, v1, v2);
        out.Triangle(v0, v2, v3);
    }
}

// A round-jointed stroke in one colour through screen points: a quad per segment and a disc of
// STROKE_SIDES on every point. Where a tight turn makes pieces overlap they are the same colour,
// so nothing folds.
constexpr int STROKE_SIDES = 20;
// At most, for strokes through `points` points in all.
std::size_t StrokeVertices(std::size_t points) {
    return points * (STROKE_SIDES + 1 + 4);
}
std::size_t StrokeTriangles(std::size_t points) {
    return points * (STROKE_SIDES + 2);
}
void StrokeTrack(engine::DrawList& out, int order, const std::vector<engine::Vec2>& points,
                 float half, engine::Color c) {
    out.BeginMesh(order);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 p = points[i];
        const int centre = out.Vertex(p, c);
        for (int k = 0; k < STROKE_SIDES; ++k) {
            const float a = 2.0f * PI_F * static_cast<float>(k) / STROKE_SIDES;
            out.Vertex({p.x + std::cos(a) * half, p.y + std::sin(a) * half}, c);
            out.Triangle(centre, centre + 1 + k, centre + 1 + (k + 1) % STROKE_SIDES);
        }
        if (i + 1 == points.size()) break;
        const engine::Vec2 q = points[i + 1];
        const engine::Vec2 d = q - p;
        const float len = glm::length(d);
        if (len < 1e-4f) continue;
        const engine::Vec2 n = engine::Vec2(-d.y, d.x) / len * half;
        const int base = out.Vertex(p + n, c);
        out.Vertex(p - n, c);
        out.Vertex(q - n, c);
        out.Vertex(q + n, c);
        out.Triangle(base, base + 1, base + 2);
        out.Triangle(base, base + 2, base + 3);
    }
}

engine::Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

constexpr float TRACK_DROP = 7.0f;        // logical pixels from a track down to its drop shadow
constexpr std::size_t TRACK_STROKES = 6;  // the drop, the outline, the rails, the groove's three

}  // namespace

void BallView::Draw(engine::DrawList& out) {
    const engine::SpriteRenderer* s = Named(*this);
    if (s == nullptr) return;
    engine::SpriteDraw picture = PictureOf(*s);
    const auto* ball = GetComponent<Sphere>();
    const bool rolls = ball != nullptr && StartsWith(s->sprite, "ball_") &&
                       s->sprite != content::art::SHADOW && ball->type != Sphere::Pusher &&
                       ball->type != Sphere::Bomb && ball->type != Sphere::BombTime;
    if (!rolls) {
        out.Add(s->sortingOrder, std::move(picture));
        return;
    }
    picture.degrees = 0.0;
    const engine::Vec2 at = out.ToScreen(picture.position);
    const float w = out.PictureSize(s->sprite).x * out.pixelsPerUnit() * std::fabs(picture.scale.x);
    const float alpha = picture.color.a;
    out.Add(s->sortingOrder, std::move(picture));
    DrawRollMarks(out, s->sortingOrder, transform().rotation(), at, 0.5f * w * ROLL_MARK_RADIUS,
                  alpha);
}

void EffectView::Draw(engine::DrawList& out) {
    const engine::SpriteRenderer* s = Named(*this);
    if (s == nullptr) return;
    if (born_ < 0.0) born_ = world().time();
    const float age = static_cast<float>((world().time() - born_) / SHRINK_TIME);
    if (age >= 1.0f) return;
    const float grow = age < 0.15f ? 0.7f + 2.0f * age : 1.0f - (age - 0.15f) / 0.85f;
    engine::SpriteDraw picture = PictureOf(*s);
    picture.scale *= grow;
    picture.color.a *= 1.0f - age * age;
    out.Add(s->sortingOrder, std::move(picture));
}

void ItemView::Draw(engine::DrawList& out) {
    const engine::SpriteRenderer* s = Named(*this);
    if (s == nullptr) return;
    const double now = world().time();
    if (born_ < 0.0) born_ = now;
    const float age = static_cast<float>(now - born_);
    // Its last two seconds (of the ten an item lasts) it blinks.
    if (!lasting && age > 8.0f && std::fmod(age, 0.3f) < 0.1f) return;
    const float beat = std::sin(age * 2.0f * PI_F * 1.2f);
    engine::SpriteDraw halo = PictureOf(*s);
    halo.sprite = std::string(content::art::ITEM_HALO);
    halo.degrees = age * 40.0f;
    halo.scale *= 1.35f * (1.0f + 0.08f * beat);
    out.Add(ORDER, std::move(halo));
    engine::SpriteDraw picture = PictureOf(*s);
    picture.offset.y = -5.0f * std::sin(age * 2.0f * PI_F * 0.8f);
    picture.scale *= 0.9f;
    out.Add(ORDER, std::move(picture));
}

void CaptionView::Draw(engine::DrawList& out) {
    const engine::SpriteRenderer* s = Named(*this);
    if (s == nullptr) return;
    const std::string_view words = content::art::CaptionText(s->sprite);
    if (words.empty()) return;
    float k = 1.0f, alpha = s->color.a;
    if (const auto* anim = GetComponent<engine::Animator>()) {
        if (anim->IsInState("Idle")) return;
        const float length = std::max(0.01f, anim->currentStateLength());
        const float f = std::clamp(anim->stateTime() / length, 0.0f, 1.0f);
        k = f < 0.15f ? 0.5f + 0.7f * (f / 0.15f) : (f < 0.25f ? 1.2f - 2.0f * (f - 0.15f) : 1.0f);
        alpha *= f > 0.7f ? 1.0f - (f - 0.7f) / 0.3f : 1.0f;
    }
    engine::TextDraw text;
    text.text = std::string(words);
    text.position = transform().position();
    text.size = HEIGHT;
    text.scale = k * std::fabs(transform().lossyScale().y);
    text.color = {1.0f, 0.86f, 0.25f, alpha};
    text.outline = {0.35f, 0.12f, 0.05f, alpha};
    text.outlineWidth = std::max(1.5f, HEIGHT * text.scale * 0.06f);
    out.Add(FieldOrder::WORDS, std::move(text));
}

void BonusTextView::Draw(engine::DrawList& out) {
    const auto* bonus = GetComponent<BonusText>();
    if (bonus == nullptr || bonus->textMeshs.empty()) return;
    // The layers carry one text in one colour: the face is drawn once, with its drop.
    const engine::Text* face = bonus->textMeshs.back().get();
    if (face == nullptr || face->text.empty() || face->color.a <= 0.0f) return;
    if (line_ < 0) {
        constexpr float NEAR = 0.3f;  // world units: as good as the same place
        std::vector<int> taken;
        for (const BonusTextView* other : world().FindObjectsOfType<BonusTextView>())
            if (other != this && other->line_ >= 0 &&
                glm::distance(other->transform().position(), transform().position()) < NEAR)
                taken.push_back(other->line_);
        line_ = 0;
        while (std::find(taken.begin(), taken.end(), line_) != taken.end()) ++line_;
    }
    engine::TextDraw text;
    text.text = face->text;
    text.position = face->transform().position();
    text.offset = {0.0f, LINE * static_cast<float>(line_)};
    text.size = face->fontSize * std::fabs(face->transform().lossyScale().y);
    text.color = face->color;
    text.shadow = {0.1f, 0.05f, 0.15f, 0.6f * face->color.a};
    text.shadowOffset = {1.5f, 2.0f};
    out.Add(FieldOrder::WORDS, std::move(text));
}

void CannonView::Draw(engine::DrawList& out) {
    const auto* shooter = GetComponent<BallShooter>();
    if (shooter == nullptr) return;
    const engine::Vec3 up = shooter->currentDirection;
    // The animation on the shooting track says what the cannon is doing.
    std::string_view anim;
    float phase = 1.0f;
    if (const engine::SkeletonAnimation* skel = shooter->skeletonAnimation.get()) {
        anim = skel->CurrentAnimation(BallShooter::SHOOT_TRACK);
        const float length = std::max(0.01f, skel->AnimationLength(anim));
        phase = std::clamp(skel->AnimationTime(BallShooter::SHOOT_TRACK) / length, 0.0f, 1.0f);
    }
    float recoil = 0.0f, size = 1.0f;
    engine::Color tint = engine::Color::White();
    if (StartsWith(anim, "ban")) recoil = 0.2f * std::sin(PI_F * phase);
    if (StartsWith(anim, "begin")) size = 0.3f + 0.7f * phase;
    const bool frozen = StartsWith(anim, "dongbang") && !shooter->canShoot;
    if (frozen || (!shooter->canShoot && !StartsWith(anim, "begin")))
        tint = {0.62f, 0.85f, 1.0f, 1.0f};
    if (StartsWith(anim, "cantshoot")) tint = {0.72f, 0.45f, 0.45f, 1.0f};
    engine::SpriteDraw part;
    part.position = transform().position();
    part.scale = engine::Vec2(size);
    part.color = tint;
    // The cannon's look is its stage's.
    const int stage = GetCanonData::i;
    part.sprite = content::art::CannonBaseSprite(stage);
    out.Add(FieldOrder::CANNON, part);
    // The barrel points along the aim (its picture points up) and kicks back when it fires.
    part.sprite = content::art::CannonBarrelSprite(stage);
    part.offset = engine::Vec2(-up.x, up.y) * recoil * out.pixelsPerUnit();
    part.degrees = engine::ScreenDegrees(up) + 90.0;
    out.Add(FieldOrder::CANNON, part);
    // A slowed cannon wears an hourglass, a blocked one a no-entry sign, beside its base.
    const bool blocked = StartsWith(anim, "cantshoot") && !shooter->canShoot;
    if (shooter->tocBan < 1.0f || blocked) {
        engine::SpriteDraw mark;
        mark.sprite = blocked ? content::art::CANNON_BLOCKED : content::art::CANNON_SLOW;
        mark.position = transform().position();
        mark.offset = engine::Vec2{46.0f, -40.0f};
        mark.scale =
            engine::Vec2(0.9f + 0.1f * std::sin(static_cast<float>(world().time()) * 8.0f));
        out.Add(FieldOrder::CANNON + 3, std::move(mark));
    }
    if (frozen) {
        part.sprite = content::art::IceSprite(3);
        part.offset = engine::Vec2{0.0f};
        part.degrees = 0.0;
        part.scale = engine::Vec2(size * 2.6f);
        part.color = {1.0f, 1.0f, 1.0f, 0.8f};
        out.Add(FieldOrder::CANNON, std::move(part));
    }
}

void ShieldView::Draw(engine::DrawList& out) {
    const auto* shield = GetComponent<KhienBall>();
    if (shield == nullptr) return;
    engine::SpriteDraw bubble;
    bubble.sprite = content::art::SHIELD;
    bubble.color = {0.7f, 0.7f, 0.72f, 0.8f};  // broken
    if (shield->type != KhienBall::Type::ShieldBroken) {
        const auto rgb = content::art::BallColour(static_cast<int>(shield->type));
        bubble.color = {0.35f + 0.65f * rgb[0], 0.35f + 0.65f * rgb[1], 0.35f + 0.65f * rgb[2],
                        1.0f};
    }
    bubble.position = transform().position();
    bubble.scale = engine::Vec2(transform().lossyScale().y);
    bubble.degrees = engine::ScreenDegrees(transform().right());
    out.Add(FieldOrder::SHIELD, std::move(bubble));
}

void FloorView::Draw(engine::DrawList& out) {
    // The level's backdrop and this frame's paths, in the order their objects were made.
    engine::SpriteRenderer* backdrop = nullptr;
    std::vector<const SphereController*> chains;
    world().ForEachObject([&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        if (backdrop == nullptr && o.CompareTag("Quad"))
            if (auto* s = o.GetComponent<engine::SpriteRenderer>();
                s != nullptr && s->enabled() && !s->sprite.empty() && s->color.a > 0.0f)
                backdrop = s;
        for (const SphereController* chain : o.GetComponents<SphereController>())
            if (chain->enabled() && chain->waypoints().size() >= 2) chains.push_back(chain);
    });
    engine::SpriteDraw floor;
    if (backdrop != nullptr) {
        backdrop->visible = false;  // drawn here, under the tracks
        floor = PictureOf(*backdrop);
        floor.sprite = content::art::BackdropSprite(backdrop->sprite);
    }
    if (chains.empty()) {
        if (backdrop != nullptr) out.Add(FieldOrder::BACKDROP, std::move(floor));
        return;
    }
    // The floor's picture is painted again only when the backdrop or a path changes.
    std::vector<float> key;
    if (backdrop != nullptr) {
        const engine::Transform& t = backdrop->transform();
        const engine::Color c = backdrop->color;
        key.insert(key.end(), {t.position().x, t.position().y, t.lossyScale().x, t.lossyScale().y,
                               c.r, c.g, c.b, c.a});
        for (char ch : backdrop->sprite) key.push_back(static_cast<float>(ch));
    }
    for (const SphereController* chain : chains) {
        const auto& w = chain->waypoints();
        key.insert(key.end(), {static_cast<float>(w.size()), w.front().x, w.front().y, w.back().x,
                               w.back().y});
    }
    // Cleared to the drop's colour, so the soft drop blended in keeps that colour where there is
    // no backdrop.
    if (out.BeginLayer(FieldOrder::FLOOR, std::move(key), Rgb(20, 10, 30, 0))) {
        if (backdrop != nullptr) out.Add(FieldOrder::FLOOR, std::move(floor));
        const float half = 0.35f * out.pixelsPerUnit();
        std::size_t waypoints = 0;
        for (const SphereController* chain : chains) waypoints += chain->waypoints().size();
        out.Reserve(TRACK_STROKES * StrokeVertices(waypoints),
                    TRACK_STROKES * StrokeTriangles(waypoints));
        std::vector<engine::Vec2> points;
        for (const SphereController* chain : chains) {
            points.clear();
            for (const engine::Vec3& w : chain->waypoints()) points.push_back(out.ToScreen(w));
            // A drop under it lifts the track off the backdrop (and a later path's track off
            // an earlier one where they cross). Then the outline, sandy rails, a groove with a
            // darker edge and a lighter bed.
            for (engine::Vec2& p : points) p.y += TRACK_DROP;
            StrokeTrack(out, FieldOrder::FLOOR, points, half, Rgb(20, 10, 30, 70));
            for (engine::Vec2& p : points) p.y -= TRACK_DROP;
            StrokeTrack(out, FieldOrder::FLOOR, points, half, Rgb(56, 38, 30));
            StrokeTrack(out, FieldOrder::FLOOR, points, half - 2.5f, Rgb(236, 214, 166));
            StrokeTrack(out, FieldOrder::FLOOR, points, half * 0.74f, Rgb(150, 116, 84));
            StrokeTrack(out, FieldOrder::FLOOR, points, half * 0.68f, Rgb(82, 60, 48));
            StrokeTrack(out, FieldOrder::FLOOR, points, half * 0.5f, Rgb(104, 78, 62));
        }
    }
    out.EndLayer();
    engine::SpriteDraw hole;
    hole.sprite = content::art::HOLE;
    hole.scale = engine::Vec2(0.8f);
    for (const SphereController* chain : chains) {
        hole.position = chain->waypoints().back();
        out.Add(FieldOrder::FLOOR, hole);
    }
}

}  // namespace beadline
