/*
 * Paints the interface's pictures: button and panel backgrounds, bars, star, ruby, lock, white
 * symbols and two booster pictures. Nearly every shape is a signed distance, negative inside,
 * which Fill turns into soft-edged cover; taking the smaller of two distances joins shapes, and
 * adding to one shrinks it. Layers go on from back to front, and the boxes passed along must hold
 * all that a layer paints, soft edge included. Symbols pass from Icon through PaintIcon, the
 * switches by way of PaintSwitch, which may cross them out first.
 */
#include "content/art/painters.h"
#include "content/art/shading.h"

namespace content::paint {

namespace {

/// A rounded panel in pixel terms: `radius` and `edge` in pixels of a size×size image.
ArtImage RoundedPanel(std::string name, int size, float radius, C4 top, C4 bottom, C4 edge,
                      float edgePx, float bevelPx, int border) {
    Canvas cv(size, size);
    const float px = cv.pixel();
    // The measures come in pixels and are turned into canvas units here, so they hold for any
    // `size`.
    const float r = radius * px, e = edgePx * px, bevel = bevelPx * px;
    // One pixel is left free on each side so that the soft edge is not cut off by the picture's
    // border.
    const Vec2 half(1.0f - px, 1.0f - px);
    cv.Paint([&](Vec2 p) {
        float d = SdRoundBox(p, Vec2(0.0f), half, r);
        float cover = Fill(d, px);
        if (cover <= 0) return CLEAR;
        float t = (1.0f - p.y) / 2.0f;
        C4 c = Mix(top, bottom, t);
        // A darker lip along the bottom gives buttons depth.
        if (bevel > 0.0f) {
            // This box has the same top as the area inside the edge band, but its bottom is
            // `bevel` higher: moving it up by half the bevel and shortening it by half at each end
            // does both. What lies outside it, such as a strip of 7 pixels on the buttons, becomes
            // the lip.
            float lip = SdRoundBox(p, Vec2(0.0f, bevel / 2.0f),
                                   Vec2(half.x - e, half.y - e - bevel / 2.0f), r - e);
            if (lip > 0.0f) c = Shade(bottom, 0.72f);
        }
        // Gloss on the upper part.
        float gloss = SmoothStep(0.2f, 0.9f, p.y) * 0.22f;
        c = Mix(c, Rgb(1, 1, 1), gloss);
        float ring = Fill(d + e, px);  // 1 inside the edge band, 0 on it
        c = Mix(edge, c, ring);
        return Alpha(c, cover);
    });
    // The callers' border of 34 is more than the corner radius of 30 plus the free pixel, so the
    // rounded corners lie wholly within the border.
    return cv.Export(std::move(name), 100.0f, 0.5f, 0.5f, border);
}

}  // namespace

ArtImage Panel(std::string_view name) {
    if (name == art::BUTTON)
        return RoundedPanel(std::string(name), 96, 30.0f, Rgb(0.55f, 0.9f, 0.3f),
                            Rgb(0.22f, 0.64f, 0.16f), Rgb(0.1f, 0.35f, 0.08f), 3.0f, 7.0f, 34);
    if (name == art::BUTTON_BLUE)
        return RoundedPanel(std::string(name), 96, 30.0f, Rgb(0.4f, 0.75f, 1.0f),
                            Rgb(0.15f, 0.45f, 0.9f), Rgb(0.06f, 0.2f, 0.45f), 3.0f, 7.0f, 34);
    // Names other than the two buttons get the cream panel. Its bevel of 0 skips the lip, and its
    // edge is 5 pixels wide instead of 3.
    return RoundedPanel(std::string(name), 96, 30.0f, Rgb(1.0f, 0.98f, 0.93f),
                        Rgb(0.97f, 0.9f, 0.8f), Rgb(0.55f, 0.36f, 0.24f), 5.0f, 0.0f, 34);
}

ArtImage StarIcon(bool filled) {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    // A five-pointed star reaches higher above its centre than below, so it is moved down by 0.06:
    // the tip is then at 0.90 and the feet at about -0.84.
    const Polygon outer = StarPolygon(5, 0.96f, 0.46f, Vec2(0.0f, -0.06f));
    auto sd = [&](Vec2 p) { return SdPolygon(p, outer) + 0.02f; };
    // Every layer lies within the star (the drop shadow a little off it).
    const Box star = outer.bounds(), edge = Grow(star, 2.0f * px);
    // The star's distance at each pixel, painted in layers `inset` into it.
    const Field dist(cv, sd);
    // A positive inset pulls the layer's outline inwards, a negative one pushes it out. The index
    // is that of the canvas's own pixels, so `dist` can be read directly without measuring the
    // star again.
    auto layer = [&](C4 colour, float inset) {
        cv.PaintPixels(
            [&](Vec2, std::size_t i) { return Alpha(colour, Fill(dist[i] + inset, px)); }, edge);
    };
    if (filled) {
        const Vec2 drop(0.02f, -0.05f);
        // The shadow needs the distance at a moved point, which the stored field does not hold, so
        // it is measured afresh.
        cv.Shape([&](Vec2 p) { return sd(p - drop); }, Rgb(0.3f, 0.15f, 0.0f, 0.35f),
                 Shift(star, drop));
        // The brown layer goes 0.01 outside the outline and the gold stops 0.07 inside it, which
        // leaves a rim 0.08 wide.
        layer(Rgb(0.72f, 0.38f, 0.05f), -0.01f);
        cv.PaintPixels(
            [&](Vec2 p, std::size_t i) {
                float cover = Fill(dist[i] + 0.07f, px);
                if (cover <= 0.0f) return CLEAR;
                C4 c = Mix(Rgb(1.0f, 0.93f, 0.35f), Rgb(1.0f, 0.62f, 0.08f),
                           SmoothStep(0.6f, -0.6f, p.y));
                // Facets: darker on the right of each point.
                float a = std::atan2(p.y + 0.06f, p.x) - PI / 2.0f;
                // Counts in fifths of a turn from the top point. The angle runs from -3.75 to 1.25
                // fifths; adding the whole number 10 keeps fmod's input positive without changing
                // the fraction. Just right of the top point, a = -0.1 gives 9.92, so 0.92, and the
                // darker shade.
                float facet = std::fmod(a / (2.0f * PI / 5.0f) + 10.0f, 1.0f);
                c = Shade(c, facet < 0.5f ? 1.0f : 0.88f);
                return Alpha(c, cover);
            },
            edge);
        cv.PaintPixels(
            [&](Vec2 p, std::size_t i) {
                float cover = Fill(dist[i], px);
                if (cover <= 0.0f) return CLEAR;
                Vec2 hl = p - Vec2(-0.2f, 0.3f);
                // Multiplying by the cover keeps this wide highlight from spilling out between the
                // star's points.
                return Rgb(1, 1, 1, 0.5f * std::exp(-glm::dot(hl, hl) / 0.04f) * cover);
            },
            edge);
    } else {
        // The second layer, 0.08 further in, leaves the lighter first one visible as a rim around
        // the hollow.
        layer(Rgb(0.35f, 0.3f, 0.38f, 0.9f), 0.0f);
        layer(Rgb(0.2f, 0.17f, 0.24f, 0.9f), 0.08f);
    }
    return cv.Export(std::string(filled ? art::STAR : art::STAR_EMPTY), 100.0f);
}

ArtImage Ruby() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    const Polygon gem = {Vec2(-0.55f, 0.5f), Vec2(0.55f, 0.5f), Vec2(0.9f, 0.12f),
                         Vec2(0.0f, -0.88f), Vec2(-0.9f, 0.12f)};
    // The table facet shares the gem's top edge and ends at y = 0.12, the height of the gem's
    // widest points, where the facets below begin. Move these together.
    const Polygon table = {Vec2(-0.32f, 0.5f), Vec2(0.32f, 0.5f), Vec2(0.45f, 0.12f),
                           Vec2(-0.45f, 0.12f)};
    const Vec2 drop(0.03f, -0.05f);
    cv.Shape([&](Vec2 p) { return SdPolygon(p - drop, gem); }, Rgb(0.2f, 0.0f, 0.05f, 0.35f),
             Shift(gem.bounds(), drop));
    // Both the facets and the outline read this distance, so it is measured once for each pixel.
    const Field dist(cv, [&](Vec2 p) { return SdPolygon(p, gem); });
    cv.PaintPixels(
        [&](Vec2 p, std::size_t i) {
            float cover = Fill(dist[i], px);
            if (cover <= 0) return CLEAR;
            C4 base = Rgb(0.9f, 0.1f, 0.25f);
            // Brightness of the facet, lit from the left: 1.25, 1.05 or 0.9 above the girdle and
            // 0.8, 1.0 or 0.62 below it. A value above 1 only selects the lightened colour,
            // whatever its size.
            float k;
            if (p.y > 0.12f)
                k = SdPolygon(p, table) < 0 ? 1.25f : (p.x < 0 ? 1.05f : 0.9f);
            else
                k = p.x < -0.3f ? 0.8f : (p.x < 0.3f ? 1.0f : 0.62f);
            C4 c = Shade(base, k);
            if (k > 1.0f) c = Lighten(base, 0.3f);
            return Alpha(c, cover);
        },
        Grow(gem.bounds(), 2.0f * px));
    cv.PaintPixels(
        [&](Vec2, std::size_t i) {
            return Alpha(Rgb(0.5f, 0.02f, 0.1f, 0.9f), Fill(std::fabs(dist[i]) - 0.018f, px));
        },
        Grow(gem.bounds(), 0.018f + 2.0f * px));
    // No cover is needed here: the nearest edge is 0.2 away, where the highlight is down to 0.65 *
    // exp(-4), about 0.01.
    cv.Paint([](Vec2 p) {
        Vec2 hl = p - Vec2(-0.25f, 0.3f);
        return Rgb(1, 1, 1, 0.65f * std::exp(-glm::dot(hl, hl) / 0.01f));
    });
    return cv.Export(std::string(art::RUBY), 100.0f);
}

