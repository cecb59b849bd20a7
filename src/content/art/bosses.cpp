// The bosses: one creature per manager kind, each with its own silhouette (a horned beetle, a
// storm cloud, a crab, an owl, an ice golem, a ghost, a frog), big eyes that read at phone
// size, and their shots, health bar and lives picture.
#include <algorithm>
#include <cmath>

#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {
namespace {

// The canvas is square, so image units run from -1 to 1 on both axes and one pixel is 2 / 192,
// about 0.0104. An outline of 0.035 therefore comes out a little over three pixels wide.
constexpr int BOSS_PX = 192;
// A boss spans 1.5 world units at size 1.
constexpr float BOSS_PPU = BOSS_PX / 1.5f;

float SdEllipse(Vec2 p, Vec2 c, Vec2 r) {
    const Vec2 q = (p - c) / r;
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

// A union of two distances with a rounded joint. Once they differ by k or more, h clamps and the
// result is the plain minimum. Where they are equal it lies k / 4 lower, so k = 0.1 swells the
// joint by 0.025, and the box given for the shape needs room for that.
float Smin(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// A body lit from the upper left with a dark outline, so it reads on every backdrop.
template <class F>
void Body(Canvas& cv, F&& sd, C4 base, Box box) {
    const float s = cv.pixel();
    // Moving the sample point by (-0.03, +0.05) moves the shadow right and down by as much. With
    // its extra 0.02 of width it reaches about 0.07 beyond the shape, which the box grown by 0.1
    // covers.
    cv.Shape([&](Vec2 p) { return sd(p - Vec2(0.03f, -0.05f)) - 0.02f; }, Rgb(0, 0, 0, 0.3f),
             Grow(box, 0.1f));
    // The whole enlarged silhouette is filled, and the lit body then covers all but the rim.
    // Shadow, outline and body must keep this order.
    cv.Shape([&](Vec2 p) { return sd(p) - 0.035f; }, Shade(base, 0.3f), Grow(box, 0.05f));
    cv.Paint(
        [&](Vec2 p) {
            const float d = sd(p);
            // The light follows the position on the canvas, not within the shape, so separate
            // parts of one creature share one light. At (-0.5, 0.6) the blend reaches 1, the
            // lightened colour; at (0.5, -0.6) it is about 0.1, nearly the shaded one.
            C4 c = Mix(Shade(base, 0.7f), Lighten(base, 0.3f),
                       Clamp01(0.55f + 0.55f * p.y - 0.25f * p.x));
            // Rounds the form by darkening the last 0.12 inside the edge, by at most half. Halfway
            // in, at d = -0.06, the blend is 0.25.
            c = Mix(c, Shade(base, 0.55f), 0.5f * SmoothStep(-0.12f, 0.0f, d));
            // Coverage must be zero outside the box, because Paint skips those pixels and debug
            // builds check it. Shape widens its box by two pixels but Paint does not, so callers
            // must pass a box that holds the whole silhouette.
            return Alpha(c, Fill(d, s));
        },
        box);
}

// Stacks four discs from large to small, each covering the one before: dark rim, white, pupil,
// glint. `look` moves the pupil sideways in image units and does not scale with r, so a small eye
// needs a small value to keep the pupil within the white.
void Eye(Canvas& cv, Vec2 at, float r, C4 white = Rgb(1, 1, 1), float look = 0.0f) {
    cv.Shape([&](Vec2 p) { return SdCircle(p, at, r + 0.025f); }, Rgb(0.05f, 0.03f, 0.05f),
             Around(at, r + 0.03f));
    cv.Shape([&](Vec2 p) { return SdCircle(p, at, r); }, white, Around(at, r));
    const Vec2 pupil = at + Vec2(look, -0.2f * r);
    cv.Shape([&](Vec2 p) { return SdCircle(p, pupil, 0.5f * r); }, Rgb(0.05f, 0.04f, 0.08f),
             Around(pupil, 0.5f * r));
    // The glint's centre lies about 0.27 r from the pupil's and its radius is 0.16 r, so it stays
    // inside the pupil's 0.5 r at every eye size.
    const Vec2 glint = pupil + Vec2(-0.18f * r, 0.2f * r);
    cv.Shape([&](Vec2 p) { return SdCircle(p, glint, 0.16f * r); }, Rgb(1, 1, 1),
             Around(glint, 0.16f * r));
}

// Callers give the outer end first and set the inner end lower, which tilts the pair into a scowl.
void Brow(Canvas& cv, Vec2 a, Vec2 b) {
    cv.Shape([&](Vec2 p) { return SdSegment(p, a, b, 0.035f); }, Rgb(0.08f, 0.04f, 0.06f),
             SegmentBox(a, b, 0.04f));
}

// Legs and horns go first so that the shell hides their inner ends; the seam, spots and face then
// lie on top of it. Each limb is mirrored by multiplying its x by `side`.
void Beetle(Canvas& cv) {
    const C4 shell = Rgb(0.72f, 0.16f, 0.14f);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // Feet step outwards faster than hips (0.55, 0.75, 0.95 against 0.35, 0.5, 0.65),
            // which fans the legs. The last foot plus its thickness of 0.045 ends at 0.995, just
            // inside the canvas.
            const Vec2 hip(side * (0.35f + 0.15f * static_cast<float>(i)), -0.45f),
                foot(side * (0.55f + 0.2f * static_cast<float>(i)), -0.8f);
            cv.Shape([&](Vec2 p) { return SdSegment(p, hip, foot, 0.045f); },
                     Rgb(0.15f, 0.06f, 0.06f), SegmentBox(hip, foot, 0.05f));
        }
        const Vec2 root(side * 0.28f, 0.35f), tip(side * 0.62f, 0.92f);
        cv.Shape([&](Vec2 p) { return SdSegment(p, root, tip, 0.07f); }, Rgb(0.2f, 0.08f, 0.05f),
                 SegmentBox(root, tip, 0.08f));
    }
    auto sd = [](Vec2 p) { return SdEllipse(p, Vec2(0.0f, -0.1f), Vec2(0.78f, 0.6f)); };
    Body(cv, sd, shell, Around(Vec2(0.0f, -0.1f), Vec2(0.8f, 0.62f)));
    cv.Shape([](Vec2 p) { return SdSegment(p, Vec2(0, -0.68f), Vec2(0, -0.05f), 0.02f); },
             Rgb(0.25f, 0.05f, 0.05f), Around(Vec2(0, -0.35f), Vec2(0.05f, 0.35f)));
    for (Vec2 spot :
         {Vec2(-0.4f, -0.3f), Vec2(0.42f, -0.35f), Vec2(-0.2f, -0.5f), Vec2(0.22f, -0.52f)})
        cv.Shape([&](Vec2 p) { return SdCircle(p, spot, 0.08f); }, Rgb(0.15f, 0.04f, 0.04f),
                 Around(spot, 0.08f));
    Eye(cv, Vec2(-0.24f, 0.12f), 0.15f);
    Eye(cv, Vec2(0.24f, 0.12f), 0.15f);
    Brow(cv, Vec2(-0.4f, 0.36f), Vec2(-0.12f, 0.26f));
    Brow(cv, Vec2(0.4f, 0.36f), Vec2(0.12f, 0.26f));
}

// The bolt is painted before the cloud, whose flat base at -0.32 overlaps the bolt's top edge at
// -0.3 and makes it seem to come from inside.
void Cloud(Canvas& cv) {
    const Vec2 bolt[] = {Vec2(-0.05f, -0.3f), Vec2(0.2f, -0.3f),    Vec2(0.02f, -0.62f),
                         Vec2(0.16f, -0.62f), Vec2(-0.18f, -0.98f), Vec2(-0.04f, -0.66f),
                         Vec2(-0.18f, -0.66f)};
    const Polygon zap({bolt[0], bolt[1], bolt[2], bolt[3], bolt[4], bolt[5], bolt[6]});
    cv.Shape([&](Vec2 p) { return zap.Sd(p) - 0.03f; }, Rgb(0.35f, 0.25f, 0.02f),
             Grow(zap.bounds(), 0.05f));
    cv.Shape([&](Vec2 p) { return zap.Sd(p); }, Rgb(1.0f, 0.88f, 0.2f), zap.bounds());
    auto sd = [](Vec2 p) {
        // Five circles are folded into one distance, so the body gets a single outline around the
        // whole cloud instead of one around each puff.
        float d = SdCircle(p, Vec2(0.0f, 0.12f), 0.45f);
        d = Smin(d, SdCircle(p, Vec2(-0.48f, -0.05f), 0.34f), 0.1f);
        d = Smin(d, SdCircle(p, Vec2(0.48f, -0.05f), 0.34f), 0.1f);
        d = Smin(d, SdCircle(p, Vec2(-0.22f, 0.38f), 0.3f), 0.1f);
        d = Smin(d, SdCircle(p, Vec2(0.26f, 0.4f), 0.3f), 0.1f);
        // Intersects the puffs with the half-plane above y = -0.32. At y = -0.4 the second term is
        // 0.08, which is outside. Without the cut the side puffs would hang down to -0.39.
        return std::max(d, -0.32f - p.y);
    };
    Body(cv, sd, Rgb(0.52f, 0.58f, 0.72f), Around(Vec2(0.0f, 0.15f), Vec2(0.85f, 0.6f)));
    // The opposite signs of `look` turn both pupils towards the middle.
    Eye(cv, Vec2(-0.2f, 0.1f), 0.13f, Rgb(1.0f, 0.95f, 0.55f), 0.03f);
    Eye(cv, Vec2(0.2f, 0.1f), 0.13f, Rgb(1.0f, 0.95f, 0.55f), -0.03f);
    Brow(cv, Vec2(-0.36f, 0.3f), Vec2(-0.08f, 0.22f));
    Brow(cv, Vec2(0.36f, 0.3f), Vec2(0.08f, 0.22f));
}

// Arms, claws, legs and stalks come before the carapace, which covers their inner ends. The eyes
// follow it and cap the stalks.
void Crab(Canvas& cv) {
    const C4 shell = Rgb(0.95f, 0.48f, 0.15f);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 shoulder(side * 0.45f, -0.1f), elbow(side * 0.72f, 0.05f);
        cv.Shape([&](Vec2 p) { return SdSegment(p, shoulder, elbow, 0.07f); }, Shade(shell, 0.6f),
                 SegmentBox(shoulder, elbow, 0.08f));
        const Vec2 claw(side * 0.72f, 0.38f);
        // Takes a bite out of a disc: the maximum with the negated notch keeps only what lies
        // outside the notch. The notch's top is 0.32 above the claw's centre and the disc's only
        // 0.24, so the bite breaks through the rim and leaves two prongs.
        auto pincer = [claw, side](Vec2 p) {
            const float d = SdCircle(p, claw, 0.24f);
            const float notch = SdCircle(p, claw + Vec2(side * -0.02f, 0.2f), 0.12f);
            return std::max(d, -notch);
        };
        Body(cv, pincer, shell, Around(claw, 0.26f));
        for (int i = 0; i < 3; ++i) {
            const Vec2 hip(side * (0.3f + 0.12f * static_cast<float>(i)), -0.42f),
                foot(side * (0.5f + 0.16f * static_cast<float>(i)), -0.82f);
            cv.Shape([&](Vec2 p) { return SdSegment(p, hip, foot, 0.04f); }, Shade(shell, 0.5f),
                     SegmentBox(hip, foot, 0.05f));
        }
        const Vec2 stalk(side * 0.18f, 0.15f), top(side * 0.2f, 0.42f);
        cv.Shape([&](Vec2 p) { return SdSegment(p, stalk, top, 0.035f); }, Shade(shell, 0.5f),
                 SegmentBox(stalk, top, 0.04f));
    }
    Body(
        cv, [](Vec2 p) { return SdEllipse(p, Vec2(0.0f, -0.18f), Vec2(0.6f, 0.38f)); }, shell,
        Around(Vec2(0.0f, -0.18f), Vec2(0.62f, 0.4f)));
    Eye(cv, Vec2(-0.2f, 0.47f), 0.12f);
    Eye(cv, Vec2(0.2f, 0.47f), 0.12f);
    cv.Shape([](Vec2 p) { return SdSegment(p, Vec2(-0.2f, -0.28f), Vec2(0.2f, -0.28f), 0.025f); },
             Rgb(0.3f, 0.08f, 0.05f), Around(Vec2(0, -0.28f), Vec2(0.25f, 0.05f)));
}

