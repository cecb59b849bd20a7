/*
 * Paints the special balls and the pusher's separate head and legs as pictures built in code. A
 * painter makes a canvas, lays shapes on it from back to front and exports it under its sprite
 * name, so moving a call changes what hides what. Shapes are signed distances, negative inside,
 * with y pointing up; the box passed beside a shape limits where it is painted and has to grow
 * with it. PaintBomb and PaintBombBody are the exceptions: they draw into the caller's canvas at a
 * given place and leave the export to the caller.
 */
#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

ArtImage Pusher() {
    Canvas cv(BALL_PX, BALL_PX);
    const C4 shell = Rgb(0.36f, 0.24f, 0.48f);
    // A round beetle facing +x: shaded shell, a split between the wing cases, a head with eyes.
    cv.Shape([](Vec2 p) { return glm::length(p * Vec2(1.0f, 1.12f)) - 0.9f; },
             Rgb(0.12f, 0.08f, 0.16f), Around(Vec2(0.0f), Vec2(0.9f, 0.9f / 1.12f)));
    // The dark ellipse beneath reaches 0.9 along x, so it shows past this 0.84 shell as an outline
    // at front and back.
    PaintSphere(cv, 0.84f, [&](Vec2 q) {
        float stripe = 0.5f + 0.5f * std::cos(q.y * 9.0f);
        // The edges run backwards on purpose: the stripes are strongest at x = -0.6, towards the
        // tail, and have faded out by x = 0.3. Since the cosine depends on y alone, they run along
        // the body.
        return Mix(shell, Lighten(shell, 0.2f), 0.35f * stripe * SmoothStep(0.3f, -0.6f, q.x));
    });
    cv.Shape([](Vec2 p) { return SdSegment(p, Vec2(-0.8f, 0.0f), Vec2(0.25f, 0.0f), 0.02f); },
             Rgb(0.1f, 0.05f, 0.15f, 0.8f),
             SegmentBox(Vec2(-0.8f, 0.0f), Vec2(0.25f, 0.0f), 0.02f));
    PaintSphere(
        cv, 0.42f, [](Vec2) { return Rgb(0.22f, 0.14f, 0.3f); }, 0.6f);
    return cv.Export(art::BallSprite("Pusher"), BALL_PPU);
}

// The pusher's head: eyes and antennae, over the shell.
ArtImage PusherBody() {
    Canvas cv(BALL_PX, BALL_PX);
    // The two turns mirror the eye and antenna across the x axis. White, pupil and glint must keep
    // this order, as each lies on the one before.
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye(0.52f, 0.26f * side);
        cv.Shape([&](Vec2 p) { return SdCircle(p, eye, 0.17f); }, Rgb(1, 1, 1), Around(eye, 0.17f));
        // Both offsets ignore the side: the pupils shift forward to look along +x, and the glints
        // sit on the upper side of both eyes, as if lit from one direction.
        const Vec2 pupil = eye + Vec2(0.06f, 0.0f), glint = eye + Vec2(0.03f, 0.05f);
        cv.Shape([&](Vec2 p) { return SdCircle(p, pupil, 0.085f); }, Rgb(0.05f, 0.05f, 0.08f),
                 Around(pupil, 0.085f));
        cv.Shape([&](Vec2 p) { return SdCircle(p, glint, 0.03f); }, Rgb(1, 1, 1),
                 Around(glint, 0.03f));
        // Antennae.
        const Vec2 root(0.72f, 0.12f * side), tip(0.95f, 0.42f * side);
        cv.Shape([&](Vec2 p) { return SdSegment(p, root, tip, 0.025f); }, Rgb(0.15f, 0.1f, 0.2f),
                 SegmentBox(root, tip, 0.025f));
    }
    return cv.Export(std::string(art::PUSHER_BODY), BALL_PPU);
}

