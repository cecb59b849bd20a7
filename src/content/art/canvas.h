#pragma once
// The painting kit behind the game's art: straight colours and their mixing, anti-aliased
// coverage of signed distances, distance functions for the shapes the painters use, boxes that
// say where a shape lies (so painting can skip the rest), polygons, value noise and the float
// canvas everything is painted on. Only the painters in this folder include it.
//
// The helpers run for every pixel of a shape: they are defined here, `inline`, so that they are
// worked into the painters' loops and keep the loop's values in registers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "content/art.h"
#include "engine/check.h"
#include "engine/types.h"

namespace content::paint {

using engine::Vec2;
using engine::Vec3;
inline constexpr float PI = std::numbers::pi_v<float>;

// --- colours ------------------------------------------------------------------------------------

/// A straight (not premultiplied) RGBA colour, 0..1 per channel.
struct C4 {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr C4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
inline C4 Mix(C4 x, C4 y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
inline C4 Shade(C4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline C4 Lighten(C4 c, float t) {
    return Mix(c, Rgb(1, 1, 1, c.a), t);
}
inline C4 Alpha(C4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
/// Nothing: a painter's answer for a pixel its shape does not cover.
inline constexpr C4 CLEAR{0, 0, 0, 0};

inline float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
inline float SmoothStep(float e0, float e1, float x) {
    // Beyond the edges the result is exactly 0 or 1, without the division.
    if (e0 < e1) {
        if (x <= e0) return 0.0f;
        if (x >= e1) return 1.0f;
    } else if (e1 < e0) {
        if (x >= e0) return 0.0f;
        if (x <= e1) return 1.0f;
    }
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
/// Anti-aliased coverage of a signed distance (negative inside) for a pixel of size px.
inline float Fill(float d, float px) {
    // A pixel or more from the edge the coverage is exactly 0 or 1, without the division.
    if (d >= px) return 0.0f;
    if (d <= -px) return 1.0f;
    return Clamp01(0.5f - d / px);
}

inline C4 Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
    float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
    float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
    auto f = [&](float c) { return v * (1.0f - s + s * Clamp01(c)); };
    return Rgb(f(r), f(g), f(b));
}

// --- signed distances (negative inside) ---------------------------------------------------------

inline float SdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

/// A ring of radius r around the origin, `half` thick on each side.
inline float SdRing(Vec2 p, float r, float half) {
    return std::fabs(glm::length(p) - r) - half;
}

inline float SdRoundBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    Vec2 q = glm::abs(p - c) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Where p projects onto the segment from the origin along `e`, measured from p: w − e·clamp(t)
/// for t = (w·e)/(e·e). Off either end the projection is exactly an end (the sign of a zero
/// may differ, which no length sees), so the division is only needed in between.
inline Vec2 ToSegment(Vec2 w, Vec2 e, float ee) {
    const float we = glm::dot(w, e);
    if (we <= 0.0f) return w;
    if (we >= ee) return w - e;
    return w - e * Clamp01(we / ee);
}

inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
    Vec2 pa = p - a, ba = b - a;
    return glm::length(ToSegment(pa, ba, glm::dot(ba, ba))) - thickness;
}

// --- boxes --------------------------------------------------------------------------------------

/// An axis-aligned rectangle in image units: where a shape lies, so painting can skip the rest.
struct Box {
    Vec2 lo, hi;
};
inline constexpr float FAR = 1e30f;
/// The whole plane: nothing is skipped.
inline constexpr Box EVERYWHERE{Vec2(-FAR), Vec2(FAR)};

inline Box Around(Vec2 c, Vec2 half) {
    return {c - half, c + half};
}
inline Box Around(Vec2 c, float r) {
    return Around(c, Vec2(r));
}
inline Box Grow(Box b, float k) {
    return {b.lo - Vec2(k), b.hi + Vec2(k)};
}
inline Box Shift(Box b, Vec2 d) {
    return {b.lo + d, b.hi + d};
}
inline Box Union(Box a, Box b) {
    return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
}
inline Box SegmentBox(Vec2 a, Vec2 b, float thickness) {
    return Grow({glm::min(a, b), glm::max(a, b)}, thickness);
}

/// Where a shape drawn around its own origin at size 1 goes on a canvas: its centre and its
/// size. The default places it as drawn.
struct Place {
    Vec2 at{0.0f};
    float scale = 1.0f;

    /// The shape's own point under canvas point p.
    Vec2 Local(Vec2 p) const { return (p - at) / scale; }
    /// The canvas point of the shape's point q, and of a box of them.
    Vec2 operator()(Vec2 q) const { return at + q * scale; }
    Box operator()(Box b) const { return {(*this)(b.lo), (*this)(b.hi)}; }
};

/// The signed distance of shape `sd` (drawn around its own origin at size 1) as it lies at
/// `place`.
template <class F>
auto Placed(Place place, F sd) {
    return [place, sd](Vec2 p) { return sd(place.Local(p)) * place.scale; };
}

// --- polygons -----------------------------------------------------------------------------------

/// A closed polygon, its edges and bounding box worked out once for the distance below.
class Polygon {
  public:
    Polygon(std::initializer_list<Vec2> v) : Polygon(std::vector<Vec2>(v)) {}
    explicit Polygon(const std::vector<Vec2>& v);
    Box bounds() const { return {lo_, hi_}; }

    /// Signed distance, negative inside.
    float Sd(Vec2 p) const {
        // Far outside the bounding box the box distance is enough: coverage there is zero anyway.
        const Vec2 out = glm::max(glm::max(lo_ - p, p - hi_), Vec2(0.0f));
        if (out.x > 0.1f || out.y > 0.1f) return glm::length(out);
        const Vec2 w0 = p - edges_[0].from;
        float d = glm::dot(w0, w0);
        float s = 1.0f;
        for (const Edge& edge : edges_) {
            const Vec2 e = edge.e;
            const Vec2 w = p - edge.from;
            const Vec2 b = ToSegment(w, e, edge.ee);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= edge.from.y, c2 = p.y<edge.toY, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }

  private:
    // The edge from `from` back to the previous vertex: e = previous - from.
    struct Edge {
        Vec2 from, e;
        float ee;
        float toY;
    };
    std::vector<Edge> edges_;
    Vec2 lo_, hi_;
};

inline float SdPolygon(Vec2 p, const Polygon& polygon) {
    return polygon.Sd(p);
}

/// n corners on a circle of radius r around c, the first at angle `phase`.
Polygon RegularPolygon(int n, float r, float phase, Vec2 c = Vec2(0.0f));
/// A star with `points` points standing up, tips at `outer` and dents at `inner` from c.
Polygon StarPolygon(int points, float outer, float inner, Vec2 c = Vec2(0.0f));

// --- noise --------------------------------------------------------------------------------------

/// A deterministic value in [0, 1] for a lattice point and a seed.
inline float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}
/// Smooth value noise through the lattice's hashes, for stone and other grain.
inline float ValueNoise(Vec2 p, int seed) {
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    float fx = p.x - static_cast<float>(ix), fy = p.y - static_cast<float>(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// --- canvas -------------------------------------------------------------------------------------

/// A float canvas, premultiplied internally. Paint() visits the pixels (all, or those in a box)
/// with their position in image units: x from -1 (left) to 1 (right), y up, the same scale on
/// both axes.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h * 4), 0.0f) {}
    /// Size of one pixel in image units.
    float pixel() const { return 2.0f / static_cast<float>(w_); }
    /// Half the height in image units.
    float halfHeight() const { return static_cast<float>(h_) / static_cast<float>(w_); }

    /// A block of pixels: columns [x0, x1) of rows [y0, y1).
    struct Pixels {
        int x0, x1, y0, y1;
        bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    /// The pixels whose centres lie in `where`, and one more on each side for rounding.
    Pixels Within(Box where) const {
        const float s = pixel();
        const float hh = halfHeight();
        // Pixel centres: x = (i + 0.5) s - 1, y = hh - (j + 0.5) s.
        auto first = [&](float at, int n) {
            return static_cast<int>(
                std::clamp(std::floor(at / s - 0.5f) - 1.0f, 0.0f, static_cast<float>(n)));
        };
        auto last = [&](float at, int n) {
            return static_cast<int>(
                std::clamp(std::ceil(at / s - 0.5f) + 2.0f, 0.0f, static_cast<float>(n)));
        };
        return {first(where.lo.x + 1.0f, w_), last(where.hi.x + 1.0f, w_),
                first(hh - where.hi.y, h_), last(hh - where.lo.y, h_)};
    }
    /// Calls f(p, x, y) for each pixel of the block, row by row, with its centre p in image units.
    template <class F>
    void Visit(Pixels block, F&& f) const {
        const float s = pixel();
        const float hh = halfHeight();
        for (int y = block.y0; y < block.y1; ++y) {
            const float py = hh - (static_cast<float>(y) + 0.5f) * s;
            for (int x = block.x0; x < block.x1; ++x)
                f(Vec2{(static_cast<float>(x) + 0.5f) * s - 1.0f, py}, x, y);
        }
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
    std::size_t size() const { return static_cast<std::size_t>(w_ * h_); }

    /// Blends `shade` over every pixel. `where` is a promise: outside it `shade` paints nothing
    /// (alpha zero or less), so those pixels are not visited. Debug builds check the promise.
    template <class F>
    void Paint(F&& shade, Box where = EVERYWHERE) {
        PaintPixels([&](Vec2 p, std::size_t) { return shade(p); }, where);
    }
    /// Paint with `shade` given each pixel's index as well (row by row from the top left).
    template <class F>
    void PaintPixels(F&& shade, Box where = EVERYWHERE) {
        const Pixels block = Within(where);
        Visit(block, [&](Vec2 p, int x, int y) {
            const std::size_t i = Index(x, y);
            C4 c = shade(p, i);
            if (c.a <= 0.0f) return;
            c.a = std::min(c.a, 1.0f);
            float* d = &px_[i * 4];
            d[0] = c.r * c.a + d[0] * (1.0f - c.a);
            d[1] = c.g * c.a + d[1] * (1.0f - c.a);
            d[2] = c.b * c.a + d[2] * (1.0f - c.a);
            d[3] = c.a + d[3] * (1.0f - c.a);
        });
#ifndef NDEBUG
        Visit(Within(EVERYWHERE), [&](Vec2 p, int x, int y) {
            if (block.Holds(x, y)) return;
            const C4 c = shade(p, Index(x, y));
            BL_CHECK(!(c.a > 0.0f) && "painted outside the box given");
        });
#endif
    }
    /// Paints a shape given by its signed distance in one colour. `bounds` holds the shape (where
    /// sd < 0). Pixels more than two pixels outside it are skipped, which paints the same as long
    /// as sd is at least half a pixel there: true of distances, and of shapes squeezed up to four
    /// times.
    template <class F>
    void Shape(F&& sd, C4 color, Box bounds = EVERYWHERE) {
        const float s = pixel();
        Paint([&](Vec2 p) { return Alpha(color, Fill(sd(p), s)); }, Grow(bounds, 2.0f * s));
    }
    /// The finished picture: straight 8-bit RGBA, transparent pixels given their painted
    /// neighbours' colour.
    ArtImage Export(std::string name, float pixelsPerUnit, float pivotX = 0.5f, float pivotY = 0.5f,
                    int border = 0) const;

  private:
    static void Bleed(ArtImage& img);

    int w_, h_;
    std::vector<float> px_;
};

/// A signed distance worked out once at every pixel, for pictures that paint several layers from
/// one shape.
class Field {
  public:
    template <class F>
    Field(const Canvas& cv, F&& sd) : d_(cv.size()) {
        cv.Visit(cv.Within(EVERYWHERE), [&](Vec2 p, int x, int y) { d_[cv.Index(x, y)] = sd(p); });
    }
    float operator[](std::size_t i) const { return d_[i]; }

  private:
    std::vector<float> d_;
};

}  // namespace content::paint