// Plumage, belly patch, sockets, eyes and beak are laid from back to front. The patch goes through
// Body as well, so it has its own outline and shading.
void Owl(Canvas& cv) {
    const C4 feathers = Rgb(0.2f, 0.16f, 0.3f);
    auto sd = [](Vec2 p) {
        float d = SdEllipse(p, Vec2(0.0f, -0.08f), Vec2(0.56f, 0.74f));
        // Mirroring reverses the order of the ear's corners. Polygon::Sd finds the inside by
        // flipping a sign at edge crossings, so either direction works.
        for (float side : {-1.0f, 1.0f}) {
            const Polygon ear(
                {Vec2(side * 0.22f, 0.5f), Vec2(side * 0.55f, 0.95f), Vec2(side * 0.52f, 0.35f)});
            d = Smin(d, ear.Sd(p), 0.06f);
        }
        return d;
    };
    Body(cv, sd, feathers, Around(Vec2(0.0f, 0.05f), Vec2(0.6f, 0.9f)));
    Body(
        cv, [](Vec2 p) { return SdEllipse(p, Vec2(0.0f, -0.42f), Vec2(0.34f, 0.34f)); },
        Rgb(0.42f, 0.36f, 0.52f), Around(Vec2(0.0f, -0.42f), Vec2(0.36f, 0.36f)));
    for (float side : {-1.0f, 1.0f}) {
        // Each socket reaches 0.01 past the middle, while the left eye's rim stops at -0.025. The
        // right socket, painted later, therefore does not cut into the left eye.
        const Vec2 at(side * 0.24f, 0.18f);
        cv.Shape([&](Vec2 p) { return SdCircle(p, at, 0.25f); }, Rgb(0.1f, 0.08f, 0.14f),
                 Around(at, 0.25f));
        Eye(cv, at, 0.19f, Rgb(1.0f, 0.82f, 0.1f));
    }
    const Polygon beak({Vec2(-0.08f, 0.02f), Vec2(0.08f, 0.02f), Vec2(0.0f, -0.16f)});
    cv.Shape([&](Vec2 p) { return beak.Sd(p); }, Rgb(1.0f, 0.6f, 0.1f), beak.bounds());
}