// Six legs sticking out from under the shell.
ArtImage PusherFeet() {
    // The feet reach 1.1 ball units from the centre, beyond a ball-sized picture, so this one has
    // its own size.
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    // Converts ball units to this canvas's units. Lengths and thicknesses below are multiplied by
    // it, so that at the shared BALL_PPU the legs keep the shell's scale; a length left unscaled
    // would not line up.
    const float k = static_cast<float>(BALL_PX) / static_cast<float>(PX);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float x = (-0.45f + 0.45f * static_cast<float>(i)) * k;
            // The hip at 0.55 starts well under the shell, whose radius is 0.84, so no gap shows
            // where the leg comes out; the knee at 0.92 is already outside.
            const Vec2 hip(x, 0.55f * k * side), knee(x + 0.12f * k, 0.92f * k * side),
                foot(x + 0.02f * k, 1.1f * k * side);
            cv.Shape(
                [&](Vec2 p) {
                    // The smaller of two distances joins the shapes, so thigh and shin are painted
                    // as one leg. The box below joins their boxes with the same thicknesses.
                    return std::min(SdSegment(p, hip, knee, 0.05f * k),
                                    SdSegment(p, knee, foot, 0.04f * k));
                },
                Rgb(0.16f, 0.1f, 0.22f),
                Union(SegmentBox(hip, knee, 0.05f * k), SegmentBox(knee, foot, 0.04f * k)));
        }
    }
    return cv.Export(std::string(art::PUSHER_FEET), BALL_PPU);
}

ArtImage MultiColor() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        // Turns the angle from -PI … PI into 0 … 1. Straight up gives 0.75, which is 4.5 sixths
        // and so segment 4.
        float a = std::atan2(q.y, q.x) / (2.0f * PI) + 0.5f;
        // The remainder matters at exactly PI, where a is 1 and the product 6: it wraps to segment
        // 0 instead of reading past the sixth colour.
        int seg = static_cast<int>(a * 6.0f) % 6;
        return COLORS[seg];
    });
    const Polygon star = StarPolygon(5, 0.42f, 0.19f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1, 1, 1), star.bounds());
    return cv.Export(art::BallSprite("MultiColor"), BALL_PPU);
}

namespace {

// The bomb without its band, as the timed bomb wears it too.
void PaintBombBody(Canvas& cv, Place place) {
    // The cap and fuse go down before the sphere, which then covers the cap's lower part and makes
    // it look set into the bomb.
    const Vec2 cap(0.38f, 0.56f), capHalf(0.13f, 0.1f);
    cv.Shape(Placed(place, [&](Vec2 q) { return SdRoundBox(q, cap, capHalf, 0.03f); }),
             Rgb(0.55f, 0.56f, 0.6f), place(Around(cap, capHalf)));
    // The fuse: a short arc towards the upper right.
    const Vec2 bend(0.75f, 0.5f);
    cv.Shape(Placed(place,
                    [&](Vec2 q) {
                        // A ring of radius 0.33 around bend, 0.035 to either side. The test below
                        // keeps only the piece from about (0.44, 0.6) at the cap to (0.78, 0.83)
                        // at the flame; elsewhere the distance 1.0 counts as well outside.
                        float ring = std::fabs(glm::length(q - bend) - 0.33f) - 0.035f;
                        return (q.y > 0.6f && q.x < 0.78f) ? ring : 1.0f;
                    }),
             Rgb(0.5f, 0.36f, 0.2f), place(Around(bend, 0.33f + 0.035f)));
    // The sphere is not wrapped in Placed, so its radius and centre have to be converted to the
    // place by hand.
    PaintSphere(cv, 0.8f * place.scale, Rgb(0.2f, 0.22f, 0.28f), 1.1f, place(Vec2(0.0f)));
    const Vec2 flame(0.74f, 0.84f);
    const Polygon spark = StarPolygon(6, 0.2f, 0.08f, flame);
    // The glow fades out without ever reaching zero, so it covers everything.
    cv.Paint([&](Vec2 p) {
        // Paint hands over picture coordinates, while flame is in the bomb's own; without this
        // step the glow would stay put when the bomb is moved or scaled.
        const Vec2 q = place.Local(p);
        float g = std::exp(-glm::dot(q - flame, q - flame) / 0.02f);
        return Rgb(1.0f, 0.7f, 0.2f, g * 0.8f);
    });
    cv.Shape(Placed(place, [&](Vec2 q) { return SdPolygon(q, spark); }), Rgb(1.0f, 0.95f, 0.55f),
             place(spark.bounds()));
}

}  // namespace

