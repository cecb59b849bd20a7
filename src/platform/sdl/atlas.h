#pragma once
// Pictures packed into a few large textures, so that a frame of many different pictures still
// draws in a handful of batches: the renderer joins consecutive quads that sample one texture.
//
// Pages are filled in the order pictures arrive (a scene's first frame asks for what it shows,
// so those share pages), shelf by shelf: a row of pictures of about the same height. Around each
// picture runs a gutter of copies of its own edge pixels, so linear filtering at its border
// samples the picture and never its neighbour. A picture too big for a page gets a page of its
// own. Pictures drawn alone get a texture of their own size. Pages are never repacked: a region
// stays where it is until the atlas is destroyed.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

/// Where rectangles go on one page: shelves from the top, each as tall as its first rectangle,
/// filled left to right. No SDL here, so it is tested alone.
class ShelfPacker {
  public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    /// The top-left corner for a `w` × `h` rectangle, or nothing when the page has no room.
    std::optional<SDL_Point> Place(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Rows of the page used so far (the last shelf's bottom).
    int usedHeight() const { return top_; }

  private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

class Atlas {
  public:
    /// Pixels of gutter around each picture on a shared page.
    static constexpr int GUTTER = 2;

    /// `renderer` must outlive this. Pictures are added to groups: group g packs onto pages of
    /// `pageSizes[g]`; pictures drawn together belong in one group so they batch.
    Atlas(SDL_Renderer* renderer, std::vector<SDL_Point> pageSizes)
        : renderer_(renderer), pageSizes_(std::move(pageSizes)) {}
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// A picture's own texture, exactly its size (pictures drawn alone, where a page would only
    /// hold memory).
    static constexpr int ALONE = -1;

    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{0, 0, 0, 0};  // the picture's pixels on its page, gutter excluded
        float pageWidth = 1.0f, pageHeight = 1.0f;
    };
    /// Copies a `width` × `height` picture (RGBA8 rows, straight alpha) onto a page of `group`
    /// (or ALONE); nothing when no texture can be made (the reason is logged with `name`).
    std::optional<Region> Add(const char* name, int group, int width, int height,
                              const std::uint8_t* rgba);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// Bytes of all pages' pixels.
    std::size_t bytes() const;

  private:
    struct Page {
        SDL_Texture* texture;
        int group;
        ShelfPacker packer;
    };
    Page* NewPage(const char* name, int group, int width, int height);

    SDL_Renderer* renderer_;
    std::vector<SDL_Point> pageSizes_;
    std::vector<Page> pages_;
    std::vector<std::uint8_t> scratch_;  // the picture with its gutter, for the upload
};

}  // namespace platform::sdl