void Golem(Canvas& cv) {
    const Polygon crystal({Vec2(0.0f, 0.95f), Vec2(0.28f, 0.55f), Vec2(0.62f, 0.72f),
                           Vec2(0.58f, 0.25f), Vec2(0.8f, -0.1f), Vec2(0.5f, -0.72f),
                           Vec2(-0.5f, -0.72f), Vec2(-0.8f, -0.1f), Vec2(-0.58f, 0.25f),
                           Vec2(-0.62f, 0.72f), Vec2(-0.28f, 0.55f)});
    // The exact bounds are enough here: a polygon's distance is true near its edge, so coverage
    // ends half a pixel outside, and Canvas::Within adds a pixel on each side.
    Body(
        cv, [&](Vec2 p) { return crystal.Sd(p); }, Rgb(0.55f, 0.85f, 1.0f), crystal.bounds());
    // Facets catching the light.
    const Vec2 facets[3][2] = {{Vec2(0.0f, 0.9f), Vec2(0.0f, 0.4f)},
                               {Vec2(-0.5f, -0.65f), Vec2(-0.2f, -0.3f)},
                               {Vec2(0.5f, -0.65f), Vec2(0.2f, -0.3f)}};
    for (const auto& facet : facets) {
        const Vec2 a = facet[0], b = facet[1];
        cv.Shape([&](Vec2 p) { return SdSegment(p, a, b, 0.02f); }, Rgb(1, 1, 1, 0.6f),
                 SegmentBox(a, b, 0.03f));
    }
    Eye(cv, Vec2(-0.22f, 0.1f), 0.14f, Rgb(0.85f, 0.97f, 1.0f));
    Eye(cv, Vec2(0.22f, 0.1f), 0.14f, Rgb(0.85f, 0.97f, 1.0f));
    cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, -0.25f), Vec2(0.2f, 0.04f), 0.03f); },
             Rgb(0.1f, 0.25f, 0.45f), Around(Vec2(0.0f, -0.25f), Vec2(0.22f, 0.06f)));
}