ArtImage Lock() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    // The shackle: an arch whose legs run down into the body.
    const Vec2 arch(0.0f, 0.2f);
    // Outer radius of the arch: the middle line at 0.38 plus half the bar's thickness.
    const float reach = 0.38f + 0.09f;
    cv.Paint(
        [&](Vec2 p) {
            float ring = std::fabs(glm::length(p - arch) - 0.38f) - 0.09f;
            // Above the arch's centre the distance is that of a ring, below it that of two upright
            // bars. At the centre's height the length is just |x|, so both formulas agree and the
            // join does not show.
            float arc = p.y > arch.y
                            ? ring
                            : std::max(std::fabs(std::fabs(p.x) - 0.38f) - 0.09f, p.y - arch.y);
            float w = Clamp01((p.x + 0.5f) / 1.0f);
            return Alpha(Mix(Rgb(0.85f, 0.87f, 0.9f), Rgb(0.45f, 0.48f, 0.55f), w), Fill(arc, px));
        },
        Grow(Box{Vec2(-reach, -FAR), Vec2(reach, arch.y + reach)}, 2.0f * px));
    const Vec2 bodyAt(0.0f, -0.3f), bodyHalf(0.62f, 0.48f);
    auto body = [&](Vec2 p) { return SdRoundBox(p, bodyAt, bodyHalf, 0.14f); };
    // The body comes after the shackle and covers it where they meet. The brown shape is 0.02
    // larger than the body and the gold 0.03 smaller, which makes a rim 0.05 wide.
    cv.Shape([&](Vec2 p) { return body(p) - 0.02f; }, Rgb(0.55f, 0.32f, 0.05f),
             Grow(Around(bodyAt, bodyHalf), 0.02f));
    cv.Paint(
        [&](Vec2 p) {
            float cover = Fill(body(p) + 0.03f, px);
            C4 c =
                Mix(Rgb(1.0f, 0.86f, 0.35f), Rgb(0.9f, 0.55f, 0.1f), SmoothStep(0.2f, -0.8f, p.y));
            return Alpha(c, cover);
        },
        Grow(Around(bodyAt, bodyHalf), 2.0f * px));
    const Polygon slot = {Vec2(-0.06f, -0.3f), Vec2(0.06f, -0.3f), Vec2(0.12f, -0.58f),
                          Vec2(-0.12f, -0.58f)};
    // The round hole reaches down to -0.38 and the slot starts at -0.3, so the two overlap and
    // form one keyhole.
    auto keyhole = [&](Vec2 p) {
        return std::min(SdCircle(p, Vec2(0.0f, -0.26f), 0.12f), SdPolygon(p, slot));
    };
    cv.Shape(keyhole, Rgb(0.3f, 0.16f, 0.02f),
             Union(Around(Vec2(0.0f, -0.26f), 0.12f), slot.bounds()));
    return cv.Export(std::string(art::LOCK), 100.0f);
}