void PaintBomb(Canvas& cv, Place place) {
    PaintBombBody(cv, place);
    // A bright band so it differs from the black ball at a glance.
    cv.Shape(Placed(place,
                    [](Vec2 q) {
                        // The band spans y from -0.14 to 0.04. Taking the larger of this and the
                        // circle's distance keeps only their overlap, so the band's ends follow
                        // the round body and stop 0.03 short of its 0.8 edge.
                        float d = std::fabs(q.y + 0.05f) - 0.09f;
                        float inside = glm::length(q) - 0.77f;
                        return std::max(d, inside);
                    }),
             Rgb(0.95f, 0.3f, 0.2f), place(Around(Vec2(0.0f, -0.05f), Vec2(0.77f, 0.09f))));
}

ArtImage Bomb() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintBomb(cv, {});
    return cv.Export(art::BallSprite("Bomb"), BALL_PPU);
}

ArtImage BombTime() {
    Canvas cv(BALL_PX, BALL_PX);
    // Takes the body without the band, because the dial fills the middle of the bomb.
    PaintBombBody(cv, {});
    const Vec2 face(0.0f, -0.02f);
    cv.Shape([&](Vec2 p) { return SdCircle(p, face, 0.5f); }, Rgb(0.92f, 0.22f, 0.2f),
             Around(face, 0.5f));
    // Laid over the red disc of 0.5, this leaves a red rim 0.08 wide.
    cv.Shape([&](Vec2 p) { return SdCircle(p, face, 0.42f); }, Rgb(0.98f, 0.97f, 0.92f),
             Around(face, 0.42f));
    for (int i = 0; i < 12; ++i) {
        // Ticks stand 30 degrees apart. Counting starts at three o'clock, which makes no
        // difference as the twelve are alike.
        float a = 2.0f * PI * static_cast<float>(i) / 12.0f;
        Vec2 dir(std::cos(a), std::sin(a));
        const Vec2 from = face + dir * 0.33f, to = face + dir * 0.39f;
        cv.Shape([&](Vec2 p) { return SdSegment(p, from, to, 0.012f); }, Rgb(0.3f, 0.3f, 0.35f),
                 SegmentBox(from, to, 0.012f));
    }
    // These are the hands' end points in the picture, not offsets from the face: the first hand
    // runs from y = -0.02 to 0.28, so it is 0.3 long and its rounded end just reaches the ticks at
    // 0.33.
    for (Vec2 hand : {Vec2(0.0f, 0.28f), Vec2(0.2f, -0.1f)})
        cv.Shape([&](Vec2 p) { return SdSegment(p, face, hand, 0.03f); }, Rgb(0.15f, 0.15f, 0.2f),
                 SegmentBox(face, hand, 0.03f));
    return cv.Export(art::BallSprite("BombTime"), BALL_PPU);
}