// Joins a round head to a box for the skirt, then cuts the bottom along a cosine. The eyes are
// plain dark ovals with a glint and do not use Eye.
void Ghost(Canvas& cv) {
    auto sd = [](Vec2 p) {
        const float head = SdCircle(p, Vec2(0.0f, 0.15f), 0.58f);
        const float skirt = SdRoundBox(p, Vec2(0.0f, -0.25f), Vec2(0.58f, 0.42f), 0.02f);
        // The hem swings between -0.52, reached at x = 0, and -0.72. The skirt itself ends at
        // -0.67, so the lowest parts of the wave are flattened there.
        const float wave = -0.62f + 0.1f * std::cos(p.x * 11.0f);
        return std::max(std::min(head, skirt), wave - p.y);
    };
    Body(cv, sd, Rgb(0.9f, 0.88f, 1.0f), Around(Vec2(0.0f, 0.0f), Vec2(0.62f, 0.8f)));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 at(side * 0.22f, 0.2f);
        cv.Shape([&](Vec2 p) { return SdEllipse(p, at, Vec2(0.11f, 0.17f)); },
                 Rgb(0.1f, 0.06f, 0.2f), Around(at, Vec2(0.12f, 0.18f)));
        const Vec2 glint = at + Vec2(-0.03f, 0.07f);
        cv.Shape([&](Vec2 p) { return SdCircle(p, glint, 0.035f); }, Rgb(1, 1, 1),
                 Around(glint, 0.04f));
    }
    cv.Shape([](Vec2 p) { return SdEllipse(p, Vec2(0.0f, -0.12f), Vec2(0.14f, 0.1f)); },
             Rgb(0.3f, 0.05f, 0.2f), Around(Vec2(0.0f, -0.12f), Vec2(0.15f, 0.11f)));
}

