#include "content/art/painters.h"
#include "content/art/shading.h"

#include <algorithm>
#include <vector>

namespace content::paint {

ArtImage Track() {
    // Cross-section, across the image's height: outline, raised rails, a recessed groove.
    constexpr int W = 8, H = 64;
    Canvas cv(W, H);
    const float half = cv.halfHeight();
    cv.Paint([&](Vec2 p) {
        float t = std::fabs(p.y) / half;  // 0 in the middle, 1 at the edges
        float edge = Fill((t - 0.985f) * half, cv.pixel());
        C4 outline = Rgb(0.22f, 0.15f, 0.12f);
        C4 rail =
            Mix(Rgb(0.96f, 0.86f, 0.66f), Rgb(0.78f, 0.62f, 0.42f), SmoothStep(0.74f, 0.9f, t));
        C4 groove =
            Mix(Rgb(0.46f, 0.34f, 0.27f), Rgb(0.3f, 0.21f, 0.17f), SmoothStep(0.2f, 0.7f, t));
        C4 c = t > 0.9f ? outline : (t > 0.72f ? rail : groove);
        // Soften the steps between bands.
        if (t > 0.7f && t < 0.74f) c = Mix(groove, rail, (t - 0.7f) / 0.04f);
        if (t > 0.88f && t < 0.9f) c = Mix(rail, outline, (t - 0.88f) / 0.02f);
        return Alpha(c, edge * 0.97f);
    });
    return cv.Export(std::string(art::TRACK), 64.0f / 0.7f);
}

ArtImage Hole() {
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        float r = glm::length(p);
        float cover = Fill(r - 0.96f, px);
        if (cover <= 0) return CLEAR;
        // A stone rim around a dark swirl.
        if (r > 0.72f) {
            float a = std::atan2(p.y, p.x);
            float blocks = 0.5f + 0.5f * std::cos(a * 10.0f);
            float lit = 0.65f + 0.35f * (p.y - p.x) / std::max(r, 0.01f) * 0.5f + 0.1f * blocks;
            C4 c = Shade(Rgb(0.7f, 0.62f, 0.52f), lit);
            c = Shade(c, 0.75f + 0.25f * SmoothStep(0.98f, 0.8f, r) * SmoothStep(0.72f, 0.78f, r));
            return Alpha(c, cover);
        }
        float a = std::atan2(p.y, p.x) + r * 6.0f;
        float swirl = 0.5f + 0.5f * std::cos(a * 3.0f);
        float depth = SmoothStep(0.0f, 0.72f, r);
        C4 c = Mix(Rgb(0.02f, 0.02f, 0.05f), Rgb(0.2f, 0.12f, 0.3f), depth * (0.5f + 0.5f * swirl));
        return Alpha(c, cover);
    });
    return cv.Export(std::string(art::HOLE), PX / 0.95f);
}

constexpr float CANNON_PPU = 150.0f;

// What sets one cannon stage apart: the metal of its base and barrel, the studs, teeth and gem
// of its base, and the bands, fins and glow of its barrel. The cannon grows grander stage by
// stage: steel, copper, jade, crimson with gold teeth, violet with glowing bands, gold and ruby.
struct CannonStyle {
    C4 rim, inner, innerLight, stud, gem;
    int studs;
    int teeth;  // gold teeth between the rim and the inner plate; 0 for none
    C4 barrel, band;
    int bands;          // 2 to 4, from the muzzle down
    bool glowingBands;  // bands lit from within rather than shaded
    bool fins;          // side fins at the barrel's foot
};