ArtImage WillExplode() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        float r = glm::length(q);
        return Mix(Rgb(1.0f, 0.9f, 0.3f), Rgb(0.85f, 0.15f, 0.05f), SmoothStep(0.0f, 0.9f, r));
    });
    // Glowing cracks radiating from the centre.
    for (int i = 0; i < 7; ++i) {
        float a = 2.0f * PI * static_cast<float>(i) / 7.0f + 0.3f;
        // The middle point is turned 0.25 radians past the end point, which bends the crack. For i
        // = 0 it goes from the centre through (0.38, 0.24) to (0.76, 0.24).
        Vec2 mid = Vec2(std::cos(a + 0.25f), std::sin(a + 0.25f)) * 0.45f;
        Vec2 end = Vec2(std::cos(a), std::sin(a)) * 0.8f;
        auto crack = [=](Vec2 p) {
            return std::min(SdSegment(p, Vec2(0.0f), mid, 0.025f), SdSegment(p, mid, end, 0.018f));
        };
        cv.Shape(crack, Rgb(0.35f, 0.05f, 0.0f, 0.9f),
                 Union(SegmentBox(Vec2(0.0f), mid, 0.025f), SegmentBox(mid, end, 0.018f)));
    }
    // An exclamation mark: the bar ends at y = -0.12 and the dot begins at -0.165, leaving a
    // narrow gap. It is painted last to cover the point where the cracks meet.
    auto mark = [](Vec2 p) {
        return std::min(SdRoundBox(p, Vec2(0.0f, 0.08f), Vec2(0.07f, 0.2f), 0.05f),
                        SdCircle(p, Vec2(0.0f, -0.24f), 0.075f));
    };
    PaintEmblem(
        cv, mark, Rgb(1.0f, 0.98f, 0.85f),
        Union(Around(Vec2(0.0f, 0.08f), Vec2(0.07f, 0.2f)), Around(Vec2(0.0f, -0.24f), 0.075f)));
    return cv.Export(art::BallSprite("WillExplode"), BALL_PPU);
}

ArtImage Trace() {
    Canvas cv(BALL_PX, BALL_PX);
    // There is no ball body here, only light that thins out from the centre. At the centre glow
    // and core add up to 1.75, hence the clamp; at radius 0.3 the opacity is about 0.48.
    cv.Paint([](Vec2 p) {
        float r2 = glm::dot(p, p);
        float glow = std::exp(-r2 / 0.18f);
        float core = std::exp(-r2 / 0.025f);
        return Rgb(0.8f + 0.2f * core, 0.95f, 1.0f, Clamp01(glow * 0.75f + core));
    });
    const Polygon sparkle = StarPolygon(4, 0.5f, 0.08f);
    cv.Shape([&](Vec2 p) { return SdPolygon(p, sparkle); }, Rgb(1, 1, 1, 0.9f), sparkle.bounds());
    return cv.Export(art::BallSprite("Trace"), BALL_PPU);
}

ArtImage Hidden() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        float n = ValueNoise(q * 5.0f + Vec2(10.0f), 3);
        return Mix(Rgb(0.55f, 0.58f, 0.64f), Rgb(0.68f, 0.7f, 0.76f), n);
    });
    const Vec2 c(0.0f, 0.14f), stemTop(0.06f, -0.03f), stemFoot(0.0f, -0.14f), dotAt(0.0f, -0.33f);
    auto question = [&](Vec2 p) {
        float a = std::atan2(p.y - c.y, p.x - c.x);
        float ring = std::fabs(glm::length(p - c) - 0.18f) - 0.07f;
        // Cuts the ring open at the lower left, between about -160 and -69 degrees. The end at
        // -1.2 radians lies at about (0.065, -0.03), where the stem starts, so changing the angle,
        // radius or stemTop alone breaks the join.
        float arc = (a > -1.2f || a < -2.8f) ? ring : 1.0f;
        float stem = SdSegment(p, stemTop, stemFoot, 0.07f);
        float dot = SdCircle(p, dotAt, 0.08f);
        return std::min(std::min(arc, stem), dot);
    };
    PaintEmblem(cv, question, Rgb(0.2f, 0.22f, 0.3f),
                Union(Union(Around(c, 0.18f + 0.07f), SegmentBox(stemTop, stemFoot, 0.07f)),
                      Around(dotAt, 0.08f)),
                0.0f);
    return cv.Export(art::BallSprite("Hidden"), BALL_PPU);
}

