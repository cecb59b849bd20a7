#pragma once
// Where a render backend gets its pictures: painted on request by name, as plain RGBA. The game
// provides one (its art); a backend without one draws no pictures, only flat colours and text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One picture. Pixels are 8-bit RGBA, straight alpha, row by row from the top-left corner.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// Pixels per world unit when drawn in the world at scale 1.
    float pixelsPerUnit = 100.0f;
    /// The point it is placed by and turns around, as a fraction of its size from the top-left.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    /// Nine-slice border in pixels for a picture stretched over a rectangle (0: none).
    int border = 0;
    /// Pictures of one sheet share texture pages (so what is drawn many times a frame goes out
    /// in few batches); -1 keeps a texture of its own.
    int sheet = -1;
};

class PictureSource {
  public:
    virtual ~PictureSource() = default;
    /// Paints the picture of that name; nothing for a name it has no picture of. Called from
    /// several threads at once (a backend may paint a screen's pictures side by side).
    virtual std::optional<Picture> Paint(std::string_view name) const = 0;
    /// Page size (width, height in pixels) of each sheet, by sheet number.
    virtual std::vector<std::pair<int, int>> SheetPages() const = 0;
};

}  // namespace engine
