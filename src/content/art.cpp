/*
 * Paints the game's pictures from formulas at run time: balls, ice and other overlays, effects,
 * interface pieces and backdrops. Each painter function makes a Canvas, blends layers onto it from
 * back to front, using signed distances or per-pixel shading, and finishes with Export, which
 * yields a straight-alpha 8-bit image. A table built on first use pairs each name with its
 * painter; PaintArt looks a name up in it, while GenerateArt and AllNames walk it in order. The
 * name helpers in `art` serve both the table and the painters, which keeps the two in step. Shapes
 * come with a box that limits the pixels visited, so a box has to hold whatever its shape paints.
 */
#include "content/art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "engine/check.h"
#include "engine/types.h"

namespace content {
namespace art {

// A seven-character name starting with "Sphere" keeps its last character, so "Sphere1" gives
// "ball_1". Other names are lowercased whole, so "MultiColor" gives "ball_multicolor".
std::string BallSprite(std::string_view kindName) {
    if (kindName.size() == 7 && kindName.substr(0, 6) == "Sphere")
        return "ball_" + std::string(kindName.substr(6));
    std::string name = "ball_";
    // Only A to Z are changed, by plain arithmetic, so the name does not depend on the locale.
    for (char c : kindName) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

std::string BallSprite(int kind) {
    // An index outside BALL_KINDS falls back to kind 0 instead of reading past the array.
    if (kind < 0 || kind >= static_cast<int>(BALL_KINDS.size())) kind = 0;
    return BallSprite(BALL_KINDS[static_cast<std::size_t>(kind)]);
}

// Colours count from 0 but the names count from 1: colour 0 gives "ball_color_1", and 9 is clamped
// to 5 and gives "ball_color_6".
std::string ColorChangerSprite(int colour) {
    return "ball_color_" + std::to_string(std::clamp(colour, 0, 5) + 1);
}

// Numbered from 1 like the colour changer's pictures; colour 2 gives "burst_3", and a negative
// colour gives "burst_1".
std::string BurstSprite(int colour) {
    return "burst_" + std::to_string(std::clamp(colour, 0, 5) + 1);
}

// A linear search; a sprite without a caption gives an empty view, not an error.
std::string_view CaptionText(std::string_view sprite) {
    for (const Caption& c : CAPTIONS)
        if (c.sprite == sprite) return c.text;
    return {};
}

// Layers 1 to 3 map to entries 0 to 2. A count of 0 or less gives the one-layer picture, and more
// than 3 gives the three-layer one.
std::string_view IceSprite(int layers) {
    return ICE[static_cast<std::size_t>(std::clamp(layers, 1, 3) - 1)];
}

std::string BackdropSprite(std::string_view name) {
    for (std::string_view known : BACKDROPS)
        if (known == name) return "backdrop_" + std::string(known);
    // FNV-1a: a stable pick for names the art does not paint.
    std::uint32_t h = 2166136261u;
    // The cast to an unsigned byte gives the same hash whether `char` is signed or not on the
    // platform.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The remainder picks one of the painted backdrops, so an unknown name gets the same picture
    // on each run. Changing the number of backdrops changes these picks.
    return "backdrop_" + std::string(BACKDROPS[h % BACKDROPS.size()]);
}

}  // namespace art

namespace {

using engine::Vec2;
using engine::Vec3;
constexpr float PI = std::numbers::pi_v<float>;

// Colours are straight RGBA, 0..1.
struct C4 {
    float r = 0, g = 0, b = 0, a = 1;
};

C4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
// Blends all four channels, alpha included; t = 0 gives x and t = 1 gives y. t is not clamped, so
// callers keep it within 0..1.
C4 Mix(C4 x, C4 y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
// Alpha is left alone. A factor above 1 brightens and may push a channel past 1, which Export
// clips.
C4 Shade(C4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// The white carries c's own alpha, so only the colour moves and the transparency stays.
C4 Lighten(C4 c, float t) {
    return Mix(c, Rgb(1, 1, 1, c.a), t);
}
// Multiplies the alpha instead of replacing it, so a translucent colour stays translucent when
// coverage is applied to it.
C4 Alpha(C4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// The edges may be given in falling order to get a falling curve: SmoothStep(0.6, -0.6, y) is 0
// from y = 0.6 upwards and 1 from y = -0.6 downwards. The edges must differ, since equal ones skip
// both branches and lead to a division by zero.
float SmoothStep(float e0, float e1, float x) {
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
float Fill(float d, float px) {
    // A pixel or more from the edge the coverage is exactly 0 or 1, without the division.
    if (d >= px) return 0.0f;
    if (d <= -px) return 1.0f;
    // A pixel whose centre lies on the edge is half covered. With d at a quarter of a pixel
    // outside the coverage is 0.25, and from half a pixel outside it is 0.
    return Clamp01(0.5f - d / px);
}

C4 Hsv(float h, float s, float v) {
    // Keeps the fraction only, so any hue wraps around the colour circle: -0.25 becomes 0.75.
    h = h - std::floor(h);
    // The three channels are ramps over the hue, shifted against each other and clamped to 0..1 in
    // `f`. At h = 0 they are 2, 0 and -2, which is pure red; at h = 1/3 they are 0, 2 and 0, which
    // is green.
    float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
    float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
    float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
    auto f = [&](float c) { return v * (1.0f - s + s * Clamp01(c)); };
    return Rgb(f(r), f(g), f(b));
}

// --- signed distances ---------------------------------------------------------------------------
// (The helpers run for every pixel of a shape: `inline` asks for them to be worked into the loops,
// which keeps the loop's values in registers.)

inline float SdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` is the full half size, with the rounded corners included: the box is shrunk by the
// radius, measured, and grown again by the final subtraction. The first term is the distance
// outside the shrunk box, the second the negative depth inside it.
inline float SdRoundBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    Vec2 q = glm::abs(p - c) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Where p projects onto the segment from the origin along `e`, measured from p: w − e·clamp(t)
/// for t = (w·e)/(e·e). Off either end the projection is exactly an end (the sign of a zero
/// may differ, which no length sees), so the division is only needed in between.
inline Vec2 ToSegment(Vec2 w, Vec2 e, float ee) {
    const float we = glm::dot(w, e);
    // A zero-length segment has e = 0 and therefore we = 0, so it leaves here and does not reach
    // the division by ee.
    if (we <= 0.0f) return w;
    if (we >= ee) return w - e;
    return w - e * Clamp01(we / ee);
}

// `thickness` is a half width: the result is a bar with round ends that reaches this far to each
// side of the line and beyond both end points.
inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
    Vec2 pa = p - a, ba = b - a;
    return glm::length(ToSegment(pa, ba, glm::dot(ba, ba))) - thickness;
}

/// An axis-aligned rectangle in image units: where a shape lies, so painting can skip the rest.
struct Box {
    Vec2 lo, hi;
};
// Far beyond the edge of an image, yet still finite after Within divides it by the pixel size: for
// 128 pixels, 1e30 / (2/128) is 6.4e31, well under the float limit of about 3.4e38.
constexpr float FAR = 1e30f;
/// The whole plane: nothing is skipped.
constexpr Box EVERYWHERE{Vec2(-FAR), Vec2(FAR)};

Box Around(Vec2 c, Vec2 half) {
    return {c - half, c + half};
}
Box Around(Vec2 c, float r) {
    return Around(c, Vec2(r));
}
Box Grow(Box b, float k) {
    return {b.lo - Vec2(k), b.hi + Vec2(k)};
}
Box Shift(Box b, Vec2 d) {
    return {b.lo + d, b.hi + d};
}
// The smallest box around both, so it also takes in the space between them; that costs a few
// visited pixels but paints nothing extra.
Box Union(Box a, Box b) {
    return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
}
// The corners are sorted first because a segment may run in any direction; growing by the half
// width takes in the round ends.
Box SegmentBox(Vec2 a, Vec2 b, float thickness) {
    return Grow({glm::min(a, b), glm::max(a, b)}, thickness);
}

/// A closed polygon, its edges and bounding box worked out once for the distance below.
class Polygon {
  public:
    Polygon(std::initializer_list<Vec2> v) : Polygon(std::vector<Vec2>(v)) {}
    // Needs at least one point: v[0] is read before the loop, and size() - 1 would wrap around for
    // an empty list.
    explicit Polygon(const std::vector<Vec2>& v) : lo_(v[0]), hi_(v[0]) {
        // j trails i and starts at the last vertex, so the closing edge is included. For four
        // points the pairs (i, j) are (0,3), (1,0), (2,1), (3,2).
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i];
            edges_.push_back({v[i], e, glm::dot(e, e), v[j].y});
            lo_ = glm::min(lo_, v[i]);
            hi_ = glm::max(hi_, v[i]);
        }
    }
    Box bounds() const { return {lo_, hi_}; }

    /// Signed distance, negative inside.
    float Sd(Vec2 p) const {
        // Far outside the bounding box the box distance is enough: coverage there is zero anyway.
        const Vec2 out = glm::max(glm::max(lo_ - p, p - hi_), Vec2(0.0f));
        // This is the distance to the box, which is no more than the one to the polygon. Callers
        // round corners by subtracting up to 0.06, so the margin has to stay above that plus a
        // pixel: for the play icon 0.06 + 2/96 is about 0.081.
        if (out.x > 0.1f || out.y > 0.1f) return glm::length(out);
        const Vec2 w0 = p - edges_[0].from;
        // The smallest squared distance is tracked, so a single square root at the end is enough.
        // The first vertex gives the starting value.
        float d = glm::dot(w0, w0);
        // Starts as outside; each edge crossed by a ray from p towards +x flips the sign, so an
        // odd number of crossings means inside. It works for points listed in either direction
        // around the outline.
        float s = 1.0f;
        for (const Edge& edge : edges_) {
            const Vec2 e = edge.e;
            const Vec2 w = p - edge.from;
            const Vec2 b = ToSegment(w, e, edge.ee);
            d = std::min(d, glm::dot(b, b));
            // c1 and c2 are both true, or both false, when the edge spans p's height, going up or
            // going down. c3 then tells on which side of the edge p lies. One comparison includes
            // equality and the other does not, so a ray through a vertex is not counted twice.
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
        // The previous vertex's y is stored as it is. Computing it as from.y + e.y could round
        // differently from the neighbouring edge's value and break the crossing count at that
        // vertex.
        float toY;
    };
    std::vector<Edge> edges_;
    Vec2 lo_, hi_;
};

float SdPolygon(Vec2 p, const Polygon& polygon) {
    return polygon.Sd(p);
}

// `r` is the distance from the centre to the corners and `phase` the angle of the first one: PI /
// 2 puts a corner at the top, 0 puts it on the right.
Polygon RegularPolygon(int n, float r, float phase, Vec2 c = Vec2(0.0f)) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = phase + 2.0f * PI * static_cast<float>(i) / static_cast<float>(n);
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(v);
}

// Corners alternate between the two radii, starting with an outer tip straight up. Five points
// give ten corners, 36 degrees apart.
Polygon StarPolygon(int points, float outer, float inner, Vec2 c = Vec2(0.0f)) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = PI / 2.0f + PI * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(v);
}

// Deterministic value noise for stone and bokeh placement.
float Hash(int x, int y, int seed) {
    // Done in unsigned arithmetic, where overflow wraps by definition; negative coordinates
    // convert to large values and hash just as well.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result lies in 0..1 with both ends
    // possible.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}
// Hashes the four corners of the unit cell around p and blends them by p's place in the cell, so
// neighbouring cells agree along their shared edge.
float ValueNoise(Vec2 p, int seed) {
    // floor comes before the cast because a cast rounds towards zero: x = -0.3 belongs to cell -1
    // with fraction 0.7, not to cell 0.
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    float fx = p.x - static_cast<float>(ix), fy = p.y - static_cast<float>(iy);
    // Easing the fractions makes the slope zero at the cell borders, which hides the grid that
    // plain linear blending would show.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    // Bilinear blending, multiplied out: with fx = fy = 1 the terms a + (b - a) + (c - a) + (a - b
    // - c + d) leave d.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// --- canvas -------------------------------------------------------------------------------------

/// A float canvas, premultiplied internally. Paint() visits the pixels (all, or those in a box)
/// with their position in image units: x from -1 (left) to 1 (right), y up, the same scale on
/// both axes.
class Canvas {
  public:
    // Starts fully transparent, with four zero floats for each pixel.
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
            // The clamp happens on floats, since casting a value as large as FAR to int is
            // undefined. For 128 pixels, an edge 0.5 from the left gives 0.5 * 64 - 0.5 = 31.5,
            // floored to 31, less one for rounding: 30.
            return static_cast<int>(
                std::clamp(std::floor(at / s - 0.5f) - 1.0f, 0.0f, static_cast<float>(n)));
        };
        auto last = [&](float at, int n) {
            // The end is exclusive, hence the 2: the same edge gives ceil(31.5) + 2 = 34, so
            // column 33 is the last one visited.
            return static_cast<int>(
                std::clamp(std::ceil(at / s - 0.5f) + 2.0f, 0.0f, static_cast<float>(n)));
        };
        // Rows count downwards while y points up, so the box's upper edge sets the first row and
        // its lower edge the last.
        return {first(where.lo.x + 1.0f, w_), last(where.hi.x + 1.0f, w_),
                first(hh - where.hi.y, h_), last(hh - where.lo.y, h_)};
    }
    /// Calls f(p, x, y) for each pixel of the block, row by row, with its centre p in image units.
    template <class F>
    void Visit(Pixels block, F&& f) const {
        const float s = pixel();
        const float hh = halfHeight();
        for (int y = block.y0; y < block.y1; ++y) {
            // The half moves to the pixel's centre. It is computed once per row; in a 128-pixel
            // square image row 0 lies at 1 - 0.5/64, about 0.992.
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
        // Adapts a shade that only needs the position, so blending and the box check live in one
        // place.
        PaintPixels([&](Vec2 p, std::size_t) { return shade(p); }, where);
    }
    /// Paint with `shade` given each pixel's index as well (row by row from the top left).
    template <class F>
    void PaintPixels(F&& shade, Box where = EVERYWHERE) {
        const Pixels block = Within(where);
        Visit(block, [&](Vec2 p, int x, int y) {
            const std::size_t i = Index(x, y);
            C4 c = shade(p, i);
            // Skipping here leaves the pixel untouched, so a shade may return any colour along
            // with a zero alpha.
            if (c.a <= 0.0f) return;
            // Glows may add up to more than 1; without the limit, 1 - alpha would turn negative
            // and subtract what is below.
            c.a = std::min(c.a, 1.0f);
            float* d = &px_[i * 4];
            // Source over destination: the shade's straight colour is multiplied by its alpha
            // here, while the canvas holds colours already multiplied. Half-transparent red over
            // opaque white gives (0.5 + 0.5, 0.5, 0.5) with alpha 1.
            d[0] = c.r * c.a + d[0] * (1.0f - c.a);
            d[1] = c.g * c.a + d[1] * (1.0f - c.a);
            d[2] = c.b * c.a + d[2] * (1.0f - c.a);
            d[3] = c.a + d[3] * (1.0f - c.a);
        });
#ifndef NDEBUG
        // This pass calls `shade` for the pixels outside the block too, after the painting. A
        // shade must therefore cope with any position in the image and must not rely on how often
        // it is called.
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
        // The two extra pixels leave room for the soft edge, where coverage reaches half a pixel
        // beyond the shape.
        const float s = pixel();
        Paint([&](Vec2 p) { return Alpha(color, Fill(sd(p), s)); }, Grow(bounds, 2.0f * s));
    }
    /// Multiplies the alpha of everything painted so far.
    void Fade(float k) {
        for (float& v : px_) v *= k;
    }

    // Divides out the alpha, rounds to bytes and leaves the canvas itself unchanged. The pivot is
    // given as a fraction of the image's size, the middle by default.
    content::ArtImage Export(std::string name, float pixelsPerUnit, float pivotX = 0.5f,
                             float pivotY = 0.5f, int border = 0) const {
        content::ArtImage img;
        img.name = std::move(name);
        img.width = w_;
        img.height = h_;
        img.pixelsPerUnit = pixelsPerUnit;
        img.pivotX = pivotX;
        img.pivotY = pivotY;
        img.border = border;
        img.rgba.resize(px_.size());
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp is needed because
        // lit colours can exceed 1.
        auto to8 = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
        const float* src = px_.data();
        std::uint8_t* out = img.rgba.data();
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            const float a = src[i + 3];
            // (Next to) nothing painted: black and transparent, as the buffer already is.
            if (!(a > 1e-6f)) continue;
            // Undoes the premultiplication: a stored red of 0.5 at alpha 0.5 is full red, 255, at
            // alpha 128.
            const float inv = 1.0f / a;
            out[i] = to8(src[i] * inv);
            out[i + 1] = to8(src[i + 1] * inv);
            out[i + 2] = to8(src[i + 2] * inv);
            out[i + 3] = to8(a);
        }
        // Has to come last, as it reads the finished bytes to tell painted pixels from empty ones.
        Bleed(img);
        return img;
    }

  private:
    // Gives transparent pixels the colour of painted neighbours (a few rings out), so that linear
    // filtering of straight alpha blends towards the edge colour instead of black.
    static void Bleed(content::ArtImage& img) {
        const int w = img.width, h = img.height;
        std::uint8_t* rgba = img.rgba.data();
        // A pixel counts as known by its 8-bit alpha. One so faint that its alpha rounded to 0
        // counts as empty, and its colour may be replaced.
        std::vector<std::uint8_t> known(static_cast<std::size_t>(w * h));
        for (int i = 0; i < w * h; ++i)
            known[static_cast<std::size_t>(i)] = rgba[static_cast<std::size_t>(i * 4 + 3)] > 0;
        // Each row's known pixels lie within [first, last]: a pixel further than one column from
        // the spans of its own and its neighbouring rows has nothing to take from.
        std::vector<int> first(static_cast<std::size_t>(h)), last(static_cast<std::size_t>(h));
        std::vector<std::uint8_t> next;
        // Each pass widens the known area by one pixel, so colour spreads two pixels out from the
        // painted edge.
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* row = &known[static_cast<std::size_t>(y * w)];
                int x0 = 0, x1 = w - 1;
                while (x0 < w && !row[x0]) ++x0;
                while (x1 >= 0 && !row[x1]) --x1;
                // For an empty row the values make first - 1 equal w and last + 1 equal -1, the
                // very starting values of `from` and `to` below, so the row does not widen the
                // range.
                if (x0 > x1) x0 = w + 1, x1 = -2;  // none: no neighbour reaches from here
                first[static_cast<std::size_t>(y)] = x0;
                last[static_cast<std::size_t>(y)] = x1;
            }
            // New pixels are marked in a copy and only serve as sources in the next pass. Marking
            // them in place would drag colour along in scan direction, right across the row.
            next = known;
            for (int y = 0; y < h; ++y) {
                const int ylo = std::max(y - 1, 0), yhi = std::min(y + 1, h - 1);
                int from = w, to = -1;
                for (int ny = ylo; ny <= yhi; ++ny) {
                    from = std::min(from, first[static_cast<std::size_t>(ny)] - 1);
                    to = std::max(to, last[static_cast<std::size_t>(ny)] + 1);
                }
                from = std::max(from, 0);
                to = std::min(to, w - 1);
                for (int x = from; x <= to; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * w + x);
                    // Painted pixels keep their own colour.
                    if (known[i]) continue;
                    const int xlo = std::max(x - 1, 0), xhi = std::min(x + 1, w - 1);
                    int sum[3] = {0, 0, 0}, n = 0;
                    for (int ny = ylo; ny <= yhi; ++ny) {
                        for (int nx = xlo; nx <= xhi; ++nx) {
                            const std::size_t j = static_cast<std::size_t>(ny * w + nx);
                            if (!known[j]) continue;
                            for (int k = 0; k < 3; ++k)
                                sum[k] += rgba[j * 4 + static_cast<std::size_t>(k)];
                            ++n;
                        }
                    }
                    if (n == 0) continue;
                    // Takes the average of the known neighbours, up to eight of them. Alpha stays
                    // 0, so the picture looks the same when it is drawn without filtering.
                    for (int k = 0; k < 3; ++k)
                        rgba[i * 4 + static_cast<std::size_t>(k)] =
                            static_cast<std::uint8_t>(sum[k] / n);
                    next[i] = 1;
                }
            }
            known.swap(next);
        }
    }

    int w_, h_;
    // Red, green, blue and alpha for each pixel, row by row from the top left, with the colours
    // premultiplied.
    std::vector<float> px_;
};

/// A signed distance worked out once at every pixel, for pictures that paint several layers from
/// one shape.
class Field {
  public:
    // Evaluates `sd` once for each pixel of `cv`. The values are found by the index that
    // PaintPixels passes on, so a field only fits canvases of the same size.
    template <class F>
    Field(const Canvas& cv, F&& sd) : d_(cv.size()) {
        cv.Visit(cv.Within(EVERYWHERE), [&](Vec2 p, int x, int y) { d_[cv.Index(x, y)] = sd(p); });
    }
    float operator[](std::size_t i) const { return d_[i]; }

  private:
    std::vector<float> d_;
};

// --- balls --------------------------------------------------------------------------------------

constexpr int BALL_PX = 128;
// A ball's radius is 0.26 world units; its body fills 0.92 of the image's half width.
constexpr float BALL_BODY = 0.92f;
// The body's radius is 128 * 0.92 / 2 = 58.88 pixels and stands for 0.26 units, which gives about
// 226.5 pixels per unit. Pictures of other sizes that use this value stay in proportion to the
// balls.
constexpr float BALL_PPU = BALL_PX * BALL_BODY / 2.0f / 0.26f;

// The index is the colour number. PaintColourSymbol picks its shape by the same number, so
// reordering the list would pair colours with other symbols.
const C4 COLORS[6] = {
    Rgb(0.93f, 0.20f, 0.24f),  // red
    Rgb(1.00f, 0.80f, 0.16f),  // yellow
    Rgb(0.27f, 0.78f, 0.30f),  // green
    Rgb(0.20f, 0.48f, 0.96f),  // blue
    Rgb(0.66f, 0.32f, 0.90f),  // purple
    Rgb(1.00f, 0.52f, 0.12f),  // orange
};

}  // namespace

namespace art {
std::array<float, 3> BallColour(int colour) {
    const C4 c = COLORS[std::clamp(colour, 0, 5)];
    return {c.r, c.g, c.b};
}
}  // namespace art

namespace {

/// The light on a sphere at one pixel: all of its shading but the surface colour.
struct SphereLight {
    float cover = 0.0f;  // zero or less: off the sphere (and nothing else is set)
    // `key` scales the colour, from 0.42 in the dark to 1.1 facing the light; `rim` scales it
    // again, from 0.82 to 1. `bounce` is the share of a lighter tone, at most 0.18, and `shine`
    // the share of white.
    float key = 0.0f, bounce = 0.0f, rim = 0.0f, shine = 0.0f;
};

/// Soft key light from the upper left, a bounce light, rim darkening and a highlight on a sphere
/// of radius r around `centre`, at p.
inline SphereLight LightSphere(Vec2 p, float r, float gloss, Vec2 centre, float px) {
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.6f, 0.66f));
    const Vec3 bounceLight = glm::normalize(Vec3(0.5f, -0.7f, 0.3f));
    SphereLight l;
    // From here on positions are in radii, so the lighting looks the same on a sphere of any size.
    const Vec2 q = (p - centre) / r;
    const float d2 = glm::dot(q, q);
    // Multiplied by r to get back to image units, which Fill compares with the pixel size.
    l.cover = Fill((std::sqrt(d2) - 1.0f) * r, px);
    if (l.cover <= 0.0f) return l;
    // On a unit sphere z follows from x and y: q = (0.6, 0) gives z = 0.8. The max covers the soft
    // edge, where pixels lie slightly outside the disc and the root would be of a negative number.
    const Vec3 n(q.x, q.y, std::sqrt(std::max(0.0f, 1.0f - d2)));
    l.key = 0.42f + 0.68f * std::max(0.0f, glm::dot(n, light));
    l.bounce = 0.18f * std::max(0.0f, glm::dot(n, bounceLight));
    // Darker rim so balls read as round against any backdrop.
    l.rim = 0.82f + 0.18f * SmoothStep(0.0f, 0.45f, n.z);
    // Placed to the upper left, on the side the key light comes from.
    const Vec2 hl = q - Vec2(-0.36f, 0.42f);
    // A small bright spot over a wide faint one, centred on the same point. At gloss 1 they add up
    // to 0.85 + 0.18 = 1.03 there, hence the clamp below.
    const float highlight = std::exp(-glm::dot(hl, hl) / 0.035f) * 0.85f * gloss;
    const float sheen = std::exp(-glm::dot(hl, hl) / 0.22f) * 0.18f * gloss;
    l.shine = Clamp01(highlight + sheen);
    return l;
}

/// The sphere's colour at a lit point whose surface colour is `base`.
inline C4 ShadeSphere(const SphereLight& l, C4 base) {
    // White is mixed in last, so the highlight is not dimmed by the rim's darkening. The base
    // colour's own alpha carries through to the result.
    C4 c = Shade(base, l.key);
    c = Mix(c, Lighten(base, 0.25f), l.bounce);
    c = Shade(c, l.rim);
    c = Mix(c, Rgb(1, 1, 1), l.shine);
    return Alpha(c, l.cover * base.a);
}

/// A lit sphere of radius r whose surface colour comes from `albedo` (given the point on the
/// disc).
template <class Albedo>
void PaintSphere(Canvas& cv, float r, Albedo&& albedo, float gloss = 1.0f,
                 Vec2 centre = Vec2(0.0f)) {
    const float px = cv.pixel();
    cv.Paint(
        [&](Vec2 p) {
            // The albedo is asked only for covered pixels, which matters for costly ones such as
            // noise. It receives the point in radii, slightly beyond length 1 on the soft edge.
            const SphereLight l = LightSphere(p, r, gloss, centre, px);
            if (l.cover <= 0.0f) return C4{0, 0, 0, 0};
            return ShadeSphere(l, albedo((p - centre) / r));
        },
        Around(centre, r + 2.0f * px));
}

void PaintSphere(Canvas& cv, float r, C4 color, float gloss = 1.0f) {
    PaintSphere(
        cv, r, [color](Vec2) { return color; }, gloss);
}

/// A ball's picture with its body in one colour: a lit sphere. Balls of many colours share its
/// light, which is therefore worked out once.
Canvas BallBody(C4 colour) {
    Canvas cv(BALL_PX, BALL_PX);
    // Built on the first call and reused by the later ones. This holds because size, radius and
    // gloss are the same for each call; making any of them a parameter would need a table for each
    // value.
    static const std::vector<SphereLight> light = [&] {
        std::vector<SphereLight> l(cv.size());
        cv.Visit(cv.Within(EVERYWHERE), [&](Vec2 p, int x, int y) {
            l[cv.Index(x, y)] = LightSphere(p, BALL_BODY, 1.0f, Vec2(0.0f), cv.pixel());
        });
        return l;
    }();
    cv.PaintPixels(
        [&](Vec2, std::size_t i) {
            const SphereLight& l = light[i];
            if (l.cover <= 0.0f) return C4{0, 0, 0, 0};
            return ShadeSphere(l, colour);
        },
        Around(Vec2(0.0f), BALL_BODY + 2.0f * cv.pixel()));
    return cv;
}

/// A symbol embossed on a ball: a soft dark drop under a lighter tone of the ball's colour.
/// `bounds` holds the symbol.
template <class F>
void PaintEmblem(Canvas& cv, F&& sd, C4 tone, Box bounds, float shadowAlpha = 0.35f) {
    // The shadow falls to the lower right, opposite to the key light.
    const Vec2 drop(0.025f, -0.035f);
    // Sampling at p - drop moves the shape by +drop, and subtracting 0.01 makes it slightly
    // fatter. The box is shifted and grown in the same way, as Paint requires.
    cv.Shape([&](Vec2 p) { return sd(p - drop) - 0.01f; }, Rgb(0, 0, 0, shadowAlpha),
             Grow(Shift(bounds, drop), 0.01f));
    cv.Shape(sd, tone, bounds);
}

/// The symbol of a ball colour, so that colours are told apart by shape as well.
void PaintColourSymbol(Canvas& cv, int colour) {
    // `colour` indexes the list without a check, so it must be 0..5. The tone is the ball's colour
    // moved 62 percent towards white.
    const C4 tone = Lighten(COLORS[colour], 0.62f);
    const float shadow = 0.28f;
    const float s = 0.36f;
    switch (colour) {
        case 0:  // circle (a ring, so it never reads as a plain highlight)
            // The ring's middle lies at 0.27 and it reaches 0.072 to each side, so it spans 0.198
            // to 0.342, which is the box's s * 0.95.
            PaintEmblem(
                cv, [s](Vec2 p) { return std::fabs(glm::length(p) - s * 0.75f) - s * 0.2f; }, tone,
                Around(Vec2(0.0f), s * 0.95f), shadow);
            return;
        case 1: {  // triangle
            // Pointing up, the triangle reaches 0.396 above its centre but only 0.198 below it, so
            // it is lowered a little to sit nearer the ball's middle.
            const Polygon v = RegularPolygon(3, s * 1.1f, PI / 2.0f, Vec2(0.0f, -0.03f));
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
            // The inner radius is a little under half the outer one, and the 0.015 taken off the
            // distance rounds the tips.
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
                    // The smaller of two distances describes both shapes together, here an upright
                    // and a lying bar. The other painters join shapes in the same way.
                    return std::min(SdRoundBox(p, Vec2(0.0f), Vec2(s * 0.85f, s * 0.26f), 0.05f),
                                    SdRoundBox(p, Vec2(0.0f), Vec2(s * 0.26f, s * 0.85f), 0.05f));
                },
                tone, Around(Vec2(0.0f), s * 0.85f), shadow);
            return;
    }
}

// Puts the symbol over the shared lit body; the colour must be 0..5, as neither step clamps it.
ArtImage ColourBall(int colour) {
    Canvas cv = BallBody(COLORS[colour]);
    PaintColourSymbol(cv, colour);
    return cv.Export(art::BallSprite(colour), BALL_PPU);
}

ArtImage Pusher() {
    Canvas cv(BALL_PX, BALL_PX);
    const C4 shell = Rgb(0.36f, 0.24f, 0.48f);
    // A round beetle facing +x: shaded shell, a split between the wing cases, a head with eyes.
    cv.Shape([](Vec2 p) { return glm::length(p * Vec2(1.0f, 1.12f)) - 0.9f; },
             Rgb(0.12f, 0.08f, 0.16f), Around(Vec2(0.0f), Vec2(0.9f, 0.9f / 1.12f)));
    PaintSphere(cv, 0.84f, [&](Vec2 q) {
        // Light and dark bands across the shell, strongest at the rear: the last factor is 0 from
        // x = 0.3 forwards and reaches 1 at x = -0.6.
        float stripe = 0.5f + 0.5f * std::cos(q.y * 9.0f);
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
    // Each pass paints one eye and one antenna, mirrored across the x axis. Within an eye the
    // order matters: white, then pupil, then glint on top.
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye(0.52f, 0.26f * side);
        cv.Shape([&](Vec2 p) { return SdCircle(p, eye, 0.17f); }, Rgb(1, 1, 1), Around(eye, 0.17f));
        // The offsets do not depend on `side`, so both eyes look forwards and catch the light from
        // the same direction.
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
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    // The image is larger than a ball's but has the same pixels per unit, so ball measures are
    // scaled by 128/160 = 0.8 to line up with the shell. The feet, at 1.1 on the ball's scale, end
    // at 0.88 here and so fit into the image.
    const float k = static_cast<float>(BALL_PX) / static_cast<float>(PX);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // Three legs on each side, at -0.45, 0 and 0.45 along the body in ball measures.
            const float x = (-0.45f + 0.45f * static_cast<float>(i)) * k;
            const Vec2 hip(x, 0.55f * k * side), knee(x + 0.12f * k, 0.92f * k * side),
                foot(x + 0.02f * k, 1.1f * k * side);
            cv.Shape(
                [&](Vec2 p) {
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
        // Maps the angle from -PI..PI to 0..1, starting at the left.
        float a = std::atan2(q.y, q.x) / (2.0f * PI) + 0.5f;
        // At an angle of exactly PI, a is 1 and the product 6; the remainder brings that back to
        // 0, inside the list of six.
        int seg = static_cast<int>(a * 6.0f) % 6;
        return COLORS[seg];
    });
    const Polygon star = StarPolygon(5, 0.42f, 0.19f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1, 1, 1), star.bounds());
    return cv.Export(art::BallSprite("MultiColor"), BALL_PPU);
}

void PaintBombBody(Canvas& cv, float r) {
    const Vec2 cap(0.38f, 0.56f), capHalf(0.13f, 0.1f);
    // The cap and the fuse are painted before the body, so the sphere hides their lower ends.
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, cap, capHalf, 0.03f); }, Rgb(0.55f, 0.56f, 0.6f),
             Around(cap, capHalf));
    // The fuse: a short arc towards the upper right.
    const Vec2 bend(0.75f, 0.5f);
    cv.Shape(
        [&](Vec2 p) {
            // Only the part of the circle above y = 0.6 and left of x = 0.78 is kept. A distance
            // of 1 elsewhere counts as far outside, so nothing is painted there.
            float ring = std::fabs(glm::length(p - bend) - 0.33f) - 0.035f;
            return (p.y > 0.6f && p.x < 0.78f) ? ring : 1.0f;
        },
        Rgb(0.5f, 0.36f, 0.2f), Around(bend, 0.33f + 0.035f));
    PaintSphere(cv, r, Rgb(0.2f, 0.22f, 0.28f), 1.1f);
    const Polygon spark = StarPolygon(6, 0.2f, 0.08f, Vec2(0.74f, 0.84f));
    // The glow fades out without ever reaching zero, so it covers everything.
    cv.Paint([&](Vec2 p) {
        // At its centre the glow has alpha 0.8, and it falls to about a third of that at a
        // distance of 0.14.
        float g = std::exp(-glm::dot(p - Vec2(0.74f, 0.84f), p - Vec2(0.74f, 0.84f)) / 0.02f);
        return Rgb(1.0f, 0.7f, 0.2f, g * 0.8f);
    });
    cv.Shape([&](Vec2 p) { return SdPolygon(p, spark); }, Rgb(1.0f, 0.95f, 0.55f), spark.bounds());
}

ArtImage Bomb() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintBombBody(cv, 0.8f);
    // A bright band so it differs from the black ball at a glance.
    cv.Shape(
        [](Vec2 p) {
            // The larger of two distances keeps only what lies in both shapes, here a level strip
            // and a disc. The disc's 0.77 is just under the body's 0.8, so a dark edge stays at
            // both ends of the band.
            float d = std::fabs(p.y + 0.05f) - 0.09f;
            float inside = glm::length(p) - 0.77f;
            return std::max(d, inside);
        },
        Rgb(0.95f, 0.3f, 0.2f), Around(Vec2(0.0f, -0.05f), Vec2(0.77f, 0.09f)));
    return cv.Export(art::BallSprite("Bomb"), BALL_PPU);
}

ArtImage BombTime() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintBombBody(cv, 0.8f);
    const Vec2 face(0.0f, -0.02f);
    // The red disc is larger than the pale one painted next, which leaves a red ring 0.08 wide.
    cv.Shape([&](Vec2 p) { return SdCircle(p, face, 0.5f); }, Rgb(0.92f, 0.22f, 0.2f),
             Around(face, 0.5f));
    cv.Shape([&](Vec2 p) { return SdCircle(p, face, 0.42f); }, Rgb(0.98f, 0.97f, 0.92f),
             Around(face, 0.42f));
    for (int i = 0; i < 12; ++i) {
        // Twelve marks, 30 degrees apart, running from 0.33 to 0.39 and so staying inside the pale
        // face of radius 0.42.
        float a = 2.0f * PI * static_cast<float>(i) / 12.0f;
        Vec2 dir(std::cos(a), std::sin(a));
        const Vec2 from = face + dir * 0.33f, to = face + dir * 0.39f;
        cv.Shape([&](Vec2 p) { return SdSegment(p, from, to, 0.012f); }, Rgb(0.3f, 0.3f, 0.35f),
                 SegmentBox(from, to, 0.012f));
    }
    // These are end points in the image, not offsets from `face`; both hands start at the face's
    // centre.
    for (Vec2 hand : {Vec2(0.0f, 0.28f), Vec2(0.2f, -0.1f)})
        cv.Shape([&](Vec2 p) { return SdSegment(p, face, hand, 0.03f); }, Rgb(0.15f, 0.15f, 0.2f),
                 SegmentBox(face, hand, 0.03f));
    return cv.Export(art::BallSprite("BombTime"), BALL_PPU);
}

ArtImage WillExplode() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        float r = glm::length(q);
        // Yellow in the middle turning to red at nine tenths of the radius.
        return Mix(Rgb(1.0f, 0.9f, 0.3f), Rgb(0.85f, 0.15f, 0.05f), SmoothStep(0.0f, 0.9f, r));
    });
    // Glowing cracks radiating from the centre.
    for (int i = 0; i < 7; ++i) {
        // Seven cracks evenly around the ball. Each runs through a middle point turned by a
        // further 0.25 radians, which gives it a bend.
        float a = 2.0f * PI * static_cast<float>(i) / 7.0f + 0.3f;
        Vec2 mid = Vec2(std::cos(a + 0.25f), std::sin(a + 0.25f)) * 0.45f;
        Vec2 end = Vec2(std::cos(a), std::sin(a)) * 0.8f;
        auto crack = [=](Vec2 p) {
            return std::min(SdSegment(p, Vec2(0.0f), mid, 0.025f), SdSegment(p, mid, end, 0.018f));
        };
        cv.Shape(crack, Rgb(0.35f, 0.05f, 0.0f, 0.9f),
                 Union(SegmentBox(Vec2(0.0f), mid, 0.025f), SegmentBox(mid, end, 0.018f)));
    }
    auto mark = [](Vec2 p) {
        // An exclamation mark: a rounded bar with a dot below it.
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
    cv.Paint([](Vec2 p) {
        float r2 = glm::dot(p, p);
        float glow = std::exp(-r2 / 0.18f);
        float core = std::exp(-r2 / 0.025f);
        // In the middle the two parts add up to 1.75, hence the clamp. No box is given, since the
        // glow does not reach zero inside the image.
        return Rgb(0.8f + 0.2f * core, 0.95f, 1.0f, Clamp01(glow * 0.75f + core));
    });
    // The inner radius is far smaller than the outer one, which makes four thin rays.
    const Polygon sparkle = StarPolygon(4, 0.5f, 0.08f);
    cv.Shape([&](Vec2 p) { return SdPolygon(p, sparkle); }, Rgb(1, 1, 1, 0.9f), sparkle.bounds());
    return cv.Export(art::BallSprite("Trace"), BALL_PPU);
}

ArtImage ColorChanger() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        float a = std::atan2(q.y, q.x) / (2.0f * PI);
        // Adding the distance to the angle twists the rainbow into a spiral. Negative angles are
        // fine, because Hsv wraps the hue.
        return Hsv(a + glm::length(q) * 0.7f, 0.72f, 1.0f);
    });
    // Two curved arrows around the centre: "changes colour".
    for (float side : {0.0f, PI}) {
        cv.Shape(
            [&](Vec2 p) {
                float a = std::atan2(p.y, p.x) - side;
                // fmod keeps the sign of its first argument, so two full turns are added first: a
                // is at least -2 PI here, and the sum stays positive.
                a = std::fmod(a + 4.0f * PI, 2.0f * PI);
                float ring = std::fabs(glm::length(p) - 0.38f) - 0.06f;
                // Each arc runs from 0.25 to 2.4 radians, about 123 degrees; the gap up to the
                // other arc leaves room for the arrow head.
                return (a > 0.25f && a < 2.4f) ? ring : 1.0f;
            },
            Rgb(1, 1, 1, 0.95f), Around(Vec2(0.0f), 0.38f + 0.06f));
        Vec2 tip = Vec2(std::cos(side + 2.4f), std::sin(side + 2.4f)) * 0.38f;
        // The direction in which the arc's angle grows, so the head at the arc's end points
        // onwards, anticlockwise.
        Vec2 tangent = Vec2(-std::sin(side + 2.4f), std::cos(side + 2.4f));
        Vec2 normal = glm::normalize(tip);
        const Polygon head = {tip + tangent * 0.17f, tip + normal * 0.15f, tip - normal * 0.15f};
        cv.Shape([&](Vec2 p) { return SdPolygon(p, head); }, Rgb(1, 1, 1, 0.95f), head.bounds());
    }
    return cv.Export(art::BallSprite("Color"), BALL_PPU);
}

// A colour-changing ball while it shows one colour: that colour's ball with the two arrows.
ArtImage ColorChangerOf(int colour) {
    Canvas cv = BallBody(COLORS[colour]);
    PaintColourSymbol(cv, colour);
    // The same pair of arrows as on ColorChanger, but at radius 0.7, outside the colour's symbol,
    // so that both can be read.
    for (float side : {0.0f, PI}) {
        cv.Shape(
            [&](Vec2 p) {
                float a = std::fmod(std::atan2(p.y, p.x) - side + 4.0f * PI, 2.0f * PI);
                float ring = std::fabs(glm::length(p) - 0.7f) - 0.05f;
                return (a > 0.3f && a < 2.5f) ? ring : 1.0f;
            },
            Rgb(1, 1, 1, 0.9f), Around(Vec2(0.0f), 0.7f + 0.05f));
        Vec2 tip = Vec2(std::cos(side + 2.5f), std::sin(side + 2.5f)) * 0.7f;
        Vec2 tangent = Vec2(-std::sin(side + 2.5f), std::cos(side + 2.5f));
        Vec2 normal = glm::normalize(tip);
        const Polygon head = {tip + tangent * 0.16f, tip + normal * 0.13f, tip - normal * 0.13f};
        cv.Shape([&](Vec2 p) { return SdPolygon(p, head); }, Rgb(1, 1, 1, 0.9f), head.bounds());
    }
    return cv.Export(art::ColorChangerSprite(colour), BALL_PPU);
}

ArtImage Hidden() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        // The factor sets the size of the mottling, about five noise cells for each radius.
        float n = ValueNoise(q * 5.0f + Vec2(10.0f), 3);
        return Mix(Rgb(0.55f, 0.58f, 0.64f), Rgb(0.68f, 0.7f, 0.76f), n);
    });
    const Vec2 c(0.0f, 0.14f), stemTop(0.06f, -0.03f), stemFoot(0.0f, -0.14f), dotAt(0.0f, -0.33f);
    auto question = [&](Vec2 p) {
        float a = std::atan2(p.y - c.y, p.x - c.x);
        float ring = std::fabs(glm::length(p - c) - 0.18f) - 0.07f;
        // The hook leaves out the angles from -2.8 to -1.2, at its lower left. It ends at -1.2,
        // near (0.065, -0.028), which is where the stem's top at (0.06, -0.03) takes over.
        float arc = (a > -1.2f || a < -2.8f) ? ring : 1.0f;
        float stem = SdSegment(p, stemTop, stemFoot, 0.07f);
        float dot = SdCircle(p, dotAt, 0.08f);
        return std::min(std::min(arc, stem), dot);
    };
    // With a shadow strength of 0 the drop layer has alpha 0 and paints nothing.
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
            // Purple begins at 0.7 of the radius and is strongest at the edge, which keeps the
            // dark ball's outline visible.
            float rim = SmoothStep(0.7f, 1.0f, glm::length(q));
            return Mix(Rgb(0.07f, 0.06f, 0.09f), Rgb(0.45f, 0.2f, 0.65f), rim * 0.8f);
        },
        1.3f);
    cv.Shape([](Vec2 p) { return std::fabs(glm::length(p) - 0.5f) - 0.03f; },
             Rgb(0.6f, 0.35f, 0.9f, 0.7f), Around(Vec2(0.0f), 0.5f + 0.03f));
    return cv.Export(art::BallSprite("Black"), BALL_PPU);
}

ArtImage Fire() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(cv, BALL_BODY, [](Vec2 q) {
        return Mix(Rgb(1.0f, 0.55f, 0.1f), Rgb(0.8f, 0.1f, 0.05f), SmoothStep(0.6f, -0.8f, q.y));
    });
    const Polygon tip = {Vec2(-0.3f, -0.05f), Vec2(0.0f, 0.62f), Vec2(0.3f, -0.05f)};
    auto flame = [&](Vec2 p, float s, Vec2 c) {
        // The flame is described at scale 1 and sampled in its own coordinates. Multiplying the
        // result by s turns it back into image distance, so the edge stays one pixel soft at each
        // size.
        Vec2 q = (p - c) / s;
        float body = SdCircle(q, Vec2(0.0f, -0.15f), 0.32f);
        return std::min(body, SdPolygon(q, tip) - 0.03f) * s;
    };
    // The flame's box at scale 1, around its centre.
    const Box unit = Union(Around(Vec2(0.0f, -0.15f), 0.32f), Grow(tip.bounds(), 0.03f));
    // Scales and moves the unit box just as `flame` does with the shape; the two have to change
    // together.
    auto flameBox = [&](float s, Vec2 c) { return Box{c + unit.lo * s, c + unit.hi * s}; };
    cv.Shape([&](Vec2 p) { return flame(p, 1.0f, Vec2(0.0f, -0.03f)); }, Rgb(1.0f, 0.85f, 0.2f),
             flameBox(1.0f, Vec2(0.0f, -0.03f)));
    cv.Shape([&](Vec2 p) { return flame(p, 0.55f, Vec2(0.0f, -0.1f)); }, Rgb(1.0f, 0.98f, 0.8f),
             flameBox(0.55f, Vec2(0.0f, -0.1f)));
    return cv.Export(art::BallSprite("Fire"), BALL_PPU);
}

ArtImage Ultimate() {
    Canvas cv(BALL_PX, BALL_PX);
    PaintSphere(
        cv, BALL_BODY,
        [](Vec2 q) {
            float a = std::atan2(q.y, q.x);
            // Eight rays; a whole number of them makes the pattern meet without a seam where the
            // angle jumps from PI to -PI.
            float rays = 0.5f + 0.5f * std::cos(a * 8.0f);
            return Mix(Rgb(0.95f, 0.68f, 0.1f), Rgb(1.0f, 0.9f, 0.45f), rays * 0.6f);
        },
        1.2f);
    const Polygon star = StarPolygon(5, 0.5f, 0.22f);
    PaintEmblem(
        cv, [&](Vec2 p) { return SdPolygon(p, star); }, Rgb(1.0f, 1.0f, 0.95f), star.bounds());
    cv.Shape([](Vec2 p) { return std::fabs(glm::length(p) - 0.86f) - 0.03f; },
             Rgb(1.0f, 0.95f, 0.7f, 0.8f), Around(Vec2(0.0f), 0.86f + 0.03f));
    return cv.Export(art::BallSprite("Ultimate"), BALL_PPU);
}

ArtImage Ghost() {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    auto body = [](Vec2 p) {
        float head = SdCircle(p, Vec2(0.0f, 0.12f), 0.62f);
        float skirt = SdRoundBox(p, Vec2(0.0f, -0.25f), Vec2(0.62f, 0.38f), 0.0f);
        // The skirt is cut off above y = 0.12, the height of the head's centre, so its square
        // upper corners do not show beside the round head.
        float shape = std::min(head, std::max(skirt, p.y - 0.12f));
        // Wavy hem: three scallops cut from the bottom.
        float hem = p.y + 0.62f - 0.1f * std::cos(p.x * PI / 0.41f);
        // Keeps what lies above the wavy line. At x = 0 the body ends at y = -0.52; near x = 0.41
        // the line dips to -0.72, and there the skirt's own lower edge at -0.63 applies.
        return std::max(shape, -hem);
    };
    cv.Paint([&](Vec2 p) {
        float d = body(p);
        // Distances inside count as 0, so the glow is even under the body and fades only outside
        // it.
        float glow = std::exp(-std::max(d, 0.0f) / 0.06f) * 0.35f;
        return Rgb(0.75f, 0.85f, 1.0f, glow);
    });
    const Box bodyBox =
        Union(Around(Vec2(0.0f, 0.12f), 0.62f), Around(Vec2(0.0f, -0.25f), Vec2(0.62f, 0.38f)));
    cv.Paint(
        [&](Vec2 p) {
            float d = body(p);
            float shade = 0.85f + 0.15f * p.y;
            // The body is lighter towards the top and slightly see-through, so the glow and
            // whatever is behind show through.
            return Rgb(0.9f * shade, 0.94f * shade, 1.0f * shade, 0.82f * Fill(d, px));
        },
        Grow(bodyBox, 2.0f * px));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye(0.22f * side, 0.18f);
        // Dividing y by 1.5 stretches the circle into an upright oval, 0.1 wide and 0.15 high from
        // its centre.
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
    // The six corners follow the outline in order; as listed they must not cross, or the inside
    // test would change.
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
    cv.Paint(
        [](Vec2 p) {
            // Bright along y = 0 and fading to both ends. It is exactly 0 from |x| = 0.9 on, which
            // is why the box can limit x, but not y, where the fall-off has no end.
            float beam = std::exp(-p.y * p.y / 0.004f) * SmoothStep(0.9f, 0.5f, std::fabs(p.x));
            return Rgb(1.0f, 0.25f, 0.3f, beam * 0.9f);
        },
        Box{Vec2(-0.9f, -FAR), Vec2(0.9f, FAR)});
    // A dark socket, slightly wider than the lens painted next, leaves a ring of 0.06 around it.
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.0f), 0.26f); }, Rgb(0.25f, 0.05f, 0.08f),
             Around(Vec2(0.0f), 0.26f));
    PaintSphere(cv, 0.2f, Rgb(1.0f, 0.2f, 0.25f), 1.5f);
    return cv.Export(art::BallSprite("Laser"), BALL_PPU);
}

ArtImage Arrow() {
    Canvas cv = BallBody(Rgb(0.1f, 0.68f, 0.66f));
    // Lists the outline from the tail's upper corner, clockwise; the tip points to +x.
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
        // Two waves of five and nine bumps around the edge. Whole numbers close the outline where
        // the angle jumps, and the radius stays within 0.80 and 0.92, as the box below assumes.
        float r = 0.86f + 0.035f * std::sin(5.0f * a + 0.7f) + 0.025f * std::sin(9.0f * a + 2.1f);
        return glm::length(p) - r;
    };
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.6f, 0.66f));
    cv.Paint(
        [&](Vec2 p) {
            float d = outline(p);
            float cover = Fill(d, px);
            // Leaving early also saves the surface work, as the normal alone takes eight noise
            // samples.
            if (cover <= 0) return C4{0, 0, 0, 0};
            // Normal from a bumpy height field: noise on a dome.
            auto height = [&](Vec2 q) {
                float dome = std::sqrt(std::max(0.0f, 0.81f - glm::dot(q, q)));
                return dome + 0.06f * ValueNoise(q * 7.0f, 11) + 0.03f * ValueNoise(q * 17.0f, 12);
            };
            const float e = 0.01f;
            // The slope is taken from the heights a small step to either side; with 2e as the
            // third part the vector is at right angles to the surface.
            Vec3 n =
                glm::normalize(Vec3(height(p - Vec2(e, 0)) - height(p + Vec2(e, 0)),
                                    height(p - Vec2(0, e)) - height(p + Vec2(0, e)), 2.0f * e));
            float diffuse = std::max(0.0f, glm::dot(n, light));
            float tone = 0.5f + 0.15f * ValueNoise(p * 4.0f, 13);
            C4 c = Shade(Rgb(tone, tone * 0.97f, tone * 0.93f), 0.45f + 0.75f * diffuse);
            c = Shade(c, 0.7f + 0.3f * SmoothStep(-0.2f, -0.02f, -d));
            return Alpha(c, cover);
        },
        Around(Vec2(0.0f), 0.86f + 0.035f + 0.025f + 2.0f * px));
    // Three cracks meet at `fork`, each thinner than the one before.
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

// --- overlays and the play field ----------------------------------------------------------------

ArtImage Ice(int layers) {
    constexpr int PX = 144;  // a little larger than the ball it covers
    Canvas cv(PX, PX);
    const float px = cv.pixel();
    // On the larger canvas the ball's radius is 0.92 * 128 / 144, about 0.818; the ice is 10
    // percent wider, about 0.9.
    const float r = BALL_BODY * BALL_PX / PX * 1.1f;
    // More layers are less see-through: 0.32, 0.46 and 0.60 for one, two and three.
    const float alpha = 0.32f + 0.14f * static_cast<float>(layers - 1);
    cv.Paint(
        [&](Vec2 p) {
            float d = glm::length(p) - r;
            float cover = Fill(d, px);
            if (cover <= 0) return C4{0, 0, 0, 0};
            float a = std::atan2(p.y, p.x);
            // Flat facets: brightness steps by angle sector.
            float facet = std::floor((a + PI) / (PI / 3.0f));
            // Turns the sector's number into an uneven sequence, so neighbours differ: sectors 0
            // to 3 get 0.82, 0.922, 0.844 and 0.946.
            float bright = 0.82f + 0.06f * std::fmod(facet * 1.7f, 3.0f);
            float rim = SmoothStep(r - 0.18f, r, glm::length(p));
            C4 c = Mix(Shade(Rgb(0.78f, 0.93f, 1.0f), bright), Rgb(0.95f, 0.99f, 1.0f), rim * 0.7f);
            return Alpha(c, cover * (alpha + rim * 0.35f));
        },
        Around(Vec2(0.0f), r + 2.0f * px));
    // Cracks and frost grow with every layer.
    for (int i = 0; i < layers * 2 + 1; ++i) {
        // About 137.5 degrees from one crack to the next, so they spread around without lining up.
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
        return Rgb(1, 1, 1, 0.7f * std::exp(-glm::dot(hl, hl) / 0.02f));
    });
    cv.Shape(
        [&](Vec2 p) {
            // The outline grows thicker with each layer, and the box below grows by the same
            // amount.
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
        // Strongest up to 0.35, then fading to nothing at 1, where the circle touches the image's
        // sides, so no cut shows there.
        return Rgb(0.05f, 0.03f, 0.08f, 0.5f * (1.0f - SmoothStep(0.35f, 1.0f, r)));
    });
    return cv.Export(std::string(art::SHADOW), BALL_PPU);
}

ArtImage Track() {
    // Cross-section, across the image's height: outline, raised rails, a recessed groove.
    constexpr int W = 8, H = 64;
    Canvas cv(W, H);
    // Units follow the width, so this 8 by 64 image runs from -8 to 8 in height, and `half` is 8.
    const float half = cv.halfHeight();
    cv.Paint([&](Vec2 p) {
        float t = std::fabs(p.y) / half;  // 0 in the middle, 1 at the edges
        // t is a fraction of the half height; multiplying by `half` gives image units again, as
        // Fill needs.
        float edge = Fill((t - 0.985f) * half, cv.pixel());
        C4 outline = Rgb(0.22f, 0.15f, 0.12f);
        C4 rail =
            Mix(Rgb(0.96f, 0.86f, 0.66f), Rgb(0.78f, 0.62f, 0.42f), SmoothStep(0.74f, 0.9f, t));
        C4 groove =
            Mix(Rgb(0.46f, 0.34f, 0.27f), Rgb(0.3f, 0.21f, 0.17f), SmoothStep(0.2f, 0.7f, t));
        // Only p.y enters the colour, so the picture is the same along its length and can be
        // stretched or repeated that way without a seam.
        C4 c = t > 0.9f ? outline : (t > 0.72f ? rail : groove);
        // Soften the steps between bands.
        if (t > 0.7f && t < 0.74f) c = Mix(groove, rail, (t - 0.7f) / 0.04f);
        // Replaces the hard choice above within a narrow range around each step, starting and
        // ending at the neighbouring bands' colours.
        if (t > 0.88f && t < 0.9f) c = Mix(rail, outline, (t - 0.88f) / 0.02f);
        return Alpha(c, edge * 0.97f);
    });
    // The full height of 64 pixels stands for 0.7 units.
    return cv.Export(std::string(art::TRACK), 64.0f / 0.7f);
}

ArtImage Hole() {
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    const float px = cv.pixel();
    cv.Paint([&](Vec2 p) {
        float r = glm::length(p);
        float cover = Fill(r - 0.96f, px);
        if (cover <= 0) return C4{0, 0, 0, 0};
        // A stone rim around a dark swirl.
        if (r > 0.72f) {
            float a = std::atan2(p.y, p.x);
            // Ten light and dark stretches around the rim suggest separate stones.
            float blocks = 0.5f + 0.5f * std::cos(a * 10.0f);
            // p.y - p.x is largest at the upper left, so the rim is lit from the same side as the
            // balls.
            float lit = 0.65f + 0.35f * (p.y - p.x) / std::max(r, 0.01f) * 0.5f + 0.1f * blocks;
            C4 c = Shade(Rgb(0.7f, 0.62f, 0.52f), lit);
            // Darkens the rim at both its edges, towards the outside and towards the pit.
            c = Shade(c, 0.75f + 0.25f * SmoothStep(0.98f, 0.8f, r) * SmoothStep(0.72f, 0.78f, r));
            return Alpha(c, cover);
        }
        // Turning the angle further with the distance bends the three arms into a spiral; a whole
        // number of arms avoids a seam.
        float a = std::atan2(p.y, p.x) + r * 6.0f;
        float swirl = 0.5f + 0.5f * std::cos(a * 3.0f);
        // 0 at the centre and 1 at the rim, so the middle stays nearly black whatever the swirl.
        float depth = SmoothStep(0.0f, 0.72f, r);
        C4 c = Mix(Rgb(0.02f, 0.02f, 0.05f), Rgb(0.2f, 0.12f, 0.3f), depth * (0.5f + 0.5f * swirl));
        return Alpha(c, cover);
    });
    return cv.Export(std::string(art::HOLE), PX / 0.95f);
}

constexpr float CANNON_PPU = 150.0f;

ArtImage CannonBase() {
    constexpr int PX = 192;
    Canvas cv(PX, PX);
    // Painted from the bottom up: shadow, outer ring, top plate, bolts and the knob in the middle.
    // Each later part covers the one below.
    cv.Shape([](Vec2 p) { return SdCircle(p, Vec2(0.02f, -0.05f), 0.95f); }, Rgb(0, 0, 0, 0.3f),
             Around(Vec2(0.02f, -0.05f), 0.95f));
    PaintSphere(cv, 0.92f, Rgb(0.32f, 0.36f, 0.46f), 0.6f);
    PaintSphere(
        cv, 0.74f,
        [](Vec2 q) {
            float ring = 0.5f + 0.5f * std::cos(glm::length(q) * 18.0f);
            return Mix(Rgb(0.62f, 0.68f, 0.8f), Rgb(0.72f, 0.78f, 0.9f), ring * 0.4f);
        },
        0.7f);
    for (int i = 0; i < 8; ++i) {
        // Eight bolts, turned by half a step, at radius 0.83: midway on the ring left between the
        // plate's 0.74 and the base's 0.92.
        float a = 2.0f * PI * static_cast<float>(i) / 8.0f + PI / 8.0f;
        Vec2 c = Vec2(std::cos(a), std::sin(a)) * 0.83f;
        cv.Shape([&](Vec2 p) { return SdCircle(p, c, 0.045f); }, Rgb(0.85f, 0.88f, 0.95f),
                 Around(c, 0.045f));
    }
    PaintSphere(cv, 0.3f, Rgb(1.0f, 0.75f, 0.2f), 1.0f);
    return cv.Export(std::string(art::CANNON_BASE), CANNON_PPU);
}

ArtImage CannonBarrel() {
    constexpr int W = 96, H = 176;
    Canvas cv(W, H);
    const float px = cv.pixel();
    // The image is taller than wide, so its half height is 176/96, about 1.833; `top` is about
    // 1.773 and `bottom` about -1.533.
    const float top = cv.halfHeight() - 0.06f;
    const float bottom = -cv.halfHeight() + 0.3f;
    const float halfW = 0.62f;
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.2f, 0.84f));
    const Vec2 bodyAt(0.0f, (top + bottom) / 2.0f), bodyHalf(halfW, (top - bottom) / 2.0f);
    const Vec2 muzzleAt(0.0f, top - 0.16f), muzzleHalf(halfW + 0.2f, 0.16f);
    auto tube = [&](Vec2 p) {
        float body = SdRoundBox(p, bodyAt, bodyHalf, 0.18f);
        // The muzzle shares the tube's upper end and is 0.2 wider on each side.
        float muzzle = SdRoundBox(p, muzzleAt, muzzleHalf, 0.1f);
        return std::min(body, muzzle);
    };
    const Box tubeBox = Union(Around(bodyAt, bodyHalf), Around(muzzleAt, muzzleHalf));
    cv.Paint(
        [&](Vec2 p) {
            float cover = Fill(tube(p), px);
            if (cover <= 0) return C4{0, 0, 0, 0};
            // Position across the tube, -1 to 1 at the muzzle's sides. The clamp keeps the root in
            // the next line from going negative on the soft edge.
            float w = std::clamp(p.x / (halfW + 0.2f), -1.0f, 1.0f);
            // The normal of an upright cylinder: it turns from left to right and does not change
            // along the length.
            Vec3 n(w, 0.0f, std::sqrt(1.0f - w * w));
            float diffuse = std::max(0.0f, glm::dot(n, light));
            C4 c = Shade(Rgb(0.38f, 0.44f, 0.58f), 0.45f + 0.75f * diffuse);
            float highlight = std::exp(-(w + 0.35f) * (w + 0.35f) / 0.02f) * 0.5f;
            c = Mix(c, Rgb(1, 1, 1), highlight);
            // Coloured bands.
            float y = p.y;
            // Two bands, each 0.14 high. They are shaded by the same light as the tube, so they
            // look wrapped around it.
            if (std::fabs(y - (top - 0.55f)) < 0.07f || std::fabs(y - (bottom + 0.35f)) < 0.07f)
                c = Mix(c, Shade(Rgb(1.0f, 0.72f, 0.2f), 0.5f + 0.7f * diffuse), 0.9f);
            return Alpha(c, cover);
        },
        Grow(tubeBox, 2.0f * px));
    // The bore.
    const Vec2 boreAt(0.0f, top - 0.05f), boreHalf(halfW - 0.12f, 0.05f);
    cv.Shape([&](Vec2 p) { return SdRoundBox(p, boreAt, boreHalf, 0.05f); },
             Rgb(0.08f, 0.08f, 0.12f, 0.9f), Around(boreAt, boreHalf));
    // Pivot: where the barrel sits on the base, near its lower end.
    const float pivotY = 1.0f - (bottom + 0.3f + cv.halfHeight()) / (2.0f * cv.halfHeight());
    // The pivot lies 0.3 above `bottom`, which is 0.6 / 3.667, about 0.164 of the height from the
    // lower edge; taken from 1, that gives about 0.836.
    return cv.Export(std::string(art::CANNON_BARREL), CANNON_PPU, 0.5f, pivotY);
}

// --- effects ------------------------------------------------------------------------------------

// A bubble ring a little larger than a ball; white, tinted with the shield's colour.
ArtImage Shield() {
    constexpr int PX = 160;
    Canvas cv(PX, PX);
    // On this canvas a ball's radius is 0.736; a quarter more makes the bubble 0.92.
    const float r = BALL_BODY * BALL_PX / PX * 1.25f;
    cv.Paint([&](Vec2 p) {
        float d = glm::length(p);
        float rim = std::exp(-(d - r) * (d - r) / 0.004f);
        // A thin film inside, from 0.18 in the middle to 0.38 at the rim, and nothing outside.
        float inner = d < r ? 0.18f + 0.2f * SmoothStep(r * 0.5f, r, d) : 0.0f;
        Vec2 hl = p - Vec2(-0.35f, 0.4f) * r;
        float shine = 0.8f * std::exp(-glm::dot(hl, hl) / 0.01f);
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
    // The 64 pixels stand for 0.3 units, so the coin is smaller than a ball.
    return cv.Export(std::string(art::TOKEN), 64.0f / 0.3f);
}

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
            // The sixth power narrows the broad cosine waves into thin streaks, one for each of
            // `rays`.
            float ray = std::pow(0.5f + 0.5f * std::cos(a * static_cast<float>(rays)), 6.0f);
            streak = ray * (1.0f - SmoothStep(0.2f, 0.95f, d)) * 0.8f;
        }
        float core = std::exp(-d * d / 0.03f);
        C4 c = Mix(colour, Rgb(1, 1, 1), core * 0.8f);
        return Alpha(c, Clamp01(glow * 0.8f + streak + core));
    });
    for (int i = 0; i < 9; ++i) {
        float a = static_cast<float>(i) * 2.39996f;
        // Sparks lie between 0.55 and 0.85 from the centre. `rays` serves as the seed, so effects
        // with different ray counts scatter them differently.
        float r = 0.55f + 0.3f * Hash(i, 5, rays);
        Vec2 c = Vec2(std::cos(a), std::sin(a)) * r;
        cv.Shape([&](Vec2 p) { return SdCircle(p, c, 0.05f); }, Lighten(colour, 0.5f),
                 Around(c, 0.05f));
    }
    // `size` is the width in units: the bomb's 2.2 gives about 58 pixels per unit. The name may be
    // moved, as nothing reads it afterwards.
    return cv.Export(std::move(name), PX / size);
}

// The picks differ in colour, number of rays and size. An unknown name is not an error: it gets
// the ice look under the name passed in, so a new effect needs a line here to look different.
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

// --- interface ----------------------------------------------------------------------------------

/// A rounded panel in pixel terms: `radius` and `edge` in pixels of a size×size image.
ArtImage RoundedPanel(std::string name, int size, float radius, C4 top, C4 bottom, C4 edge,
                      float edgePx, float bevelPx, int border) {
    Canvas cv(size, size);
    // Turns the sizes given in pixels into image units for the distances below.
    const float px = cv.pixel();
    const float r = radius * px, e = edgePx * px, bevel = bevelPx * px;
    // One pixel short on each side, so the soft edge fits into the image and is not cut off.
    const Vec2 half(1.0f - px, 1.0f - px);
    cv.Paint([&](Vec2 p) {
        float d = SdRoundBox(p, Vec2(0.0f), half, r);
        float cover = Fill(d, px);
        if (cover <= 0) return C4{0, 0, 0, 0};
        float t = (1.0f - p.y) / 2.0f;
        C4 c = Mix(top, bottom, t);
        // A darker lip along the bottom gives buttons depth.
        if (bevel > 0.0f) {
            // This box matches the panel inside its edge, except that its lower side is raised by
            // `bevel`: moving it up by half and shrinking it by half leaves the top where it was.
            float lip = SdRoundBox(p, Vec2(0.0f, bevel / 2.0f),
                                   Vec2(half.x - e, half.y - e - bevel / 2.0f), r - e);
            // Outside that box lies the lip along the bottom, and also the edge band, which the
            // edge colour covers afterwards.
            if (lip > 0.0f) c = Shade(bottom, 0.72f);
        }
        // Gloss on the upper part.
        float gloss = SmoothStep(0.2f, 0.9f, p.y) * 0.22f;
        c = Mix(c, Rgb(1, 1, 1), gloss);
        float ring = Fill(d + e, px);  // 1 inside the edge band, 0 on it
        c = Mix(edge, c, ring);
        return Alpha(c, cover);
    });
    return cv.Export(std::move(name), 100.0f, 0.5f, 0.5f, border);
}

ArtImage StarIcon(bool filled) {
    Canvas cv(BALL_PX, BALL_PX);
    const float px = cv.pixel();
    const Polygon outer = StarPolygon(5, 0.96f, 0.46f, Vec2(0.0f, -0.06f));
    // Adding 0.02 to the distance pulls the outline in by that much, so the star's box holds it
    // with room to spare.
    auto sd = [&](Vec2 p) { return SdPolygon(p, outer) + 0.02f; };
    // Every layer lies within the star (the drop shadow a little off it).
    const Box star = outer.bounds(), edge = Grow(star, 2.0f * px);
    // The star's distance at each pixel, painted in layers `inset` into it.
    const Field dist(cv, sd);
    // A positive inset shrinks the star and a negative one grows it; the stored distances serve
    // each layer without measuring the star again.
    auto layer = [&](C4 colour, float inset) {
        cv.PaintPixels(
            [&](Vec2, std::size_t i) { return Alpha(colour, Fill(dist[i] + inset, px)); }, edge);
    };
    if (filled) {
        const Vec2 drop(0.02f, -0.05f);
        cv.Shape([&](Vec2 p) { return sd(p - drop); }, Rgb(0.3f, 0.15f, 0.0f, 0.35f),
                 Shift(star, drop));
        // The brown star is grown by 0.01 and the golden one painted next shrunk by 0.07, which
        // leaves a border 0.08 wide.
        layer(Rgb(0.72f, 0.38f, 0.05f), -0.01f);
        cv.PaintPixels(
            [&](Vec2 p, std::size_t i) {
                float cover = Fill(dist[i] + 0.07f, px);
                if (cover <= 0.0f) return C4{0, 0, 0, 0};
                C4 c = Mix(Rgb(1.0f, 0.93f, 0.35f), Rgb(1.0f, 0.62f, 0.08f),
                           SmoothStep(0.6f, -0.6f, p.y));
                // Facets: darker on the right of each point.
                float a = std::atan2(p.y + 0.06f, p.x) - PI / 2.0f;
                // Measures the angle from straight up in fifths of a turn and keeps the fraction.
                // The 10 makes the value positive, as fmod would otherwise return negative
                // fractions; below 0.5 lies the side left of a tip.
                float facet = std::fmod(a / (2.0f * PI / 5.0f) + 10.0f, 1.0f);
                c = Shade(c, facet < 0.5f ? 1.0f : 0.88f);
                return Alpha(c, cover);
            },
            edge);
        cv.PaintPixels(
            [&](Vec2 p, std::size_t i) {
                float cover = Fill(dist[i], px);
                if (cover <= 0.0f) return C4{0, 0, 0, 0};
                Vec2 hl = p - Vec2(-0.2f, 0.3f);
                // Multiplied by the coverage so the highlight does not spill over the star's edge.
                return Rgb(1, 1, 1, 0.5f * std::exp(-glm::dot(hl, hl) / 0.04f) * cover);
            },
            edge);
    } else {
        // The empty star is a lighter shape with a darker one inset by 0.08 on top, which leaves a
        // rim.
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
    // The flat top facet; its corners lie on the gem's upper edge and on the line y = 0.12 that
    // divides the crown from the point.
    const Polygon table = {Vec2(-0.32f, 0.5f), Vec2(0.32f, 0.5f), Vec2(0.45f, 0.12f),
                           Vec2(-0.45f, 0.12f)};
    const Vec2 drop(0.03f, -0.05f);
    cv.Shape([&](Vec2 p) { return SdPolygon(p - drop, gem); }, Rgb(0.2f, 0.0f, 0.05f, 0.35f),
             Shift(gem.bounds(), drop));
    const Field dist(cv, [&](Vec2 p) { return SdPolygon(p, gem); });
    cv.PaintPixels(
        [&](Vec2 p, std::size_t i) {
            float cover = Fill(dist[i], px);
            if (cover <= 0) return C4{0, 0, 0, 0};
            C4 base = Rgb(0.9f, 0.1f, 0.25f);
            float k;
            // Chooses a brightness for each facet: above the line the table, the left and the
            // right side, and below it three parts split at x = -0.3 and 0.3.
            if (p.y > 0.12f)
                k = SdPolygon(p, table) < 0 ? 1.25f : (p.x < 0 ? 1.05f : 0.9f);
            else
                k = p.x < -0.3f ? 0.8f : (p.x < 0.3f ? 1.0f : 0.62f);
            C4 c = Shade(base, k);
            // Scaling red by 1.25 would give 1.125 and be clipped, so the bright facets are mixed
            // towards white instead.
            if (k > 1.0f) c = Lighten(base, 0.3f);
            return Alpha(c, cover);
        },
        Grow(gem.bounds(), 2.0f * px));
    cv.PaintPixels(
        [&](Vec2, std::size_t i) {
            // The absolute distance makes a line along the outline, 0.018 to each side of it; the
            // box grows by as much.
            return Alpha(Rgb(0.5f, 0.02f, 0.1f, 0.9f), Fill(std::fabs(dist[i]) - 0.018f, px));
        },
        Grow(gem.bounds(), 0.018f + 2.0f * px));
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
    const float reach = 0.38f + 0.09f;
    cv.Paint(
        [&](Vec2 p) {
            float ring = std::fabs(glm::length(p - arch) - 0.38f) - 0.09f;
            float arc = p.y > arch.y
                            ? ring
                            : std::max(std::fabs(std::fabs(p.x) - 0.38f) - 0.09f, p.y - arch.y);
            float w = Clamp01((p.x + 0.5f) / 1.0f);
            return Alpha(Mix(Rgb(0.85f, 0.87f, 0.9f), Rgb(0.45f, 0.48f, 0.55f), w), Fill(arc, px));
        },
        Grow(Box{Vec2(-reach, -FAR), Vec2(reach, arch.y + reach)}, 2.0f * px));
    const Vec2 bodyAt(0.0f, -0.3f), bodyHalf(0.62f, 0.48f);
    auto body = [&](Vec2 p) { return SdRoundBox(p, bodyAt, bodyHalf, 0.14f); };
    // A brown body 0.02 larger comes first. The golden one is then inset by 0.03, which leaves a
    // border 0.05 wide.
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
    auto keyhole = [&](Vec2 p) {
        // A round hole joined to a slot that widens downwards; the circle overlaps the slot's
        // upper end.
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
        // The small subtraction makes the glow end: it reaches 0 at a distance of about 0.61, well
        // before the image's border.
        return Rgb(1, 1, 1, Clamp01(std::exp(-r2 / 0.12f) * 1.1f - 0.05f));
    });
    return cv.Export(std::string(art::SPARK), 64.0f / 0.5f);
}

ArtImage Disc() {
    Canvas cv(64, 64);
    // The radius of 0.96 leaves a little over one pixel for the soft edge in a 64-pixel image.
    cv.Shape([](Vec2 p) { return glm::length(p) - 0.96f; }, Rgb(1, 1, 1));
    return cv.Export(std::string(art::DISC), 64.0f / 0.5f);
}

ArtImage Bar(bool fill) {
    constexpr int W = 64, H = 32;
    Canvas cv(W, H);
    const float px = cv.pixel();
    const float hh = cv.halfHeight();
    cv.Paint([&](Vec2 p) {
        // The corner radius equals the half height, so the ends are half circles.
        float d = SdRoundBox(p, Vec2(0.0f), Vec2(1.0f - px, hh - px), hh - px);
        float cover = Fill(d, px);
        if (cover <= 0) return C4{0, 0, 0, 0};
        if (!fill) {
            C4 c = Mix(Rgb(0.12f, 0.1f, 0.2f, 0.75f), Rgb(0.25f, 0.2f, 0.35f, 0.75f),
                       SmoothStep(-hh, hh, p.y));
            // Within about two pixels of the edge the mix turns to white, which draws a rim around
            // the bar.
            c = Mix(Rgb(1, 1, 1, 0.85f), c, Fill(d + 2.0f * px, px));
            return Alpha(c, cover);
        }
        C4 c =
            Mix(Rgb(1.0f, 0.55f, 0.15f), Rgb(1.0f, 0.88f, 0.3f), SmoothStep(-hh, hh * 0.5f, p.y));
        // One factor rises and the other falls, so the gloss is a band that peaks at 0.6 of the
        // half height, with 45 percent white.
        c = Mix(c, Rgb(1, 1, 1),
                0.45f * SmoothStep(hh * 0.2f, hh * 0.6f, p.y) * SmoothStep(hh, hh * 0.6f, p.y));
        return Alpha(c, cover);
    });
    // The border of 15 pixels equals the radius of the round ends: half of 32, less the one-pixel
    // margin.
    return cv.Export(std::string(fill ? art::BAR_FILL : art::BAR_BACK), 100.0f, 0.5f, 0.5f, 15);
}

/// A white icon over its soft drop shadow; `bounds` holds the icon's shape `sd`.
template <class F>
ArtImage PaintIcon(std::string_view name, F&& sd, Box bounds) {
    constexpr int PX = 96;
    Canvas cv(PX, PX);
    const Vec2 drop(0.02f, -0.05f);
    // The shadow is the same shape moved by `drop`, so its box is moved along with it.
    cv.Shape([&](Vec2 p) { return sd(p - drop); }, Rgb(0, 0, 0, 0.3f), Shift(bounds, drop));
    cv.Shape(sd, Rgb(1, 1, 1), bounds);
    return cv.Export(std::string(name), 100.0f);
}

// Each branch passes a box built from the same numbers as its shape; change both together. A name
// that matches none of the four gets the speaker.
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
        // With a phase of 0 the first corner lies to the right, so the triangle points that way.
        // Subtracting 0.06 rounds its corners.
        const Polygon v = RegularPolygon(3, 0.6f, 0.0f, Vec2(0.1f, 0.0f));
        return PaintIcon(
            name, [&v](Vec2 p) { return SdPolygon(p, v) - 0.06f; }, Grow(v.bounds(), 0.06f));
    }
    if (name == art::ICON_CLOSE) {
        return PaintIcon(
            name,
            [](Vec2 p) {
                // Two crossing diagonal bars; the box adds their half width to the end points.
                return std::min(SdSegment(p, Vec2(-0.45f, -0.45f), Vec2(0.45f, 0.45f), 0.13f),
                                SdSegment(p, Vec2(-0.45f, 0.45f), Vec2(0.45f, -0.45f), 0.13f));
            },
            Around(Vec2(0.0f), 0.45f + 0.13f));
    }
    if (name == art::ICON_MUSIC) {
        const Vec2 head1(-0.38f, -0.45f), head2(0.38f, -0.3f);
        const Vec2 top1(-0.2f, 0.5f), top2(0.56f, 0.65f);
        // The stems stand 0.18 to the right of the heads' centres, inside the heads' half width of
        // about 0.21, so the parts join.
        const Vec2 foot1(-0.2f, -0.45f), foot2(0.56f, -0.3f);
        const Vec2 headHalf(0.17f * 1.25f, 0.17f);
        return PaintIcon(
            name,
            [&](Vec2 p) {
                // Dividing x by 1.25 makes lying ovals, and `headHalf` gives their box the same
                // stretch.
                float heads = std::min(glm::length((p - head1) / Vec2(1.25f, 1.0f)) - 0.17f,
                                       glm::length((p - head2) / Vec2(1.25f, 1.0f)) - 0.17f);
                float stems =
                    std::min(SdSegment(p, foot1, top1, 0.065f), SdSegment(p, foot2, top2, 0.065f));
                float beam = SdSegment(p, top1, top2, 0.11f);
                return std::min(heads, std::min(stems, beam));
            },
            Union(Union(Around(head1, headHalf), Around(head2, headHalf)),
                  Union(Union(SegmentBox(foot1, top1, 0.065f), SegmentBox(foot2, top2, 0.065f)),
                        SegmentBox(top1, top2, 0.11f))));
    }
    // Sound: a speaker with two waves.
    const Polygon cone = {Vec2(-0.62f, 0.2f), Vec2(-0.32f, 0.2f),  Vec2(0.02f, 0.5f),
                          Vec2(0.02f, -0.5f), Vec2(-0.32f, -0.2f), Vec2(-0.62f, -0.2f)};
    const Vec2 mouth(0.05f, 0.0f);
    return PaintIcon(
        name,
        [&](Vec2 p) {
            float d = SdPolygon(p, cone) - 0.04f;
            const float a = std::atan2(p.y, p.x - 0.05f);
            for (float r : {0.3f, 0.55f}) {
                float ring = std::fabs(glm::length(p - mouth) - r) - 0.06f;
                // Keeps only the part of each ring within 0.8 radians, about 46 degrees, above and
                // below the direction to the right, so the waves open away from the cone.
                d = std::min(d, std::fabs(a) < 0.8f ? ring : 1.0f);
            }
            return d;
        },
        Union(Grow(cone.bounds(), 0.04f), Around(mouth, 0.55f + 0.06f)));
}

struct BackdropLook {
    // `top` and `bottom` are the ends of the vertical gradient, and `blob` is the colour of the
    // soft spots laid over it.
    C4 top, bottom, blob;
    bool stars;
};

// A name without a line here gets the meadow look, so a new backdrop needs an entry to have
// colours of its own.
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

ArtImage Backdrop(std::string_view name) {
    // Small and soft: the renderer stretches it over the screen with linear filtering.
    constexpr int W = 90, H = 160;
    Canvas cv(W, H);
    const BackdropLook look = LookOf(name);
    const float hh = cv.halfHeight();
    std::uint32_t hash = 0;
    // Unsigned arithmetic wraps on overflow. The name alone decides the seed, so a backdrop gets
    // the same spots and stars each time it is painted.
    for (char c : name) hash = hash * 31u + static_cast<std::uint8_t>(c);
    const int seed = static_cast<int>(hash);
    struct Blob {
        Vec2 c;
        float r, a;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 14; ++i) {
        // The second argument of Hash separates the values drawn for one spot: two for its place,
        // one for its radius of 0.08 to 0.38 and one for its strength of 0.05 to 0.15.
        blobs.push_back(
            {Vec2(Hash(i, 1, seed) * 2.0f - 1.0f, (Hash(i, 2, seed) * 2.0f - 1.0f) * hh),
             0.08f + 0.3f * Hash(i, 3, seed), 0.05f + 0.1f * Hash(i, 4, seed)});
    }
    cv.Paint([&](Vec2 p) {
        // 0 at the top and 1 at the bottom.
        float t = (hh - p.y) / (2.0f * hh);
        C4 c = Mix(look.top, look.bottom, SmoothStep(0.0f, 1.0f, t));
        for (const Blob& b : blobs) {
            // Beyond its radius a blob mixes in nothing; a row further off than that (with room
            // for rounding) is passed over without the length.
            const Vec2 v = p - b.c;
            if (std::fabs(v.y) > b.r * 1.001f) continue;
            float d = glm::length(v);
            if (d >= b.r) continue;
            c = Mix(c, look.blob, b.a * (1.0f - SmoothStep(b.r * 0.6f, b.r, d)));
        }
        if (look.stars) {
            // Divides the plane into cells, 36 across the image, each holding at most one star in
            // its middle.
            Vec2 cell = p * 18.0f;
            Vec2 id = glm::floor(cell);
            float h = Hash(static_cast<int>(id.x), static_cast<int>(id.y), seed + 7);
            // About one cell in ten gets a star. Its brightness grows from 0 at h = 0.9 to 0.8 at
            // h = 1, so faint and bright ones mix.
            if (h > 0.9f) {
                Vec2 f = cell - id - Vec2(0.5f);
                c = Mix(c, Rgb(1, 1, 1), (h - 0.9f) * 8.0f * std::exp(-glm::dot(f, f) / 0.02f));
            }
        }
        // Vignette draws the eye to the middle.
        float v = glm::length(p / Vec2(1.0f, hh));
        c = Shade(c, 1.0f - 0.18f * SmoothStep(0.6f, 1.4f, v));
        return c;
    });
    // The divisor is 5.625 units of width, so this is 16 pixels per unit, and the 160 rows make 10
    // units of height.
    return cv.Export("backdrop_" + std::string(name), W / (2.0f * 5.0f * 540.0f / 960.0f));
}

/// Every image by name, in the order AllNames and GenerateArt give them.
struct Painter {
    std::string name;
    // Runs the painter anew on each call; no finished image is kept here.
    std::function<ArtImage()> paint;
};

const std::vector<Painter>& Painters() {
    // Built once, on the first call, and kept for the rest of the run. The initialisation of a
    // local static is protected when several threads arrive together.
    static const std::vector<Painter> painters = [] {
        std::vector<Painter> p;
        // The name given here is the one PaintArt searches for, and it has to equal the one the
        // painter hands to Export, or the image would carry a different name from its entry.
        auto add = [&](std::string name, std::function<ArtImage()> fn) {
            p.push_back({std::move(name), std::move(fn)});
        };
        // The colour is captured by value, because the function runs long after the loop variable
        // is gone.
        for (int c = 0; c < 6; ++c) add(art::BallSprite(c), [c] { return ColourBall(c); });
        add(art::BallSprite("Pusher"), Pusher);
        add(art::BallSprite("MultiColor"), MultiColor);
        add(art::BallSprite("Bomb"), Bomb);
        add(art::BallSprite("WillExplode"), WillExplode);
        add(art::BallSprite("Trace"), Trace);
        add(art::BallSprite("Color"), ColorChanger);
        add(art::BallSprite("Hidden"), Hidden);
        add(art::BallSprite("Black"), Black);
        add(art::BallSprite("Fire"), Fire);
        add(art::BallSprite("Ultimate"), Ultimate);
        add(art::BallSprite("Ghost"), Ghost);
        add(art::BallSprite("Thunder"), Thunder);
        add(art::BallSprite("BombTime"), BombTime);
        add(art::BallSprite("Laser"), Laser);
        add(art::BallSprite("Arrow"), Arrow);
        add(art::BallSprite("Stone"), Stone);
        for (int c = 0; c < 6; ++c)
            add(art::ColorChangerSprite(c), [c] { return ColorChangerOf(c); });
        add(std::string(art::PUSHER_BODY), PusherBody);
        add(std::string(art::PUSHER_FEET), PusherFeet);
        for (int layers = 1; layers <= 3; ++layers)
            add(std::string(art::IceSprite(layers)), [layers] { return Ice(layers); });
        add(std::string(art::SHADOW), Shadow);
        add(std::string(art::SHIELD), Shield);
        add(std::string(art::TOKEN), Token);
        for (int c = 0; c < 6; ++c)
            add(art::BurstSprite(c),
                [c] { return Flash(art::BurstSprite(c), Lighten(COLORS[c], 0.15f), 8, 1.1f); });
        // The captured view is read at each painting, so the text it points to has to live as long
        // as the table.
        for (std::string_view fx : art::EFFECTS) add(std::string(fx), [fx] { return Effect(fx); });
        add(std::string(art::TRACK), Track);
        add(std::string(art::HOLE), Hole);
        add(std::string(art::CANNON_BASE), CannonBase);
        add(std::string(art::CANNON_BARREL), CannonBarrel);
        // The panel has a wide edge and no lip. The border of 34 pixels is larger than the corner
        // radius of 30, so the rounded corners lie wholly inside it.
        add(std::string(art::PANEL), [] {
            return RoundedPanel(std::string(art::PANEL), 96, 30.0f, Rgb(1.0f, 0.98f, 0.93f),
                                Rgb(0.97f, 0.9f, 0.8f), Rgb(0.55f, 0.36f, 0.24f), 5.0f, 0.0f, 34);
        });
        // The buttons differ from the panel by a thinner edge and a lip of 7 pixels along the
        // bottom.
        add(std::string(art::BUTTON), [] {
            return RoundedPanel(std::string(art::BUTTON), 96, 30.0f, Rgb(0.55f, 0.9f, 0.3f),
                                Rgb(0.22f, 0.64f, 0.16f), Rgb(0.1f, 0.35f, 0.08f), 3.0f, 7.0f, 34);
        });
        add(std::string(art::BUTTON_BLUE), [] {
            return RoundedPanel(std::string(art::BUTTON_BLUE), 96, 30.0f, Rgb(0.4f, 0.75f, 1.0f),
                                Rgb(0.15f, 0.45f, 0.9f), Rgb(0.06f, 0.2f, 0.45f), 3.0f, 7.0f, 34);
        });
        add(std::string(art::STAR), [] { return StarIcon(true); });
        add(std::string(art::STAR_EMPTY), [] { return StarIcon(false); });
        add(std::string(art::RUBY), Ruby);
        add(std::string(art::LOCK), Lock);
        add(std::string(art::SPARK), Spark);
        add(std::string(art::DISC), Disc);
        add(std::string(art::BAR_BACK), [] { return Bar(false); });
        add(std::string(art::BAR_FILL), [] { return Bar(true); });
        for (std::string_view icon :
             {art::ICON_PAUSE, art::ICON_PLAY, art::ICON_CLOSE, art::ICON_MUSIC, art::ICON_SOUND})
            add(std::string(icon), [icon] { return Icon(icon); });
        // Uses the same "backdrop_" prefix as Backdrop and art::BackdropSprite, which also maps
        // unknown names to one of these entries.
        for (std::string_view name : art::BACKDROPS)
            add("backdrop_" + std::string(name), [name] { return Backdrop(name); });
        return p;
    }();
    return painters;
}

}  // namespace

// Searches the table from the front and paints only the match. An unknown name gives nullopt, and
// asking twice for a name paints it twice.
std::optional<ArtImage> PaintArt(std::string_view name) {
    for (const Painter& p : Painters())
        if (p.name == name) return p.paint();
    return std::nullopt;
}

// Paints the whole table, so its cost is that of every picture together; PaintArt suits a single
// one.
std::vector<ArtImage> GenerateArt() {
    std::vector<ArtImage> out;
    for (const Painter& p : Painters()) out.push_back(p.paint());
    return out;
}

namespace art {
// Lists the names without painting anything; entry i belongs to image i of GenerateArt.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const Painter& p : Painters()) names.push_back(p.name);
    return names;
}
}  // namespace art

}  // namespace content