ArtImage Black() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(
        cv, BALL_BODY,
        [](Vec2 q) {
            // The purple begins only at 0.7 and grows outwards, so the middle stays nearly black
            // while the edge stands out.
            float rim = SmoothStep(0.7f, 1.0f, glm::length(q));
            return Mix(Rgb(0.07f, 0.06f, 0.09f), Rgb(0.45f, 0.2f, 0.65f), rim * 0.8f);
        },
        1.3f);
    cv.Shape([](Vec2 p) { return SdRing(p, 0.5f, 0.03f); }, Rgb(0.6f, 0.35f, 0.9f, 0.7f),
             Around(Vec2(0.0f), 0.5f + 0.03f));
    return cv.Export(art::BallSprite("Black"), BALL_PPU);
}

ArtImage Fire() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        return Mix(Rgb(1.0f, 0.55f, 0.1f), Rgb(0.8f, 0.1f, 0.05f), SmoothStep(0.6f, -0.8f, q.y));
    });
    // The triangle's lower corners lie almost on the edge of the circle below, which is about 0.30
    // wide to either side at y = -0.05, so the two join into a drop without a step.
    const Polygon tip = {Vec2(-0.3f, -0.05f), Vec2(0.0f, 0.62f), Vec2(0.3f, -0.05f)};
    // The flame around its own centre at size 1: a yellow one with a paler one inside.
    auto flame = [&](Vec2 q) {
        float body = SdCircle(q, Vec2(0.0f, -0.15f), 0.32f);
        // Subtracting 0.03 swells the triangle and rounds its corners; its box is grown by the
        // same amount below.
        return std::min(body, SdPolygon(q, tip) - 0.03f);
    };
    const Box unit = Union(Around(Vec2(0.0f, -0.15f), 0.32f), Grow(tip.bounds(), 0.03f));
    // The same flame is used twice. At size 0.55 the inner one spans y from about -0.36 to 0.26,
    // inside the outer one's -0.5 to 0.62.
    const Place outer{Vec2(0.0f, -0.03f), 1.0f}, inner{Vec2(0.0f, -0.1f), 0.55f};
    cv.Shape(Placed(outer, flame), Rgb(1.0f, 0.85f, 0.2f), outer(unit));
    cv.Shape(Placed(inner, flame), Rgb(1.0f, 0.98f, 0.8f), inner(unit));
    return cv.Export(art::BallSprite("Fire"), BALL_PPU);
}

ArtImage Ultimate() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(
        cv, BALL_BODY,
        [](Vec2 q) {
            float a = std::atan2(q.y, q.x);
            // Eight rays. The factor has to be a whole number, or a seam would show on the left
            // where the angle jumps from PI to -PI.
            float rays = 0.5f + 0.5f * std::cos(a * 8.0f);
            return Mix(Rgb(0.95f, 0.68f, 0.1f), Rgb(1.0f, 0.9f, 0.45f), rays * 0.6f);
        },
        1.2f);
    const Polygon star = StarPolygon(5, 0.5f, 0.22f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1.0f, 1.0f, 0.95f), star.bounds());
    cv.Shape([](Vec2 p) { return SdRing(p, 0.86f, 0.03f); }, Rgb(1.0f, 0.95f, 0.7f, 0.8f),
             Around(Vec2(0.0f), 0.86f + 0.03f));
    return cv.Export(art::BallSprite("Ultimate"), BALL_PPU);
}