// The eye bumps are blended into the body's distance so that they share its outline, and the eyes
// are then set almost at the bumps' centres.
void Frog(Canvas& cv) {
    const C4 skin = Rgb(0.3f, 0.72f, 0.25f);
    auto sd = [](Vec2 p) {
        float d = SdEllipse(p, Vec2(0.0f, -0.22f), Vec2(0.82f, 0.5f));
        d = Smin(d, SdCircle(p, Vec2(-0.4f, 0.28f), 0.26f), 0.12f);
        d = Smin(d, SdCircle(p, Vec2(0.4f, 0.28f), 0.26f), 0.12f);
        return d;
    };
    Body(cv, sd, skin, Around(Vec2(0.0f, 0.0f), Vec2(0.85f, 0.75f)));
    Body(
        cv, [](Vec2 p) { return SdEllipse(p, Vec2(0.0f, -0.42f), Vec2(0.45f, 0.25f)); },
        Rgb(0.75f, 0.9f, 0.5f), Around(Vec2(0.0f, -0.42f), Vec2(0.47f, 0.27f)));
    Eye(cv, Vec2(-0.4f, 0.3f), 0.16f);
    Eye(cv, Vec2(0.4f, 0.3f), 0.16f);
    cv.Shape(
        [](Vec2 p) {
            // The absolute value turns the circle into a ring 0.025 thick on each side. The
            // maximum below keeps the part under y = -0.05, which leaves a smile with its lowest
            // point at -0.25.
            const float arc = std::fabs(SdCircle(p, Vec2(0.0f, 0.2f), 0.45f)) - 0.025f;
            return std::max(arc, p.y + 0.05f);
        },
        Rgb(0.1f, 0.25f, 0.08f), Around(Vec2(0.0f, -0.1f), Vec2(0.45f, 0.2f)));
}

}  // namespace