ArtImage Spark() {
    Canvas cv(64, 64);
    cv.Paint([](Vec2 p) {
        float r2 = glm::dot(p, p);
        // Subtracting 0.05 brings the fading tail to exactly 0 at a radius of about 0.61, so no
        // square shows round the spark. The factor 1.1 makes up for it in the middle, where 1.05
        // is clamped to 1.
        return Rgb(1, 1, 1, Clamp01(std::exp(-r2 / 0.12f) * 1.1f - 0.05f));
    });
    return cv.Export(std::string(art::SPARK), 64.0f / 0.5f);
}

ArtImage Disc() {
    Canvas cv(64, 64);
    cv.Shape([](Vec2 p) { return glm::length(p) - 0.96f; }, Rgb(1, 1, 1));
    return cv.Export(std::string(art::DISC), 64.0f / 0.5f);
}

ArtImage Bar(bool fill) {
    constexpr int W = 64, H = 32;
    Canvas cv(W, H);
    const float px = cv.pixel();
    const float hh = cv.halfHeight();
    cv.Paint([&](Vec2 p) {
        // The corner radius equals the half height, so the bar ends in half circles.
        float d = SdRoundBox(p, Vec2(0.0f), Vec2(1.0f - px, hh - px), hh - px);
        float cover = Fill(d, px);
        if (cover <= 0) return CLEAR;
        if (!fill) {
            C4 c = Mix(Rgb(0.12f, 0.1f, 0.2f, 0.75f), Rgb(0.25f, 0.2f, 0.35f, 0.75f),
                       SmoothStep(-hh, hh, p.y));
            // The cover shrunk by two pixels is 1 inside and 0 at the outline, which leaves a
            // light rim two pixels wide around the dark trough.
            c = Mix(Rgb(1, 1, 1, 0.85f), c, Fill(d + 2.0f * px, px));
            return Alpha(c, cover);
        }
        C4 c =
            Mix(Rgb(1.0f, 0.55f, 0.15f), Rgb(1.0f, 0.88f, 0.3f), SmoothStep(-hh, hh * 0.5f, p.y));
        // One step rises up to 0.6 of the half height and the other falls from there to the top,
        // so their product is a soft stripe of gloss with its peak of 0.45 at that height.
        c = Mix(c, Rgb(1, 1, 1),
                0.45f * SmoothStep(hh * 0.2f, hh * 0.6f, p.y) * SmoothStep(hh, hh * 0.6f, p.y));
        return Alpha(c, cover);
    });
    return cv.Export(std::string(fill ? art::BAR_FILL : art::BAR_BACK), 100.0f, 0.5f, 0.5f, 15);
}