ArtImage Ghost() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    auto body = [](Vec2 p) {
        float head = SdCircle(p, Vec2(0.0f, 0.12f), 0.62f);
        float skirt = SdRoundBox(p, Vec2(0.0f, -0.25f), Vec2(0.62f, 0.38f), 0.0f);
        // The skirt is cut off above y = 0.12, the height at which the head is widest. Both are
        // 0.62 wide to either side there, so the outline runs on smoothly.
        float shape = std::min(head, std::max(skirt, p.y - 0.12f));
        // Wavy hem: three scallops cut from the bottom.
        float hem = p.y + 0.62f - 0.1f * std::cos(p.x * PI / 0.41f);
        // Removes what lies below the wave. At x = 0 the cut is at y = -0.52; near x = ±0.41 it
        // drops to -0.72, below the skirt, so the skirt's own lower edge at -0.63 shows.
        return std::max(shape, -hem);
    };
    cv.Paint([&](Vec2 p) {
        float d = body(p);
        // Clamping the distance keeps the glow at 0.35 throughout the inside instead of growing
        // there; outside it falls to about 0.13 at a distance of 0.06. It has no box because it
        // never quite reaches zero.
        float glow = std::exp(-std::max(d, 0.0f) / 0.06f) * 0.35f;
        return Rgb(0.75f, 0.85f, 1.0f, glow);
    });
    const Box bodyBox =
        Union(Around(Vec2(0.0f, 0.12f), 0.62f), Around(Vec2(0.0f, -0.25f), Vec2(0.62f, 0.38f)));
    cv.Paint(
        [&](Vec2 p) {
            float d = body(p);
            float shade = 0.85f + 0.15f * p.y;
            // The body stays slightly see-through at 0.82, and Fill softens its edge. The box gets
            // two extra pixels so that this soft edge is not cut off.
            return Rgb(0.9f * shade, 0.94f * shade, 1.0f * shade, 0.82f * Fill(d, px));
        },
        Grow(bodyBox, 2.0f * px));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye(0.22f * side, 0.18f);
        // Dividing by (1, 1.5) before measuring stretches the circle into an upright oval, 0.1
        // wide and 0.15 high from its centre, as the box states.
        cv.Shape([&](Vec2 p) { return glm::length((p - eye) / Vec2(1.0f, 1.5f)) - 0.1f; },
                 Rgb(0.15f, 0.18f, 0.35f), Around(eye, Vec2(0.1f, 0.1f * 1.5f)));
    }
    cv.Shape(
        [](Vec2 p) { return glm::length((p - Vec2(0.0f, -0.12f)) / Vec2(1.4f, 1.0f)) - 0.07f; },
        Rgb(0.15f, 0.18f, 0.35f, 0.85f), Around(Vec2(0.0f, -0.12f), Vec2(0.07f * 1.4f, 0.07f)));
    return cv.Export(art::BallSprite("Ghost"), BALL_PPU);
}

ArtImage Thunder() {
    Canvas cv = BallBody(Rgb(0.2f, 0.24f, 0.62f));
    // The corners follow the outline in order; swapping two of them would make the edges cross.
    const Polygon bolt = {Vec2(0.12f, 0.6f),   Vec2(-0.26f, -0.02f), Vec2(-0.02f, -0.02f),
                          Vec2(-0.14f, -0.6f), Vec2(0.28f, 0.1f),    Vec2(0.04f, 0.1f)};
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, bolt); }, Rgb(1.0f, 0.92f, 0.25f), bolt.bounds());
    return cv.Export(art::BallSprite("Thunder"), BALL_PPU);
}

ArtImage Laser() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(
        cv, BALL_BODY,
        [](Vec2 q) {
            float band = 0.5f + 0.5f * std::cos(q.y * 12.0f);
            return Mix(Rgb(0.62f, 0.66f, 0.74f), Rgb(0.8f, 0.83f, 0.9f), band * 0.5f);
        },
        1.3f);
    // The beam has faded out at x = ±0.9, so the box can end there, but across its height it never
    // reaches zero and the box is left open.
    cv.Paint(
        [](Vec2 p) {
            float beam = std::exp(-p.y * p.y / 0.004f) * SmoothStep(0.9f, 0.5f, std::fabs(p.x));
            return Rgb(1.0f, 0.25f, 0.3f, beam * 0.9f);
        },
        Box{Vec2(-0.9f, -FAR), Vec2(0.9f, FAR)});
    // The dark socket hides the middle of the beam, and the smaller lens painted on it leaves a
    // rim 0.06 wide.
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.0f), 0.26f); }, Rgb(0.25f, 0.05f, 0.08f),
             Around(Vec2(0.0f), 0.26f));
    PaintSphere(cv, 0.2f, Rgb(1.0f, 0.2f, 0.25f), 1.5f);
    return cv.Export(art::BallSprite("Laser"), BALL_PPU);
}

