/*
 * Paints the ball's shield ring, the token coin and the glowing bursts of explosions and boosters.
 * Each function fills its own canvas from back to front, so the order of the paint calls decides
 * what covers what, and then exports it under a sprite name. Burst and Effect differ only in what
 * they hand to Flash: name, colour, number of rays and size.
 */
#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

// A bubble ring a little larger than a ball; white, tinted with the shield's colour.
ArtImage Shield() {
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    // Rescales the ball's body radius from the ball picture to this 160 pixel canvas. Both use
    // BALL_PPU, so the ring stays 1.25 times the body.
    const float r = BALL_BODY * BALL_PX / PX * 1.25f;
    cv.Paint([&](Vec2 p) {
        float d = glm::length(p);
        float rim = std::exp(-(d - r) * (d - r) / 0.004f);
        float inner = d < r ? 0.18f + 0.2f * SmoothStep(r * 0.5f, r, d) : 0.0f;
        Vec2 hl = p - Vec2(-0.35f, 0.4f) * r;
        float shine = 0.8f * std::exp(-glm::dot(hl, hl) / 0.01f);
        // Just inside the rim the parts add up to about 0.95 + 0.38 = 1.33, hence the clamp.
        return Rgb(1, 1, 1, Clamp01(rim * 0.95f + inner + shine));
    });
    return cv.Export(std::string(art::SHIELD), BALL_PPU);
}

// A small gold coin with a star.
ArtImage Token() {
    Canvas cv(64, 64);
    PaintSphere(cv, 0.9f, Rgb(1.0f, 0.78f, 0.2f), 1.2f);
    const Polygon star = StarPolygon(5, 0.5f, 0.22f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1.0f, 0.95f, 0.7f), star.bounds(),
        0.25f);
    return cv.Export(std::string(art::TOKEN), 64.0f / 0.3f);
}

namespace {

// An explosion: a soft flash with rays and sparks, in a colour.
ArtImage Flash(std::string name, C4 colour, int rays, float size) {
    constexpr int PX = 128;
    Canvas cv(PX, PX);
    cv.Paint([&](Vec2 p) {
        float d = glm::length(p);
        float glow = std::exp(-d * d / 0.12f);
        // The streaks end at 0.95: beyond, they add exactly nothing and need no angle.
        float streak = 0.0f;
        if (d < 0.95f) {
            float a = std::atan2(p.y, p.x);
            // The sixth power narrows each ray: halfway between peak and gap it is already down to
            // 0.5^6, about 0.016.
            float ray = std::pow(0.5f + 0.5f * std::cos(a * static_cast<float>(rays)), 6.0f);
            streak = ray * (1.0f - SmoothStep(0.2f, 0.95f, d)) * 0.8f;
        }
        float core = std::exp(-d * d / 0.03f);
        C4 c = Mix(colour, Rgb(1, 1, 1), core * 0.8f);
        return Alpha(c, Clamp01(glow * 0.8f + streak + core));
    });
    // Steps of about 137.5 degrees scatter the nine sparks without lining them up.
    for (int i = 0; i < 9; ++i) {
        float a = static_cast<float>(i) * 2.39996f;
        float r = 0.55f + 0.3f * Hash(i, 5, rays);
        Vec2 c = Vec2(std::cos(a), std::sin(a)) * r;
        cv.Shape([&](Vec2 p) { return SdCircle(p, c, 0.05f); }, Lighten(colour, 0.5f),
                 Around(c, 0.05f));
    }
    return cv.Export(std::move(name), PX / size);
}

}  // namespace

ArtImage Burst(int colour) {
    return Flash(art::BurstSprite(colour), Lighten(COLORS[colour], 0.15f), 8, 1.1f);
}

// An unlisted name gets the ice burst, exported under the name given.
ArtImage Effect(std::string_view name) {
    if (name == "fx_bomb") return Flash(std::string(name), Rgb(1.0f, 0.5f, 0.1f), 12, 2.2f);
    if (name == "fx_reveal") return Flash(std::string(name), Rgb(0.8f, 0.82f, 0.9f), 6, 0.9f);
    if (name == "fx_colour") return Flash(std::string(name), Rgb(0.9f, 0.4f, 1.0f), 8, 1.2f);
    if (name == "fx_ghost") return Flash(std::string(name), Rgb(0.7f, 0.9f, 1.0f), 5, 1.0f);
    if (name == "fx_bombtime") return Flash(std::string(name), Rgb(1.0f, 0.3f, 0.15f), 10, 1.8f);
    if (name == "fx_shield") return Flash(std::string(name), Rgb(0.6f, 0.85f, 1.0f), 7, 1.0f);
    // Breaking ice: pale blue shards.
    return Flash(std::string(name), Rgb(0.75f, 0.93f, 1.0f), 6, 0.8f);
}

}  // namespace content::paint
