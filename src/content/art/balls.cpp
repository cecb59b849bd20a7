/*
 * Paints the balls that show a colour, the colour changer, the ice covers and the ball shadow.
 * Each painter lays its parts on a canvas from the bottom up, body first and marks after, so the
 * order of the calls decides what covers what. The plain and the colour-changing balls share one
 * symbol painter, which keeps a colour's symbol the same on both. All pictures are exported at the
 * same scale, so an ice cover painted on a different canvas still fits its ball.
 */
#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

namespace {

/// The symbol of a ball colour, so that colours are told apart by shape as well.
void PaintColourSymbol(Canvas& cv, int colour) {
    // COLORS is indexed before the switch, so the caller must pass a valid colour; the default
    // case is no guard against a bad one.
    const C4 tone = Lighten(COLORS[colour], 0.62f);
    const float shadow = 0.28f;
    const float s = 0.36f;
    switch (colour) {
        case 0:  // circle (a ring, so it never reads as a plain highlight)
            // The box must hold the whole shape: the ring's outer edge is 0.27 + 0.072 = 0.342,
            // which is exactly s * 0.95.
            PaintEmblem(
                cv, [s](Vec2 p) { return SdRing(p, s * 0.75f, s * 0.2f); }, tone,
                Around(Vec2(0.0f), s * 0.95f), shadow);
            return;
        case 1: {  // triangle
            // Around its own centre the triangle reaches 0.396 up but only 0.198 down, so it is
            // set 0.03 lower to look centred.
            const Polygon v = RegularPolygon(3, s * 1.1f, PI / 2.0f, Vec2(0.0f, -0.03f));
            // Taking 0.03 off the distance rounds the corners and pushes the outline out by as
            // much, so the bounds grow by the same amount. The diamond and the star do likewise
            // with their own values.
            PaintEmblem(
                cv, [&v](Vec2 p) { return SdPolygon(p, v) - 0.03f; }, tone, Grow(v.bounds(), 0.03f),
                shadow);
            return;
        }
        case 2:  // square
            PaintEmblem(
                cv, [s](Vec2 p) { return SdRoundBox(p, Vec2(0.0f), Vec2(s * 0.72f), 0.06f); }, tone,
                Around(Vec2(0.0f), s * 0.72f), shadow);
            return;
        case 3: {  // diamond
            const Polygon v = RegularPolygon(4, s * 1.05f, PI / 2.0f);
            PaintEmblem(
                cv, [&v](Vec2 p) { return SdPolygon(p, v) - 0.02f; }, tone, Grow(v.bounds(), 0.02f),
                shadow);
            return;
        }
        case 4: {  // star
            const Polygon v = StarPolygon(5, s * 1.1f, s * 0.48f);
            PaintEmblem(
                cv, [&v](Vec2 p) { return SdPolygon(p, v) - 0.015f; }, tone,
                Grow(v.bounds(), 0.015f), shadow);
            return;
        }
        default:  // cross
            PaintEmblem(
                cv,
                [s](Vec2 p) {
                    // The smaller of two distances joins the two bars into one shape.
                    return std::min(SdRoundBox(p, Vec2(0.0f), Vec2(s * 0.85f, s * 0.26f), 0.05f),
                                    SdRoundBox(p, Vec2(0.0f), Vec2(s * 0.26f, s * 0.85f), 0.05f));
                },
                tone, Around(Vec2(0.0f), s * 0.85f), shadow);
            return;
    }
}

/// Two curved arrows chasing each other round the ball's centre: "changes colour". Each arc
/// runs from angle `from` to `to` (radians; the second half a turn on) with its head at `to`.
struct TurnArrows {
    float radius, halfWidth;
    // Needs 0 <= from < to < 2 pi, as angles are compared after wrapping into one turn.
    float from, to;
    float headLength, headHalfWidth;
    float alpha;
};

void PaintTurnArrows(Canvas& cv, const TurnArrows& arrows) {
    const C4 white = Rgb(1, 1, 1, arrows.alpha);
    for (float side : {0.0f, PI}) {
        cv.Shape(
            [&](Vec2 p) {
                // fmod keeps the sign of its first argument, so 4 pi is added to keep it positive.
                // For the second arrow an angle of -2 becomes 7.42, then 1.14, which lies inside
                // an arc from 0.25 to 2.4.
                float a = std::fmod(std::atan2(p.y, p.x) - side + 4.0f * PI, 2.0f * PI);
                float ring = SdRing(p, arrows.radius, arrows.halfWidth);
                // Outside the arc any clearly positive distance leaves the pixel unpainted.
                return (a > arrows.from && a < arrows.to) ? ring : 1.0f;
            },
            white, Around(Vec2(0.0f), arrows.radius + arrows.halfWidth));
        Vec2 tip = Vec2(std::cos(side + arrows.to), std::sin(side + arrows.to)) * arrows.radius;
        // The tangent points towards growing angles, so the head carries on from the arc's end at
        // `to`.
        Vec2 tangent = Vec2(-std::sin(side + arrows.to), std::cos(side + arrows.to));
        Vec2 normal = glm::normalize(tip);
        const Polygon head = {tip + tangent * arrows.headLength,
                              tip + normal * arrows.headHalfWidth,
                              tip - normal * arrows.headHalfWidth};
        cv.Shape([&](Vec2 p) { return SdPolygon(p, head); }, white, head.bounds());
    }
}

}  // namespace

