// The boss attacks' pictures: obstacles that look solid (a riveted stone block, a bomb crate, a
// spiky creature), the turning gun, the hazard shots and projectiles (white-hot cores that their
// views tint and trail), the ice bomb with its zone and blast, the danger hole's stages and its
// smoke, and the marks of a slowed or blocked cannon.
#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

namespace {

// Side in pixels of the square pictures drawn by the helpers below. Each of them exports with PX
// divided by a width, so changing PX alters the sharpness and leaves the size in the game as it
// is.
constexpr int PX = 128;

// A soft glow with a hot core: the base of every shot.
void Glow(Canvas& cv, C4 colour, float r) {
    cv.Paint([&](Vec2 p) {
        float d = glm::length(p);
        // Both fade out before the picture's edge, so no square shows round them.
        float edge = 1.0f - SmoothStep(0.75f, 0.98f, d);
        // The glow is six times as wide in squared distance as the core. With r = 0.9, at d = 0.5
        // the glow is still about 0.36 while the core has dropped to about 0.002, so only the
        // middle turns white.
        float glow = std::exp(-d * d / (r * r * 0.3f)) * edge;
        float core = std::exp(-d * d / (r * r * 0.05f)) * edge;
        return Alpha(Mix(colour, Rgb(1, 1, 1), core), Clamp01(glow * 0.85f + core));
    });
}

ArtImage Block(std::string_view name) {
    Canvas cv(PX, PX);
    const Vec2 half(0.82f);
    // The shadow is painted first and slips out 0.05 to the right and 0.07 down, away from the
    // light that the stone's bevel assumes.
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, Vec2(0.05f, -0.07f), half, 0.16f); },
             Rgb(0, 0, 0, 0.35f), Around(Vec2(0.05f, -0.07f), half));
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        float d = SdRoundBox(p, Vec2(0.0f), half, 0.16f);
        float cover = Fill(d, px);
        if (cover <= 0) return CLEAR;
        // Stone with a bevel lit from the upper left, and noise for grain.
        float bevel = SmoothStep(-0.16f, 0.0f, d);
        // Runs from 0.5 at the lower right to 1 at the upper left, so the shaded side keeps half
        // of the light.
        float light = 0.5f + 0.5f * Clamp01((p.y - p.x) * 0.6f + 0.5f);
        float grain = 0.9f + 0.2f * ValueNoise(p * 6.0f, 7);
        // The bevel is 0 deeper than 0.16 inside the block and 1 at its edge. Before the grain,
        // the flat face gets 0.75, the upper left edge 0.75 + 0.4 = 1.15, and the lower right edge
        // 0.95, which the next step lowers to 0.95 * 0.8 = 0.76.
        C4 stone = Shade(Rgb(0.42f, 0.4f, 0.44f), grain * (0.75f + 0.4f * light * bevel));
        C4 edge = Shade(stone, 1.0f - 0.4f * bevel * (1.0f - light));
        return Alpha(Mix(stone, edge, bevel), cover);
    });
    // Iron bands and rivets.
    for (float y : {-0.45f, 0.45f}) {
        // The bands' half width of 0.8 stays inside the stone's 0.82, so they never stick out of
        // the block. The rivets follow each band because they sit on top of it.
        cv.Shape([&](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, y), Vec2(0.8f, 0.07f), 0.02f); },
                 Rgb(0.28f, 0.27f, 0.3f), Around(Vec2(0.0f, y), Vec2(0.8f, 0.07f)));
        for (float x : {-0.6f, 0.0f, 0.6f})
            PaintSphere(cv, 0.06f, Rgb(0.7f, 0.7f, 0.74f), 1.0f, Vec2(x, y));
    }
    return cv.Export(std::string(name), PX / 0.72f);
}

ArtImage BombCrate(std::string_view name) {
    Canvas cv(PX, PX);
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(0.82f), 0.14f); },
             Rgb(0.45f, 0.3f, 0.18f), Around(Vec2(0.0f), Vec2(0.82f)));
    // The lighter inner box leaves 0.12 of the darker one showing all round as the crate's frame.
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(0.7f), 0.1f); },
             Rgb(0.62f, 0.42f, 0.25f), Around(Vec2(0.0f), Vec2(0.7f)));
    PaintBomb(cv, Place{Vec2(0.0f, -0.05f), 0.62f});
    return cv.Export(std::string(name), PX / 0.72f);
}

