#pragma once
// The shading every ball shares: the six ball colours, a lit sphere (soft key light from the
// upper left, a bounce light, a darker rim and a highlight), the plain-coloured ball body, and
// shapes raised over a soft drop shadow (symbols on balls, interface icons).
#include <vector>

#include "content/art/canvas.h"

namespace content::paint {

inline constexpr int BALL_PX = 128;
/// A ball's radius is 0.26 world units; its body fills 0.92 of the image's half width.
inline constexpr float BALL_BODY = 0.92f;
inline constexpr float BALL_PPU = BALL_PX * BALL_BODY / 2.0f / 0.26f;

/// The body colour of each ball colour, by colour index.
inline constexpr C4 COLORS[6] = {
    Rgb(0.93f, 0.20f, 0.24f),  // red
    Rgb(1.00f, 0.80f, 0.16f),  // yellow
    Rgb(0.27f, 0.78f, 0.30f),  // green
    Rgb(0.20f, 0.48f, 0.96f),  // blue
    Rgb(0.66f, 0.32f, 0.90f),  // purple
    Rgb(1.00f, 0.52f, 0.12f),  // orange
};

/// The light on a sphere at one pixel: all of its shading but the surface colour.
struct SphereLight {
    float cover = 0.0f;  // zero or less: off the sphere (and nothing else is set)
    float key = 0.0f, bounce = 0.0f, rim = 0.0f, shine = 0.0f;
};

/// Soft key light from the upper left, a bounce light, rim darkening and a highlight on a sphere
/// of radius r around `centre`, at p.
inline SphereLight LightSphere(Vec2 p, float r, float gloss, Vec2 centre, float px) {
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.6f, 0.66f));
    const Vec3 bounceLight = glm::normalize(Vec3(0.5f, -0.7f, 0.3f));
    SphereLight l;
    const Vec2 q = (p - centre) / r;
    const float d2 = glm::dot(q, q);
    l.cover = Fill((std::sqrt(d2) - 1.0f) * r, px);
    if (l.cover <= 0.0f) return l;
    const Vec3 n(q.x, q.y, std::sqrt(std::max(0.0f, 1.0f - d2)));
    l.key = 0.42f + 0.68f * std::max(0.0f, glm::dot(n, light));
    l.bounce = 0.18f * std::max(0.0f, glm::dot(n, bounceLight));
    // Darker rim so balls read as round against any backdrop.
    l.rim = 0.82f + 0.18f * SmoothStep(0.0f, 0.45f, n.z);
    const Vec2 hl = q - Vec2(-0.36f, 0.42f);
    const float highlight = std::exp(-glm::dot(hl, hl) / 0.035f) * 0.85f * gloss;
    const float sheen = std::exp(-glm::dot(hl, hl) / 0.22f) * 0.18f * gloss;
    l.shine = Clamp01(highlight + sheen);
    return l;
}

/// The sphere's colour at a lit point whose surface colour is `base`.
inline C4 ShadeSphere(const SphereLight& l, C4 base) {
    C4 c = Shade(base, l.key);
    c = Mix(c, Lighten(base, 0.25f), l.bounce);
    c = Shade(c, l.rim);
    c = Mix(c, Rgb(1, 1, 1), l.shine);
    return Alpha(c, l.cover * base.a);
}

/// A lit sphere of radius r around `centre` whose surface colour comes from `albedo` (given the
/// point on the unit disc).
template <class Albedo>
void PaintSphere(Canvas& cv, float r, Albedo&& albedo, float gloss = 1.0f,
                 Vec2 centre = Vec2(0.0f)) {
    const float px = cv.pixel();
    cv.Paint(
        [&](Vec2 p) {
            const SphereLight l = LightSphere(p, r, gloss, centre, px);
            if (l.cover <= 0.0f) return CLEAR;
            return ShadeSphere(l, albedo((p - centre) / r));
        },
        Around(centre, r + 2.0f * px));
}

/// A lit sphere in one colour.
inline void PaintSphere(Canvas& cv, float r, C4 color, float gloss = 1.0f,
                        Vec2 centre = Vec2(0.0f)) {
    PaintSphere(
        cv, r, [color](Vec2) { return color; }, gloss, centre);
}

/// A ball's picture with its body in one colour: a lit sphere filling the ball image.
Canvas BallBody(C4 colour);

/// The soft shadow a raised shape drops: where it falls, how far past the shape it spreads, and
/// how dark it is.
struct Drop {
    Vec2 offset;
    float spread;
    float alpha;
};
/// A symbol embossed on a ball: its drop falls to the lower right.
inline constexpr Drop EMBLEM_DROP{Vec2(0.025f, -0.035f), 0.01f, 0.35f};

/// A shape `sd` in one colour over its drop shadow; `bounds` holds the shape.
template <class F>
void PaintRaised(Canvas& cv, F&& sd, C4 colour, Box bounds, Drop drop) {
    cv.Shape([&](Vec2 p) { return sd(p - drop.offset) - drop.spread; }, Rgb(0, 0, 0, drop.alpha),
             Grow(Shift(bounds, drop.offset), drop.spread));
    cv.Shape(sd, colour, bounds);
}

/// A symbol embossed on a ball in a lighter tone of its colour; `shadowAlpha` darkens its drop.
template <class F>
void PaintEmblem(Canvas& cv, F&& sd, C4 tone, Box bounds, float shadowAlpha = EMBLEM_DROP.alpha) {
    PaintRaised(cv, sd, tone, bounds, Drop{EMBLEM_DROP.offset, EMBLEM_DROP.spread, shadowAlpha});
}

}  // namespace content::paint