// Any kind outside 1 to 6, zero included, gets the beetle, but the sprite is still named after the
// kind passed in.
ArtImage Boss(int kind) {
    Canvas cv(BOSS_PX, BOSS_PX);
    switch (kind) {
        case 1:
            Cloud(cv);
            break;
        case 2:
            Crab(cv);
            break;
        case 3:
            Owl(cv);
            break;
        case 4:
            Golem(cv);
            break;
        case 5:
            Ghost(cv);
            break;
        case 6:
            Frog(cv);
            break;
        default:
            Beetle(cv);
            break;
    }
    return cv.Export(art::BossSprite(kind), BOSS_PPU);
}

// Picks the painting by comparing names. A name that matches none of the four tested gets the
// spiked ball and is exported under the name given. The 64 pixels span 0.4 world units.
ArtImage BossShot(std::string_view name) {
    constexpr int PX = 64;
    Canvas cv(PX, PX);
    const float ppu = PX / 0.4f;
    if (name == art::BOSS_SHOTS[1]) {  // frost: freezes the cannon
        // Three full diameters 60 degrees apart make six arms, and the sphere is painted over
        // their crossing.
        for (int k = 0; k < 3; ++k) {
            const float a = static_cast<float>(k) * PI / 3.0f;
            const Vec2 d(std::cos(a) * 0.85f, std::sin(a) * 0.85f);
            cv.Shape([&](Vec2 p) { return SdSegment(p, -d, d, 0.1f); }, Rgb(0.85f, 0.97f, 1.0f),
                     SegmentBox(-d, d, 0.12f));
        }
        PaintSphere(cv, 0.35f, Rgb(0.5f, 0.8f, 1.0f));
    } else if (name == art::BOSS_SHOTS[2]) {  // laser: blocks the cannon
        // The corner radius equals the half width, so both the glow and the narrower core over it
        // end in half circles.
        cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(0.3f, 0.95f), 0.3f); },
                 Rgb(1.0f, 0.2f, 0.25f, 0.6f), Around(Vec2(0.0f), Vec2(0.32f, 0.97f)));
        cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(0.12f, 0.85f), 0.12f); },
                 Rgb(1.0f, 0.9f, 0.9f), Around(Vec2(0.0f), Vec2(0.14f, 0.87f)));
    } else if (name == art::BOSS_SHOTS[3]) {  // launcher glow
        cv.Shape([](Vec2 p) { return SdRing(p, 0.7f, 0.12f); }, Rgb(1.0f, 0.4f, 0.3f, 0.8f),
                 Around(Vec2(0.0f), 0.85f));
        PaintSphere(cv, 0.4f, Rgb(1.0f, 0.6f, 0.3f));
    } else if (name == art::BOSS_SHOTS[4]) {  // flyer: a little bat
        const Polygon wings({Vec2(-0.95f, 0.3f), Vec2(-0.3f, -0.1f), Vec2(0.0f, 0.15f),
                             Vec2(0.3f, -0.1f), Vec2(0.95f, 0.3f), Vec2(0.4f, -0.45f),
                             Vec2(0.0f, -0.2f), Vec2(-0.4f, -0.45f)});
        cv.Shape([&](Vec2 p) { return wings.Sd(p); }, Rgb(0.25f, 0.15f, 0.3f), wings.bounds());
        PaintSphere(cv, 0.3f, Rgb(0.35f, 0.2f, 0.4f));
    } else {  // the plain ball: a spiked stone that slows the fire
        // Eight spokes 45 degrees apart run from the centre. The sphere of radius 0.62 comes last,
        // so only their outer parts show as spikes.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * PI / 4.0f;
            const Vec2 tip(std::cos(a) * 0.95f, std::sin(a) * 0.95f);
            cv.Shape([&](Vec2 p) { return SdSegment(p, Vec2(0.0f), tip, 0.09f); },
                     Rgb(0.35f, 0.3f, 0.5f), SegmentBox(Vec2(0.0f), tip, 0.1f));
        }
        PaintSphere(cv, 0.62f, Rgb(0.55f, 0.45f, 0.8f));
    }
    return cv.Export(std::string(name), ppu);
}