ArtImage Creature(std::string_view name) {
    Canvas cv(PX, PX);
    // The inner radius of 0.7 is just over the body's 0.68, so the body hides the star's middle
    // and leaves the spikes with a thin dark line between them.
    const Polygon spikes = StarPolygon(9, 0.95f, 0.7f);
    cv.Shape([&](Vec2 p) { return SdPolygon(p, spikes); }, Rgb(0.32f, 0.12f, 0.4f),
             spikes.bounds());
    PaintSphere(cv, 0.68f, Rgb(0.62f, 0.25f, 0.75f), 1.0f);
    for (float x : {-0.25f, 0.25f}) {
        cv.Shape([&](Vec2 p) { return SdCircle(p, Vec2(x, 0.12f), 0.16f); }, Rgb(1, 1, 1),
                 Around(Vec2(x, 0.12f), 0.16f));
        // The pupil sits 0.04 below the centre of the white, which makes the creature look down.
        // At radius 0.08 it still lies wholly within the white's 0.16.
        cv.Shape([&](Vec2 p) { return SdCircle(p, Vec2(x, 0.08f), 0.08f); }, Rgb(0.1f, 0, 0.1f),
                 Around(Vec2(x, 0.08f), 0.08f));
    }
    cv.Shape([](Vec2 p) { return SdSegment(p, Vec2(-0.22f, -0.25f), Vec2(0.22f, -0.25f), 0.04f); },
             Rgb(0.2f, 0.05f, 0.2f), SegmentBox(Vec2(-0.22f, -0.25f), Vec2(0.22f, -0.25f), 0.04f));
    return cv.Export(std::string(name), PX / 0.8f);
}

ArtImage Gun(std::string_view name) {
    Canvas cv(PX, PX);
    // The barrel points up in the picture; the view turns it to the gun's aim.
    cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, 0.45f), Vec2(0.17f, 0.45f), 0.06f); },
             Rgb(0.25f, 0.27f, 0.32f), Around(Vec2(0.0f, 0.45f), Vec2(0.17f, 0.45f)));
    cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, 0.85f), Vec2(0.22f, 0.08f), 0.03f); },
             Rgb(0.45f, 0.8f, 1.0f), Around(Vec2(0.0f, 0.85f), Vec2(0.22f, 0.08f)));
    // The turret is painted after the barrel and covers it up to y = 0.5, so the barrel seems to
    // come out from under it. The barrel's foot at y = 0 is the picture's centre.
    PaintSphere(cv, 0.5f, Rgb(0.42f, 0.45f, 0.52f), 1.0f);
    PaintSphere(cv, 0.2f, Rgb(0.45f, 0.8f, 1.0f), 1.5f);
    return cv.Export(std::string(name), PX / 0.8f);
}

// `edge` is the colour of the flame's rim, `core` of its hot middle.
ArtImage Flame(std::string_view name, C4 edge, C4 core) {
    Canvas cv(PX, PX);
    cv.Paint([&](Vec2 p) {
        // A teardrop of fire: narrow at the top, round at the bottom.
        Vec2 q(p.x * (1.3f + 0.6f * Clamp01(p.y)), p.y + 0.15f);
        // Above the middle the added 0.35 * y shrinks the shape and the factor on x narrows it.
        // Along x = 0 the rim lies at y = -0.9 below, and above where 1.35 * y = 0.6, about y =
        // 0.44.
        float d = glm::length(q) - 0.75f + 0.35f * Clamp01(p.y);
        // The fixed softness of 0.03, in place of the canvas's pixel size, gives the flame a
        // blurred rim that does not depend on the resolution.
        float cover = Fill(d, 0.03f);
        if (cover <= 0) return CLEAR;
        // The core colour is reached in full at a depth of 1 / 2.2, about 0.45 inside the rim.
        float hot = Clamp01(-d * 2.2f);
        return Alpha(Mix(edge, core, hot), cover * 0.95f);
    });
    return cv.Export(std::string(name), PX / 0.7f);
}

