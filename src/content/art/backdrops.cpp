/*
 * Paints one backdrop picture from its name alone: the name picks the colours and is also hashed
 * into the seed that places the soft blobs and the stars. A pixel is built up in a fixed order,
 * gradient first, then blobs, stars and a darkening towards the edges, with each step working on
 * the colour left by the one before.
 */
#include "content/art/canvas.h"
#include "content/art/painters.h"

namespace content::paint {

namespace {

struct BackdropLook {
    C4 top, bottom, blob;
    bool stars;
};

// A name not listed here gets the meadow colours, which is why "meadow" has no test of its own.
// Such a name still gets its own blob layout, since the seed comes from the name.
BackdropLook LookOf(std::string_view name) {
    if (name == "lagoon")
        return {Rgb(0.45f, 0.82f, 0.92f), Rgb(0.08f, 0.42f, 0.58f), Rgb(0.7f, 1.0f, 1.0f), false};
    if (name == "sunset")
        return {Rgb(1.0f, 0.7f, 0.45f), Rgb(0.52f, 0.28f, 0.55f), Rgb(1.0f, 0.9f, 0.6f), false};
    if (name == "desert")
        return {Rgb(0.99f, 0.88f, 0.62f), Rgb(0.86f, 0.58f, 0.34f), Rgb(1.0f, 0.97f, 0.8f), false};
    if (name == "candy")
        return {Rgb(1.0f, 0.78f, 0.88f), Rgb(0.68f, 0.58f, 0.95f), Rgb(1.0f, 1.0f, 1.0f), false};
    if (name == "night")
        return {Rgb(0.08f, 0.1f, 0.28f), Rgb(0.22f, 0.12f, 0.38f), Rgb(0.5f, 0.5f, 0.9f), true};
    if (name == "temple")
        return {Rgb(0.85f, 0.8f, 0.62f), Rgb(0.42f, 0.5f, 0.3f), Rgb(1.0f, 0.95f, 0.75f), false};
    if (name == "dusk")
        return {Rgb(0.98f, 0.6f, 0.5f), Rgb(0.3f, 0.2f, 0.45f), Rgb(1.0f, 0.8f, 0.7f), false};
    if (name == "canyon")
        return {Rgb(0.98f, 0.72f, 0.5f), Rgb(0.66f, 0.32f, 0.2f), Rgb(1.0f, 0.88f, 0.7f), false};
    if (name == "glacier")
        return {Rgb(0.86f, 0.95f, 1.0f), Rgb(0.45f, 0.65f, 0.85f), Rgb(1.0f, 1.0f, 1.0f), false};
    if (name == "orchard")
        return {Rgb(0.78f, 0.92f, 0.7f), Rgb(0.32f, 0.6f, 0.3f), Rgb(1.0f, 0.85f, 0.85f), false};
    if (name == "ember")
        return {Rgb(0.45f, 0.16f, 0.14f), Rgb(0.16f, 0.06f, 0.1f), Rgb(1.0f, 0.55f, 0.25f), true};
    if (name == "tide")
        return {Rgb(0.55f, 0.85f, 0.85f), Rgb(0.1f, 0.3f, 0.5f), Rgb(0.85f, 1.0f, 0.95f), false};
    if (name == "aurora")
        return {Rgb(0.1f, 0.3f, 0.35f), Rgb(0.12f, 0.08f, 0.3f), Rgb(0.4f, 1.0f, 0.7f), true};
    return {Rgb(0.62f, 0.86f, 0.96f), Rgb(0.5f, 0.78f, 0.42f), Rgb(1.0f, 1.0f, 0.85f),
            false};  // meadow
}

}  // namespace

ArtImage Backdrop(std::string_view name) {
    // Small and soft: the renderer stretches it over the screen with linear filtering.
    constexpr int W = 90, H = 160;
    Canvas cv(W, H);
    const BackdropLook look = LookOf(name);
    const float hh = cv.halfHeight();
    // Unsigned arithmetic wraps without harm on long names, and the cast to uint8_t makes a
    // character count the same whether char is signed or not, so the seed does not depend on the
    // platform.
    std::uint32_t hash = 0;
    for (char c : name) hash = hash * 31u + static_cast<std::uint8_t>(c);
    const int seed = static_cast<int>(hash);
    struct Blob {
        Vec2 c;
        float r, a;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 14; ++i) {
        blobs.push_back(
            {Vec2(Hash(i, 1, seed) * 2.0f - 1.0f, (Hash(i, 2, seed) * 2.0f - 1.0f) * hh),
             0.08f + 0.3f * Hash(i, 3, seed), 0.05f + 0.1f * Hash(i, 4, seed)});
    }
    cv.Paint([&](Vec2 p) {
        float t = (hh - p.y) / (2.0f * hh);
        C4 c = Mix(look.top, look.bottom, SmoothStep(0.0f, 1.0f, t));
        for (const Blob& b : blobs) {
            // Beyond its radius a blob mixes in nothing; a row further off than that (with room
            // for rounding) is passed over without the length.
            const Vec2 v = p - b.c;
            if (std::fabs(v.y) > b.r * 1.001f) continue;
            float d = glm::length(v);
            if (d >= b.r) continue;
            // Full strength holds out to 0.6 of the radius and falls to zero at the radius, so the
            // skips above leave no visible edge.
            c = Mix(c, look.blob, b.a * (1.0f - SmoothStep(b.r * 0.6f, b.r, d)));
        }
        if (look.stars) {
            Vec2 cell = p * 18.0f;
            // floor, not a cast, so that the cells on either side of zero stay separate.
            Vec2 id = glm::floor(cell);
            float h = Hash(static_cast<int>(id.x), static_cast<int>(id.y), seed + 7);
            // A cell holds at most one star, brighter the further its hash is above 0.9: 0.95
            // gives a strength of 0.4 at the centre. At the cell's edge the glow is down to
            // exp(-12.5), so neighbouring cells show no seam.
            if (h > 0.9f) {
                Vec2 f = cell - id - Vec2(0.5f);
                c = Mix(c, Rgb(1, 1, 1), (h - 0.9f) * 8.0f * std::exp(-glm::dot(f, f) / 0.02f));
            }
        }
        // Vignette draws the eye to the middle.
        float v = glm::length(p / Vec2(1.0f, hh));
        // Halfway along a side v is 1 and the colour is scaled by 0.91; in a corner v is about
        // 1.41 and it is scaled by 0.82.
        c = Shade(c, 1.0f - 0.18f * SmoothStep(0.6f, 1.4f, v));
        return c;
    });
    // The scale comes to 90 / 5.625 = 16, and 160 / 16 = 10 fits the height too, because 90:160
    // and 540:960 are the same shape.
    return cv.Export("backdrop_" + std::string(name), W / (2.0f * 5.0f * 540.0f / 960.0f));
}

}  // namespace content::paint