ArtImage Arrow() {
    Canvas cv = BallBody(Rgb(0.1f, 0.68f, 0.66f));
    const Polygon arrow = {Vec2(-0.42f, 0.1f), Vec2(0.05f, 0.1f),  Vec2(0.05f, 0.3f),
                           Vec2(0.48f, 0.0f),  Vec2(0.05f, -0.3f), Vec2(0.05f, -0.1f),
                           Vec2(-0.42f, -0.1f)};
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, arrow) - 0.02f; }, Rgb(1, 1, 1),
        Grow(arrow.bounds(), 0.02f));
    return cv.Export(art::BallSprite("Arrow"), BALL_PPU);
}

ArtImage Stone() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    auto outline = [](Vec2 p) {
        float a = std::atan2(p.y, p.x);
        // The radius varies between 0.80 and 0.92, and the box below allows for the largest value.
        // Whole-number factors of the angle make the outline close without a step.
        float r = 0.86f + 0.035f * std::sin(5.0f * a + 0.7f) + 0.025f * std::sin(9.0f * a + 2.1f);
        return glm::length(p) - r;
    };
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.6f, 0.66f));
    cv.Paint(
        [&](Vec2 p) {
            float d = outline(p);
            float cover = Fill(d, px);
            // Leaves early outside the stone, sparing those pixels the repeated noise lookups
            // below.
            if (cover <= 0) return CLEAR;
            // Normal from a bumpy height field: noise on a dome.
            auto height = [&](Vec2 q) {
                // The outline can pass the dome's radius of 0.9, where the difference turns
                // negative; without the clamp the root would give NaN and spoil the normal.
                float dome = std::sqrt(std::max(0.0f, 0.81f - glm::dot(q, q)));
                return dome + 0.06f * ValueNoise(q * 7.0f, 11) + 0.03f * ValueNoise(q * 17.0f, 12);
            };
            const float e = 0.01f;
            // The slope comes from heights a step e to either side. Taking the left height minus
            // the right tilts the normal away from rising ground, and 2e as z matches the width of
            // the two steps.
            Vec3 n =
                glm::normalize(Vec3(height(p - Vec2(e, 0)) - height(p + Vec2(e, 0)),
                                    height(p - Vec2(0, e)) - height(p + Vec2(0, e)), 2.0f * e));
            float diffuse = std::max(0.0f, glm::dot(n, light));
            float tone = 0.5f + 0.15f * ValueNoise(p * 4.0f, 13);
            // Even ground turned away from the light keeps 0.45 of its tone, so no part goes
            // black; facing the light it reaches 1.2.
            C4 c = Shade(Rgb(tone, tone * 0.97f, tone * 0.93f), 0.45f + 0.75f * diffuse);
            c = Shade(c, 0.7f + 0.3f * SmoothStep(-0.2f, -0.02f, -d));
            return Alpha(c, cover);
        },
        Around(Vec2(0.0f), 0.86f + 0.035f + 0.025f + 2.0f * px));
    // Three branches meet at fork and get thinner, from 0.018 to 0.014 and 0.012; the boxes below
    // repeat these widths.
    const Vec2 fork(-0.1f, 0.1f), a(-0.5f, 0.45f), b(0.05f, -0.35f), c(0.4f, 0.2f);
    auto crack = [&](Vec2 p) {
        return std::min(std::min(SdSegment(p, a, fork, 0.018f), SdSegment(p, fork, b, 0.014f)),
                        SdSegment(p, fork, c, 0.012f));
    };
    cv.Shape(crack, Rgb(0.18f, 0.17f, 0.16f, 0.85f),
             Union(Union(SegmentBox(a, fork, 0.018f), SegmentBox(fork, b, 0.014f)),
                   SegmentBox(fork, c, 0.012f)));
    return cv.Export(art::BallSprite("Stone"), BALL_PPU);
}

}  // namespace content::paint