ArtImage Ring(std::string_view name, C4 colour, float width, int dashes) {
    Canvas cv(PX, PX);
    cv.Paint([&](Vec2 p) {
        float r = glm::length(p);
        // `width` is half the ring's thickness, measured both ways from r = 0.88. The widest in
        // use, 0.1, spans 0.78 to 0.98 and just fits in the picture; a larger one would be cut off
        // at the sides.
        float ring = Fill(std::fabs(r - 0.88f) - width, cv.pixel());
        if (dashes > 0) {
            float a = std::atan2(p.y, p.x);
            // The cosine is positive for half of each period, so dashes and gaps are equally long,
            // with soft ends. The count must be whole, or the pattern would break where the angle
            // jumps from pi to -pi.
            ring *= SmoothStep(-0.2f, 0.2f, std::cos(a * static_cast<float>(dashes)));
        }
        // A faint disc fills the ring, from about 0.11 in the middle to 0.17 at the ring. It is
        // added after the dashes are cut, so the gaps do not run into it.
        float inside = r < 0.88f ? 0.18f * (0.6f + 0.4f * r) : 0.0f;
        return Alpha(colour, Clamp01(ring + inside));
    });
    // At 2.4 units across, the ring's middle line lies 0.88 * 1.2 = 1.056 units from the centre.
    return cv.Export(std::string(name), PX / 2.4f);
}

ArtImage IceBomb(std::string_view name) {
    Canvas cv(PX, PX);
    // The glow comes first: the ball then covers its hot core and only the halo outside 0.62
    // remains visible.
    Glow(cv, Rgb(0.55f, 0.85f, 1.0f), 0.9f);
    PaintSphere(cv, 0.62f, Rgb(0.45f, 0.75f, 0.95f), 1.6f);
    // A snowflake: three crossed bars with ticks.
    for (int k = 0; k < 3; ++k) {
        // Each bar passes through the centre, so the angles 0, 60 and 120 degrees are enough for
        // six arms.
        float a = static_cast<float>(k) * 3.14159265f / 3.0f;
        Vec2 d(std::cos(a), std::sin(a));
        cv.Shape([&](Vec2 p) { return SdSegment(p, -d * 0.45f, d * 0.45f, 0.045f); },
                 Rgb(1, 1, 1, 0.95f), SegmentBox(-d * 0.45f, d * 0.45f, 0.045f));
    }
    return cv.Export(std::string(name), PX / 0.8f);
}

ArtImage Smoke(std::string_view name) {
    Canvas cv(PX, PX);
    // The puffs are painted one over another, so the smoke is thickest where they overlap. With
    // hashes between 0 and 1 the farthest puff ends at 0.37 + 0.5 = 0.87, short of the picture's
    // edge.
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 2.39996f;
        Vec2 c = Vec2(std::cos(a), std::sin(a)) * (0.25f + 0.12f * Hash(i, 1, 3));
        float r = 0.35f + 0.15f * Hash(i, 2, 3);
        cv.Paint([&](Vec2 p) {
            float d = glm::length(p - c);
            return Rgb(0.55f, 0.52f, 0.56f, 0.55f * (1.0f - SmoothStep(r * 0.4f, r, d)));
        });
    }
    return cv.Export(std::string(name), PX / 1.0f);
}

ArtImage Hourglass(std::string_view name) {
    Canvas cv(PX, PX);
    PaintSphere(cv, 0.9f, Rgb(0.42f, 0.3f, 0.75f), 0.8f);
    // The points follow the outline once round, through the right side of the waist and back
    // through the left. Going straight from corner to corner would make the outline cross itself;
    // this way a neck 0.12 wide stays open.
    const Polygon glass{Vec2(-0.45f, 0.6f), Vec2(0.45f, 0.6f),   Vec2(0.06f, 0.0f),
                        Vec2(0.45f, -0.6f), Vec2(-0.45f, -0.6f), Vec2(-0.06f, 0.0f)};
    cv.Shape([&](Vec2 p) { return SdPolygon(p, glass); }, Rgb(1.0f, 0.92f, 0.65f), glass.bounds());
    return cv.Export(std::string(name), PX / 0.42f);
}

ArtImage NoEntry(std::string_view name) {
    Canvas cv(PX, PX);
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.0f), 0.9f); }, Rgb(0.9f, 0.12f, 0.1f),
             Around(Vec2(0.0f), 0.9f));
    // The white disc leaves a red ring from 0.68 to 0.9.
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.0f), 0.68f); }, Rgb(1, 1, 1, 0.9f),
             Around(Vec2(0.0f), 0.68f));
    // The bar's rounded ends reach about 0.71 + 0.12 = 0.83 from the centre, which is inside the
    // red ring, so bar and ring join without a gap.
    cv.Shape([](Vec2 p) { return SdSegment(p, Vec2(-0.5f, 0.5f), Vec2(0.5f, -0.5f), 0.12f); },
             Rgb(0.9f, 0.12f, 0.1f), SegmentBox(Vec2(-0.5f, 0.5f), Vec2(0.5f, -0.5f), 0.12f));
    return cv.Export(std::string(name), PX / 0.42f);
}