// Both pieces use the same canvas size and scale, so they line up when drawn at one spot. The fill
// is inset by 0.02, or 1.6 pixels, which leaves the backing visible as a rim.
ArtImage BossBar(bool fill) {
    Canvas cv(160, 24);
    // Units follow the width on both axes, so this is 24 / 160 = 0.15 and not 1.
    const float hh = cv.halfHeight();
    if (fill) {
        cv.Shape([hh](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(0.98f, hh - 0.02f), hh); },
                 Rgb(1, 1, 1), EVERYWHERE);
        cv.Shape(
            [hh](Vec2 p) {
                return SdRoundBox(p, Vec2(0.0f, hh * 0.35f), Vec2(0.9f, hh * 0.2f), hh * 0.2f);
            },
            Rgb(1, 1, 1, 0.5f), EVERYWHERE);
    } else {
        cv.Shape([hh](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(1.0f, hh), hh); },
                 Rgb(0.05f, 0.03f, 0.08f, 0.9f), EVERYWHERE);
    }
    return cv.Export(std::string(fill ? art::BOSS_BAR_FILL : art::BOSS_BAR_BACK), 160 / 1.2f);
}

// Five hearts are painted whatever the count, the first `lives` of them red and the rest grey.
// With 3, hearts 0 to 2 are red; zero or less leaves all grey, and five or more makes all red.
ArtImage BossLives(int lives) {
    Canvas cv(200, 40);
    for (int k = 0; k < 5; ++k) {
        const Vec2 c(-0.8f + 0.4f * static_cast<float>(k), 0.0f);
        auto heart = [c](Vec2 p) {
            // The heart is drawn at size 1 and its distance multiplied back by 0.16. Without that,
            // the outline width and the edge smoothing would be measured in the wrong units.
            const Vec2 q = (p - c) / 0.16f;
            const float lobes = std::min(SdCircle(q, Vec2(-0.5f, 0.25f), 0.55f),
                                         SdCircle(q, Vec2(0.5f, 0.25f), 0.55f));
            const Polygon tip({Vec2(-1.0f, 0.1f), Vec2(1.0f, 0.1f), Vec2(0.0f, -1.0f)});
            return std::min(lobes, tip.Sd(q)) * 0.16f;
        };
        const bool full = k < lives;
        cv.Shape([&](Vec2 p) { return heart(p) - 0.015f; }, Rgb(0.15f, 0.02f, 0.05f),
                 Around(c, 0.2f));
        cv.Shape(heart, full ? Rgb(0.95f, 0.15f, 0.25f) : Rgb(0.35f, 0.3f, 0.35f), Around(c, 0.2f));
    }
    return cv.Export(art::BossLivesSprite(lives), 200 / 1.2f);
}

}  // namespace content::paint