ArtImage ColourBall(int colour) {
    Canvas cv = BallBody(COLORS[colour]);
    PaintColourSymbol(cv, colour);
    return cv.Export(art::BallSprite(colour), BALL_PPU);
}

ArtImage ColorChanger() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        // The angle gives a hue from -0.5 to 0.5 turns, and the added length twists the colours
        // into a spiral. The two ends meet on the left, so a seamless join relies on Hsv repeating
        // every whole turn.
        float a = std::atan2(q.y, q.x) / (2.0f * PI);
        return Hsv(a + glm::length(q) * 0.7f, 0.72f, 1.0f);
    });
    PaintTurnArrows(cv, {0.38f, 0.06f, 0.25f, 2.4f, 0.17f, 0.15f, 0.95f});
    return cv.Export(art::BallSprite("Color"), BALL_PPU);
}

// While it shows one colour: that colour's ball with the two arrows round its symbol.
ArtImage ColorChangerOf(int colour) {
    Canvas cv = BallBody(COLORS[colour]);
    PaintColourSymbol(cv, colour);
    // The heads reach in to 0.7 - 0.13 = 0.57, clear of the symbols, which extend to about 0.44 at
    // most.
    PaintTurnArrows(cv, {0.7f, 0.05f, 0.3f, 2.5f, 0.16f, 0.13f, 0.9f});
    return cv.Export(art::ColorChangerSprite(colour), BALL_PPU);
}

ArtImage Ice(int layers) {
    constexpr int PX = 144;  // a little larger than the ball it covers
    Canvas cv(PX, PX);
    const float px = cv.pixel();
    // Canvas units depend on the canvas size, so the ball's radius is converted to this canvas
    // before 10% is added.
    const float r = BALL_BODY * BALL_PX / PX * 1.1f;
    // One layer gives 0.32 and four give 0.74.
    const float alpha = 0.32f + 0.14f * static_cast<float>(layers - 1);
    cv.Paint(
        [&](Vec2 p) {
            float d = glm::length(p) - r;
            float cover = Fill(d, px);
            if (cover <= 0) return CLEAR;
            float a = std::atan2(p.y, p.x);
            // Flat facets: brightness steps by angle sector.
            float facet = std::floor((a + PI) / (PI / 3.0f));
            // The remainders run 0, 1.7, 0.4, 2.1, 0.8, 2.5 over the six sectors, so darker and
            // lighter facets alternate.
            float bright = 0.82f + 0.06f * std::fmod(facet * 1.7f, 3.0f);
            float rim = SmoothStep(r - 0.18f, r, glm::length(p));
            C4 c = Mix(Shade(Rgb(0.78f, 0.93f, 1.0f), bright), Rgb(0.95f, 0.99f, 1.0f), rim * 0.7f);
            return Alpha(c, cover * (alpha + rim * 0.35f));
        },
        Around(Vec2(0.0f), r + 2.0f * px));
    // Cracks and frost grow with every layer.
    for (int i = 0; i < layers * 2 + 1; ++i) {
        // A crack's place depends on its index and not on the number of layers, so each further
        // layer keeps the earlier cracks and adds two: three for one layer, nine for four.
        float a = static_cast<float>(i) * 2.39996f + 0.4f;
        Vec2 start = Vec2(std::cos(a), std::sin(a)) * (r * 0.95f);
        Vec2 mid = Vec2(std::cos(a + 0.35f), std::sin(a + 0.35f)) * (r * 0.55f);
        Vec2 end = Vec2(std::cos(a - 0.2f), std::sin(a - 0.2f)) * (r * 0.3f);
        cv.Shape(
            [=](Vec2 p) {
                return std::min(SdSegment(p, start, mid, 0.012f), SdSegment(p, mid, end, 0.009f));
            },
            Rgb(1, 1, 1, 0.75f),
            Union(SegmentBox(start, mid, 0.012f), SegmentBox(mid, end, 0.009f)));
    }
    cv.Paint([&](Vec2 p) {
        Vec2 hl = p - Vec2(-0.35f, 0.45f) * r;
        // No box is needed to end the highlight: 0.3 from its centre the opacity is already below
        // 0.01.
        return Rgb(1, 1, 1, 0.7f * std::exp(-glm::dot(hl, hl) / 0.02f));
    });
    cv.Shape(
        [&](Vec2 p) {
            // An outline centred 0.02 inside the edge that thickens with the layers; at four its
            // half-width is 0.048, so it reaches 0.028 past r, and the box below allows for that.
            return std::fabs(glm::length(p) - r + 0.02f) - 0.012f * static_cast<float>(layers);
        },
        Rgb(0.9f, 0.98f, 1.0f, 0.9f),
        Around(Vec2(0.0f), r - 0.02f + 0.012f * static_cast<float>(layers)));
    return cv.Export(std::string(art::IceSprite(layers)), BALL_PPU);
}

ArtImage Shadow() {
    Canvas cv(BALL_PX, BALL_PX);
    cv.Paint([](Vec2 p) {
        float r = glm::length(p);
        // Opacity is 0.5 out to 0.35, half that at 0.675, and zero from 1 on, so the shadow has no
        // hard rim.
        return Rgb(0.05f, 0.03f, 0.08f, 0.5f * (1.0f - SmoothStep(0.35f, 1.0f, r)));
    });
    return cv.Export(std::string(art::SHADOW), BALL_PPU);
}

}  // namespace content::paint