// Chooses the drawing by name and exports it under that same name. Every branch but the laser's
// calls Glow, and where it goes matters: before the body it is a halo behind it, after the body it
// shines over it.
ArtImage Shot(std::string_view name) {
    Canvas cv(PX, PX);
    const C4 white = Rgb(1, 1, 1);
    if (name == "shot_laser") {
        cv.Paint([](Vec2 p) {
            // Up to |y| = 0.55 only x counts, which gives a straight beam that falls to 1/e at x =
            // 0.17. Past that the extra height adds to the distance, so the ends narrow and fade.
            float d = std::fabs(p.x) * 3.0f + std::max(0.0f, std::fabs(p.y) - 0.55f);
            return Rgb(1, 1, 1, Clamp01(std::exp(-d * d * 4.0f)));
        });
    } else if (name == "shot_skull") {
        Glow(cv, white, 0.9f);
        cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.0f, 0.1f), 0.55f); },
                 Rgb(0.95f, 0.93f, 0.85f), Around(Vec2(0.0f, 0.1f), 0.55f));
        // The jaw reaches up to y = -0.22, well into the cranium, whose lowest point is -0.45. As
        // both have the same colour, they read as one shape.
        cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, -0.4f), Vec2(0.3f, 0.18f), 0.06f); },
                 Rgb(0.95f, 0.93f, 0.85f), Around(Vec2(0.0f, -0.4f), Vec2(0.3f, 0.18f)));
        for (float x : {-0.22f, 0.22f})
            cv.Shape([&](Vec2 p) { return SdCircle(p, Vec2(x, 0.1f), 0.16f); },
                     Rgb(0.1f, 0.05f, 0.1f), Around(Vec2(x, 0.1f), 0.16f));
    } else if (name == "shot_kunai") {
        // The blade's tip is at the bottom, y = -0.95, so this picture points down, unlike the
        // gun's. The handle starts at y = 0.3, where the blade ends.
        const Polygon blade{Vec2(0.0f, -0.95f), Vec2(0.25f, 0.1f), Vec2(0.0f, 0.3f),
                            Vec2(-0.25f, 0.1f)};
        Glow(cv, white, 0.5f);
        cv.Shape([&](Vec2 p) { return SdPolygon(p, blade); }, Rgb(0.85f, 0.88f, 0.95f),
                 blade.bounds());
        cv.Shape([](Vec2 p) { return SdRoundBox(p, Vec2(0.0f, 0.6f), Vec2(0.07f, 0.3f), 0.03f); },
                 Rgb(0.35f, 0.2f, 0.15f), Around(Vec2(0.0f, 0.6f), Vec2(0.07f, 0.3f)));
    } else if (name == "shot_shard") {
        const Polygon shard{Vec2(0.0f, -0.9f), Vec2(0.3f, 0.0f), Vec2(0.0f, 0.9f),
                            Vec2(-0.3f, 0.0f)};
        Glow(cv, white, 0.6f);
        cv.Shape([&](Vec2 p) { return SdPolygon(p, shard); }, Rgb(0.85f, 0.97f, 1.0f),
                 shard.bounds());
    } else if (name == "shot_bolt") {
        // The second three points are the first three turned half round the centre, so the bolt
        // looks the same upside down. Keep that when moving a point.
        const Polygon bolt{Vec2(0.15f, 0.9f),   Vec2(-0.35f, 0.05f), Vec2(0.0f, 0.05f),
                           Vec2(-0.15f, -0.9f), Vec2(0.35f, -0.05f), Vec2(0.0f, -0.05f)};
        Glow(cv, white, 0.7f);
        cv.Shape([&](Vec2 p) { return SdPolygon(p, bolt); }, white, bolt.bounds());
    } else if (name == "fx_cry") {
        // A cracked star: the hit on the cannon.
        const Polygon star = StarPolygon(8, 0.95f, 0.45f);
        cv.Shape([&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1, 1, 1, 0.9f), star.bounds());
        // Here the glow goes over the star, so its centre burns out to white while the points stay
        // crisp.
        Glow(cv, white, 0.5f);
    } else {  // shot_orb, shot_drop: a round glowing ball
        Glow(cv, white, 0.85f);
    }
    // The cannon hit is 1 unit wide and the shots half a unit, that is 128 against 256 pixels to
    // the unit.
    return cv.Export(std::string(name), PX / (name == "fx_cry" ? 1.0f : 0.5f));
}

}  // namespace