namespace {

/// The drop shadow under an interface icon.
constexpr Drop ICON_DROP{Vec2(0.02f, -0.05f), 0.0f, 0.3f};

/// A white icon over its soft drop shadow; `bounds` holds the icon's shape `sd`.
template <class F>
ArtImage PaintIcon(std::string_view name, F&& sd, Box bounds) {
    constexpr int PX = 96;
    Canvas cv(PX, PX);
    PaintRaised(cv, sd, Rgb(1, 1, 1), bounds, ICON_DROP);
    return cv.Export(std::string(name), 100.0f);
}

/// A switch's icon: as drawn while on; while off, crossed by a slash from the upper left with a
/// gap cut round it, so that icon and slash read apart.
template <class F>
ArtImage PaintSwitch(std::string_view name, F&& sd, Box bounds, bool off) {
    // While on, the icon passes through unchanged, so both states of a switch share one shape.
    if (!off) return PaintIcon(name, sd, bounds);
    const Vec2 from(-0.62f, 0.62f), to(0.62f, -0.62f);
    const float width = 0.085f, gap = 0.075f;
    return PaintIcon(
        name,
        [&](Vec2 p) {
            const float slash = SdSegment(p, from, to, width);
            // Within 0.075 of the slash, `gap - slash` is positive and cuts the icon away; the
            // outer min then puts the slash itself back. A point 0.05 from the slash becomes
            // clear, one 0.1 away keeps the icon.
            return std::min(std::max(sd(p), gap - slash), slash);
        },
        Union(bounds, SegmentBox(from, to, width)));
}

}  // namespace

