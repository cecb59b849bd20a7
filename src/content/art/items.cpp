// The pick-ups' look: the ring each one glows in, the pause and the coin, and the hammer.
#include <cmath>
#include <string>

#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

ArtImage ItemHalo() {
    // A gold ring with four sparkles on a soft glow; the view turns and pulses it.
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        const float d = glm::length(p);
        const float glow = 0.45f * std::exp(-(d - 0.62f) * (d - 0.62f) / 0.03f);
        const float ring = Fill(SdRing(p, 0.84f, 0.055f), px);
        const float inner = Fill(SdRing(p, 0.84f, 0.02f), px);
        C4 c = Rgb(1.0f, 0.85f, 0.3f, std::max(glow, ring));
        return Mix(c, Rgb(1.0f, 0.98f, 0.8f, c.a), inner);
    });
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5707964f + 0.785f;
        const Polygon star = StarPolygon(4, 0.16f, 0.05f, Vec2(std::cos(a), std::sin(a)) * 0.84f);
        cv.Shape([&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1, 1, 0.9f), star.bounds());
    }
    return cv.Export(std::string(art::ITEM_HALO), BALL_PPU);
}

ArtImage ItemPause() {
    // A sky-blue ball with the pause bars: the chains stand still.
    Canvas cv = BallBody(Rgb(0.3f, 0.65f, 0.95f));
    for (float x : {-0.22f, 0.22f}) {
        PaintEmblem(
            cv, [x](Vec2 p) { return SdRoundBox(p, Vec2(x, 0.0f), Vec2(0.1f, 0.36f), 0.05f); },
            Rgb(1, 1, 1), Around(Vec2(x, 0.0f), Vec2(0.16f, 0.42f)));
    }
    return cv.Export(std::string(art::ITEM_PAUSE), BALL_PPU);
}

ArtImage ItemCoin() {
    // A gold coin with a raised rim and a star.
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        const float d = glm::length(p);
        const float body = Fill(d - 0.9f, px);
        const float shade = 0.75f + 0.25f * (p.y - p.x) * 0.5f;
        const C4 gold = Shade(Rgb(1.0f, 0.76f, 0.18f), shade);
        const C4 rim = Rgb(0.85f, 0.55f, 0.1f);
        return Alpha(Mix(gold, rim, Fill(SdRing(p, 0.78f, 0.05f), px)), body);
    });
    const Polygon star = StarPolygon(5, 0.46f, 0.2f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1.0f, 0.93f, 0.6f), star.bounds());
    return cv.Export(std::string(art::ITEM_COIN), BALL_PPU);
}

ArtImage ItemTime() {
    // A white clock face in a green rim, its hands at ten past ten: more time.
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        const float d = glm::length(p);
        const float body = Fill(d - 0.9f, px);
        const C4 rim = Shade(Rgb(0.25f, 0.75f, 0.4f), 0.8f + 0.2f * (p.y - p.x) * 0.5f);
        const C4 face = Rgb(0.97f, 0.97f, 0.92f);
        return Alpha(Mix(rim, face, Fill(d - 0.7f, px)), body);
    });
    for (int hour = 0; hour < 12; ++hour) {
        const float a = static_cast<float>(hour) * 0.5235988f;
        const Vec2 at = Vec2(std::sin(a), std::cos(a)) * 0.58f;
        cv.Shape([&](Vec2 p) { return SdCircle(p, at, 0.045f); }, Rgb(0.3f, 0.3f, 0.35f),
                 Around(at, Vec2(0.06f)));
    }
    const Vec2 centre(0.0f), hour(-0.28f, 0.14f), minute(0.22f, 0.42f);
    for (const Vec2 tip : {hour, minute})
        cv.Shape([&](Vec2 p) { return SdSegment(p, centre, tip, 0.05f); }, Rgb(0.15f, 0.15f, 0.2f),
                 SegmentBox(centre, tip, 0.07f));
    return cv.Export(std::string(art::ITEM_TIME), BALL_PPU);
}

ArtImage Hammer() {
    // A wooden handle and a steel head, the head's striking face at the picture's centre.
    constexpr int PX = 256;
    Canvas cv(PX, PX);
    const Vec2 grip(0.75f, 0.75f), neck(0.05f, 0.05f);
    cv.Shape([&](Vec2 p) { return SdSegment(p, grip, neck, 0.075f); }, Rgb(0.62f, 0.4f, 0.2f),
             SegmentBox(grip, neck, 0.09f));
    cv.Shape([&](Vec2 p) { return SdSegment(p, grip, grip - Vec2(0.18f), 0.085f); },
             Rgb(0.35f, 0.2f, 0.12f), SegmentBox(grip, grip - Vec2(0.18f), 0.1f));
    // The head lies across the handle's end.
    const Vec2 a(-0.3f, 0.3f), b(0.3f, -0.3f);
    cv.Paint(
        [&](Vec2 p) {
            const float d = SdSegment(p, a, b, 0.17f);
            const float t = Clamp01(0.5f + glm::dot(p, Vec2(0.7f, 0.7f)) * 2.0f);
            const C4 steel = Mix(Rgb(0.45f, 0.48f, 0.55f), Rgb(0.85f, 0.88f, 0.95f), t);
            return Alpha(steel, Fill(d, cv.pixel()));
        },
        SegmentBox(a, b, 0.19f));
    return cv.Export(std::string(art::HAMMER), PX / 1.4f);
}

}  // namespace content::paint