const CannonStyle& StyleOf(int stage) {
    static const CannonStyle styles[art::CANNON_STAGES] = {
        {Rgb(0.32f, 0.36f, 0.46f), Rgb(0.62f, 0.68f, 0.8f), Rgb(0.72f, 0.78f, 0.9f),
         Rgb(0.85f, 0.88f, 0.95f), Rgb(1.0f, 0.75f, 0.2f), 8, 0, Rgb(0.38f, 0.44f, 0.58f),
         Rgb(1.0f, 0.72f, 0.2f), 2, false, false},
        {Rgb(0.45f, 0.25f, 0.14f), Rgb(0.82f, 0.52f, 0.32f), Rgb(0.92f, 0.64f, 0.42f),
         Rgb(1.0f, 0.86f, 0.6f), Rgb(0.2f, 0.8f, 0.75f), 10, 0, Rgb(0.7f, 0.42f, 0.24f),
         Rgb(0.25f, 0.8f, 0.72f), 2, false, false},
        {Rgb(0.12f, 0.36f, 0.28f), Rgb(0.36f, 0.7f, 0.52f), Rgb(0.5f, 0.82f, 0.64f),
         Rgb(0.9f, 0.95f, 0.92f), Rgb(0.85f, 0.9f, 1.0f), 12, 0, Rgb(0.22f, 0.56f, 0.42f),
         Rgb(0.88f, 0.92f, 0.96f), 3, false, false},
        {Rgb(0.42f, 0.08f, 0.12f), Rgb(0.78f, 0.22f, 0.24f), Rgb(0.9f, 0.36f, 0.34f),
         Rgb(1.0f, 0.84f, 0.36f), Rgb(1.0f, 0.8f, 0.25f), 0, 10, Rgb(0.68f, 0.14f, 0.18f),
         Rgb(1.0f, 0.78f, 0.25f), 3, false, true},
        {Rgb(0.22f, 0.1f, 0.38f), Rgb(0.46f, 0.3f, 0.72f), Rgb(0.58f, 0.42f, 0.86f),
         Rgb(0.6f, 0.95f, 1.0f), Rgb(0.45f, 0.95f, 1.0f), 12, 0, Rgb(0.36f, 0.2f, 0.6f),
         Rgb(0.45f, 0.95f, 1.0f), 3, true, true},
        {Rgb(0.62f, 0.44f, 0.1f), Rgb(0.95f, 0.78f, 0.3f), Rgb(1.0f, 0.9f, 0.5f),
         Rgb(1.0f, 1.0f, 0.9f), Rgb(0.9f, 0.1f, 0.25f), 0, 12, Rgb(0.86f, 0.64f, 0.18f),
         Rgb(0.95f, 0.15f, 0.3f), 4, true, true},
    };
    return styles[std::clamp(stage, 1, art::CANNON_STAGES) - 1];
}

ArtImage CannonBase(int stage) {
    const CannonStyle& s = StyleOf(stage);
    constexpr int PX = 192;
    Canvas cv(PX, PX);
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.02f, -0.05f), 0.95f); }, Rgb(0, 0, 0, 0.3f),
             Around(Vec2(0.02f, -0.05f), 0.95f));
    PaintSphere(cv, 0.92f, s.rim, 0.6f);
    // Teeth stand out of the rim behind the inner plate.
    for (int i = 0; i < s.teeth; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(s.teeth);
        const Vec2 out(std::cos(a), std::sin(a)), side(-out.y, out.x);
        const Polygon tooth{out * 0.66f + side * 0.12f, out * 0.9f, out * 0.66f - side * 0.12f};
        cv.Shape([&](Vec2 p) { return SdPolygon(p, tooth); }, Shade(s.stud, 0.85f), tooth.bounds());
    }
    PaintSphere(
        cv, 0.74f,
        [&s](Vec2 q) {
            float ring = 0.5f + 0.5f * std::cos(glm::length(q) * 18.0f);
            return Mix(s.inner, s.innerLight, ring * 0.4f);
        },
        0.7f);
    for (int i = 0; i < s.studs; ++i) {
        const float n = static_cast<float>(s.studs);
        float a = 2.0f * PI * static_cast<float>(i) / n + PI / n;
        Vec2 c = Vec2(std::cos(a), std::sin(a)) * 0.83f;
        cv.Shape([&](Vec2 p) { return SdCircle(p, c, 0.045f); }, s.stud, Around(c, 0.045f));
    }
    PaintSphere(cv, 0.3f, s.gem, 1.0f);
    return cv.Export(art::CannonBaseSprite(stage), CANNON_PPU);
}