// Builds the symbol's distance and the box around it, both of which must change together when a
// size does. A name not listed ends up as the speaker without a slash.
ArtImage Icon(std::string_view name) {
    if (name == art::ICON_PAUSE) {
        return PaintIcon(
            name,
            [](Vec2 p) {
                return std::min(SdRoundBox(p, Vec2(-0.28f, 0.0f), Vec2(0.14f, 0.55f), 0.08f),
                                SdRoundBox(p, Vec2(0.28f, 0.0f), Vec2(0.14f, 0.55f), 0.08f));
            },
            Around(Vec2(0.0f), Vec2(0.28f + 0.14f, 0.55f)));
    }
    if (name == art::ICON_PLAY) {
        // Taking 0.06 off the distance rounds the triangle's corners and makes it that much
        // larger, so its box grows by the same amount.
        const Polygon v = RegularPolygon(3, 0.6f, 0.0f, Vec2(0.1f, 0.0f));
        return PaintIcon(
            name, [&v](Vec2 p) { return SdPolygon(p, v) - 0.06f; }, Grow(v.bounds(), 0.06f));
    }
    if (name == art::ICON_CLOSE) {
        return PaintIcon(
            name,
            [](Vec2 p) {
                return std::min(SdSegment(p, Vec2(-0.45f, -0.45f), Vec2(0.45f, 0.45f), 0.13f),
                                SdSegment(p, Vec2(-0.45f, 0.45f), Vec2(0.45f, -0.45f), 0.13f));
            },
            Around(Vec2(0.0f), 0.45f + 0.13f));
    }
    if (name == art::ICON_MUSIC || name == art::ICON_MUSIC_OFF) {
        const Vec2 head1(-0.38f, -0.45f), head2(0.38f, -0.3f);
        const Vec2 top1(-0.2f, 0.5f), top2(0.56f, 0.65f);
        // Each stem stands 0.18 to the right of its note head's centre, near the head's right
        // side. Heads and stem tops both rise by 0.15 from left to right, so the two stems are
        // equally long and the beam runs parallel to the heads.
        const Vec2 foot1(-0.2f, -0.45f), foot2(0.56f, -0.3f);
        const Vec2 headHalf(0.17f * 1.25f, 0.17f);
        return PaintSwitch(
            name,
            [&](Vec2 p) {
                // Dividing x by 1.25 stretches the round heads into ovals, 0.2125 wide and 0.17
                // high from the centre, the same as `headHalf`.
                float heads = std::min(glm::length((p - head1) / Vec2(1.25f, 1.0f)) - 0.17f,
                                       glm::length((p - head2) / Vec2(1.25f, 1.0f)) - 0.17f);
                float stems =
                    std::min(SdSegment(p, foot1, top1, 0.065f), SdSegment(p, foot2, top2, 0.065f));
                float beam = SdSegment(p, top1, top2, 0.11f);
                return std::min(heads, std::min(stems, beam));
            },
            Union(Union(Around(head1, headHalf), Around(head2, headHalf)),
                  Union(Union(SegmentBox(foot1, top1, 0.065f), SegmentBox(foot2, top2, 0.065f)),
                        SegmentBox(top1, top2, 0.11f))),
            name == art::ICON_MUSIC_OFF);
    }
    // Sound: a speaker with two waves.
    const Polygon cone = {Vec2(-0.62f, 0.2f), Vec2(-0.32f, 0.2f),  Vec2(0.02f, 0.5f),
                          Vec2(0.02f, -0.5f), Vec2(-0.32f, -0.2f), Vec2(-0.62f, -0.2f)};
    const Vec2 mouth(0.05f, 0.0f);
    return PaintSwitch(
        name,
        [&](Vec2 p) {
            float d = SdPolygon(p, cone) - 0.04f;
            const float a = std::atan2(p.y, p.x - 0.05f);
            for (float r : {0.3f, 0.55f}) {
                float ring = std::fabs(glm::length(p - mouth) - r) - 0.06f;
                // The waves are arcs of rings, kept only within 0.8 rad, about 46 degrees, above
                // and below the axis. Elsewhere 1.0 stands for far away, so the min leaves the
                // speaker's distance as it is.
                d = std::min(d, std::fabs(a) < 0.8f ? ring : 1.0f);
            }
            return d;
        },
        Union(Grow(cone.bounds(), 0.04f), Around(mouth, 0.55f + 0.06f)),
        name == art::ICON_SOUND_OFF);
}