// Maps a sprite name to its drawing. A name that matches nothing here goes on to Shot, and one
// unknown there too becomes the round orb, so a misspelt name shows up as a glowing ball and not
// as an error.
ArtImage AttackPicture(std::string_view name) {
    if (name == art::OBSTACLE_BLOCK) return Block(name);
    if (name == art::OBSTACLE_BOMB) return BombCrate(name);
    if (name == art::CREATURE) return Creature(name);
    if (name == art::GUN) return Gun(name);
    if (name == art::FIRE) return Flame(name, Rgb(1.0f, 0.35f, 0.05f), Rgb(1.0f, 0.95f, 0.6f));
    if (name == art::FROST_FIRE)
        return Flame(name, Rgb(0.2f, 0.55f, 1.0f), Rgb(0.85f, 0.97f, 1.0f));
    if (name == art::MOVE_SPOT) return Ring(name, Rgb(1.0f, 0.9f, 0.5f, 0.9f), 0.05f, 0);
    if (name == art::ICE_BOMB) return IceBomb(name);
    if (name == art::ICE_ZONE) return Ring(name, Rgb(0.6f, 0.9f, 1.0f, 0.9f), 0.04f, 14);
    if (name == art::ICE_BLAST) return Ring(name, Rgb(0.85f, 0.97f, 1.0f, 1.0f), 0.1f, 0);
    if (name == art::HOLE_SMOKE) return Smoke(name);
    if (name == art::CANNON_SLOW) return Hourglass(name);
    if (name == art::CANNON_BLOCKED) return NoEntry(name);
    return Shot(name);
}

// The danger hole: the hole's stone rim warms to red and its mouth opens wider and glows as the
// chain comes closer (stage 0 far, 20 at hand).
ArtImage DangerHole(int stage) {
    // Maps the stages to 0 to 1, with out-of-range ones held at the ends. Both casts are needed:
    // an integer division would give 0 for every stage but the last.
    const float t = static_cast<float>(std::clamp(stage, 0, art::DANGER_STAGES - 1)) /
                    static_cast<float>(art::DANGER_STAGES - 1);
    constexpr int HOLE_PX = 112;
    Canvas cv(HOLE_PX, HOLE_PX);
    const float px = cv.pixel();
    const float mouth = 0.55f + 0.2f * t;
    cv.Paint([&](Vec2 p) {
        float r = glm::length(p);
        // Strongest on the lip of the mouth, at 0.8 * t, and exactly 0 at stage 0, so the calm
        // hole has no glow at all.
        float glow = t * 0.8f * std::exp(-(r - mouth) * (r - mouth) / 0.03f);
        float cover = Fill(r - 0.96f, px);
        C4 c;
        if (r > mouth) {
            float a = std::atan2(p.y, p.x);
            float blocks = 0.5f + 0.5f * std::cos(a * 10.0f);
            C4 stone = Shade(Rgb(0.66f, 0.58f, 0.5f), 0.75f + 0.2f * blocks);
            c = Mix(stone, Rgb(0.85f, 0.2f, 0.1f), t * 0.75f);
        } else {
            // Adding r * 6 to the angle turns the pattern further the farther out it is, which
            // bends the three arms into a spiral.
            float a = std::atan2(p.y, p.x) + r * 6.0f;
            float swirl = 0.5f + 0.5f * std::cos(a * 3.0f);
            c = Mix(Rgb(0.02f, 0.02f, 0.05f),
                    Mix(Rgb(0.2f, 0.12f, 0.3f), Rgb(0.9f, 0.25f, 0.05f), t),
                    SmoothStep(0.0f, mouth, r) * (0.5f + 0.5f * swirl));
        }
        C4 out = Alpha(c, cover);
        if (glow > 0.0f) out = Mix(out, Rgb(1.0f, 0.5f, 0.1f, 1.0f), Clamp01(glow));
        // Past r = 0.96 the cover is 0 and the glow alone decides the alpha, so it spills a little
        // over the rim: at the last stage about 0.1 at r = 1.
        out.a = std::max(out.a, Clamp01(glow));
        return out;
    });
    // The same 0.95 width as the plain hole's picture, so the two match in size although this one
    // has fewer pixels.
    return cv.Export(art::DangerHoleSprite(stage), HOLE_PX / 0.95f);
}

}  // namespace content::paint
