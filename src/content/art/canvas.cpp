/*
 * Builds the polygons' edge tables and turns the float canvas into a finished 8-bit image. Export
 * divides the premultiplied colours by their alpha, rounds them, and then has Bleed spread colour
 * into the transparent surroundings. Bleed works on the rounded bytes, so it has to run last.
 */
#include "content/art/canvas.h"

#include <utility>

namespace content::paint {

// Needs at least one corner, since v[0] is read before the loop. j trails i and starts at the last
// corner, which closes the outline. A repeated corner is harmless: ToSegment returns before
// dividing by its zero length.
Polygon::Polygon(const std::vector<Vec2>& v) : lo_(v[0]), hi_(v[0]) {
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        edges_.push_back({v[i], e, glm::dot(e, e), v[j].y});
        lo_ = glm::min(lo_, v[i]);
        hi_ = glm::max(hi_, v[i]);
    }
}

Polygon RegularPolygon(int n, float r, float phase, Vec2 c) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = phase + 2.0f * PI * static_cast<float>(i) / static_cast<float>(n);
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(v);
}

// Corners alternate between tip and dent, the first tip straight up. Five points give ten corners
// 36 degrees apart.
Polygon StarPolygon(int points, float outer, float inner, Vec2 c) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = PI / 2.0f + PI * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(v);
}

// Gives transparent pixels the colour of painted neighbours (a few rings out), so that linear
// filtering of straight alpha blends towards the edge colour instead of black.
void Canvas::Bleed(ArtImage& img) {
    const int w = img.width, h = img.height;
    std::uint8_t* rgba = img.rgba.data();
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i)
        known[static_cast<std::size_t>(i)] = rgba[static_cast<std::size_t>(i * 4 + 3)] > 0;
    // Each row's known pixels lie within [first, last]: a pixel further than one column from
    // the spans of its own and its neighbouring rows has nothing to take from.
    std::vector<int> first(static_cast<std::size_t>(h)), last(static_cast<std::size_t>(h));
    std::vector<std::uint8_t> next;
    // Each pass reaches one pixel further, diagonals included, so two passes colour a border two
    // pixels wide.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = &known[static_cast<std::size_t>(y * w)];
            int x0 = 0, x1 = w - 1;
            while (x0 < w && !row[x0]) ++x0;
            while (x1 >= 0 && !row[x1]) --x1;
            // After the widening by one below, these become w and -1, the starting values of
            // `from` and `to`, so an empty row adds nothing to the span.
            if (x0 > x1) x0 = w + 1, x1 = -2;  // none: no neighbour reaches from here
            first[static_cast<std::size_t>(y)] = x0;
            last[static_cast<std::size_t>(y)] = x1;
        }
        // Newly coloured pixels are marked only in the copy. Otherwise they would feed later
        // pixels of the same pass and smear colour along the scan direction.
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
                // Gaps inside the span can still have no known neighbour; this also prevents a
                // division by zero.
                if (n == 0) continue;
                // Only the colour is written. Alpha stays zero, so the picture looks unchanged
                // when unfiltered.
                for (int k = 0; k < 3; ++k)
                    rgba[i * 4 + static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(sum[k] / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

ArtImage Canvas::Export(std::string name, float pixelsPerUnit, float pivotX, float pivotY,
                        int border) const {
    ArtImage img;
    img.name = std::move(name);
    img.width = w_;
    img.height = h_;
    img.pixelsPerUnit = pixelsPerUnit;
    img.pivotX = pivotX;
    img.pivotY = pivotY;
    img.border = border;
    img.rgba.resize(px_.size());
    auto to8 = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    const float* src = px_.data();
    std::uint8_t* out = img.rgba.data();
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = src[i + 3];
        // (Next to) nothing painted: black and transparent, as the buffer already is.
        if (!(a > 1e-6f)) continue;
        // Undoes the premultiplication: pure red at half coverage is stored as 0.5 with alpha 0.5
        // and comes out as red 255, alpha 128.
        const float inv = 1.0f / a;
        out[i] = to8(src[i] * inv);
        out[i + 1] = to8(src[i + 1] * inv);
        out[i + 2] = to8(src[i + 2] * inv);
        out[i + 3] = to8(a);
    }
    Bleed(img);
    return img;
}

}  // namespace content::paint