// --- boosters -----------------------------------------------------------------------------------

ArtImage BombRain() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    // Three bombs falling, each under fading streaks.
    const Place bombs[] = {
        {Vec2(-0.5f, 0.36f), 0.42f}, {Vec2(0.58f, 0.48f), 0.35f}, {Vec2(0.04f, -0.34f), 0.6f}};
    for (const Place& bomb : bombs) {
        for (float x : {-0.45f, 0.0f, 0.45f}) {
            // The ends are given in the bomb's own frame and mapped by its place, so the streaks
            // shrink and move with it. The outer two start and end lower than the middle one,
            // following the bomb's round top.
            const Vec2 from = bomb(Vec2(x, 0.75f - std::fabs(x) * 0.4f)),
                       to = bomb(Vec2(x, 1.6f - std::fabs(x) * 0.5f));
            // The width is a length and not a point, so it is scaled by hand.
            const float width = 0.07f * bomb.scale;
            cv.Paint(
                [&](Vec2 p) {
                    // Full at the end near the bomb and 0 at the top, so the streak dies away
                    // upwards.
                    const float fade = SmoothStep(to.y, from.y, p.y);
                    return Rgb(1, 1, 1, 0.6f * fade * Fill(SdSegment(p, from, to, width), px));
                },
                Grow(SegmentBox(from, to, width), 2.0f * px));
        }
        // Painted after its streaks, so the bomb lies over their lower ends.
        PaintBomb(cv, bomb);
    }
    return cv.Export(std::string(art::BOOSTER_ICONS[0]), BALL_PPU);
}

ArtImage Backward() {
    // A ball with the rewind mark: the chains roll back.
    Canvas cv = BallBody(Rgb(0.9f, 0.35f, 0.6f));
    // Both triangles point left, and the second one's tip touches the middle of the first one's
    // back edge at x = -0.02. The 0.03 taken off the distance below rounds them and merges them
    // there.
    const Polygon first = {Vec2(-0.58f, 0.0f), Vec2(-0.02f, 0.4f), Vec2(-0.02f, -0.4f)};
    const Polygon second = {Vec2(-0.02f, 0.0f), Vec2(0.54f, 0.4f), Vec2(0.54f, -0.4f)};
    PaintEmblem(
        cv, [&](Vec2 p) { return std::min(SdPolygon(p, first), SdPolygon(p, second)) - 0.03f; },
        Rgb(1, 1, 1), Grow(Union(first.bounds(), second.bounds()), 0.03f));
    return cv.Export(std::string(art::BOOSTER_ICONS[4]), BALL_PPU);
}

}  // namespace content::paint