ArtImage CannonBarrel(int stage) {
    const CannonStyle& s = StyleOf(stage);
    constexpr int W = 96, H = 176;
    Canvas cv(W, H);
    const float px = cv.pixel();
    const float top = cv.halfHeight() - 0.06f;
    const float bottom = -cv.halfHeight() + 0.3f;
    const float halfW = 0.62f;
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.2f, 0.84f));
    // Fins sweep out of the barrel's foot, under the tube.
    if (s.fins) {
        for (float side : {-1.0f, 1.0f}) {
            const Polygon fin{Vec2(side * halfW * 0.7f, bottom + 0.9f),
                              Vec2(side * 0.97f, bottom + 0.05f),
                              Vec2(side * halfW * 0.7f, bottom + 0.2f)};
            cv.Shape([&](Vec2 p) { return SdPolygon(p, fin); }, Shade(s.band, 0.8f), fin.bounds());
        }
    }
    const Vec2 bodyAt(0.0f, (top + bottom) / 2.0f), bodyHalf(halfW, (top - bottom) / 2.0f);
    const Vec2 muzzleAt(0.0f, top - 0.16f), muzzleHalf(halfW + 0.2f, 0.16f);
    auto tube = [&](Vec2 p) {
        float body = SdRoundBox(p, bodyAt, bodyHalf, 0.18f);
        float muzzle = SdRoundBox(p, muzzleAt, muzzleHalf, 0.1f);
        return std::min(body, muzzle);
    };
    // Band centres: the first below the muzzle, the last near the foot, the rest between.
    const float firstBand = top - 0.55f, lastBand = bottom + 0.35f;
    std::vector<float> bands{firstBand};
    for (int k = 1; k + 1 < s.bands; ++k)
        bands.push_back(firstBand + (lastBand - firstBand) * static_cast<float>(k) /
                                        static_cast<float>(s.bands - 1));
    bands.push_back(lastBand);
    const Box tubeBox = Union(Around(bodyAt, bodyHalf), Around(muzzleAt, muzzleHalf));
    cv.Paint(
        [&](Vec2 p) {
            float cover = Fill(tube(p), px);
            if (cover <= 0) return CLEAR;
            float w = std::clamp(p.x / (halfW + 0.2f), -1.0f, 1.0f);
            Vec3 n(w, 0.0f, std::sqrt(1.0f - w * w));
            float diffuse = std::max(0.0f, glm::dot(n, light));
            C4 c = Shade(s.barrel, 0.45f + 0.75f * diffuse);
            float highlight = std::exp(-(w + 0.35f) * (w + 0.35f) / 0.02f) * 0.5f;
            c = Mix(c, Rgb(1, 1, 1), highlight);
            // Coloured bands.
            for (float y : bands) {
                if (std::fabs(p.y - y) >= 0.07f) continue;
                const C4 lit = s.glowingBands ? Mix(s.band, Rgb(1, 1, 1), 0.3f * diffuse)
                                              : Shade(s.band, 0.5f + 0.7f * diffuse);
                c = Mix(c, lit, 0.9f);
            }
            return Alpha(c, cover);
        },
        Grow(tubeBox, 2.0f * px));
    // The bore.
    const Vec2 boreAt(0.0f, top - 0.05f), boreHalf(halfW - 0.12f, 0.05f);
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, boreAt, boreHalf, 0.05f); },
             Rgb(0.08f, 0.08f, 0.12f, 0.9f), Around(boreAt, boreHalf));
    // Pivot: where the barrel sits on the base, near its lower end.
    const float pivotY = 1.0f - (bottom + 0.3f + cv.halfHeight()) / (2.0f * cv.halfHeight());
    return cv.Export(art::CannonBarrelSprite(stage), CANNON_PPU, 0.5f, pivotY);
}

}  // namespace content::paint
