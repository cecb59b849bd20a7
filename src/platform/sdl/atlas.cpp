/*
 * Places pictures on textures and uploads their pixels. Add sends a picture without a valid group
 * to a texture of its own; others get a gutter and go to the group's newest page, or to a fresh
 * one when the packer there finds no room. Each texture is recorded in the page list, which owns
 * it until the destructor runs, so the returned regions only borrow it. The scratch buffer is
 * shared by successive Add calls.
 */
#include "platform/sdl/atlas.h"

#include <algorithm>

#include "engine/log.h"

namespace platform::sdl {

// A successful call claims the space for good; a refused one leaves the shelves as they were.
std::optional<SDL_Point> ShelfPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // Best: the lowest shelf that fits without wasting more than half the picture's height.
    // Next: a new shelf. Last: any shelf with room, however tall.
    Shelf* snug = nullptr;
    Shelf* loose = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < h || s.x + w > width_) continue;
        // For a height of 20, shelves of 20 to 30 rows are snug and one of 31 is loose.
        if (s.height <= h + h / 2) {
            if (snug == nullptr || s.height < snug->height) snug = &s;
        } else if (loose == nullptr || s.height < loose->height) {
            loose = &s;
        }
    }
    Shelf* shelf = snug;
    if (shelf == nullptr && top_ + h <= height_) {
        // Growing the vector can move the shelves, so the pointers found by the loop must not be
        // used after this.
        shelves_.push_back(Shelf{top_, h, 0});
        top_ += h;
        shelf = &shelves_.back();
    }
    if (shelf == nullptr) shelf = loose;
    if (shelf == nullptr) return std::nullopt;
    const SDL_Point at{shelf->x, shelf->y};
    shelf->x += w;
    return at;
}

Atlas::~Atlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

std::size_t Atlas::bytes() const {
    std::size_t n = 0;
    for (const Page& p : pages_)
        n += static_cast<std::size_t>(p.packer.width()) *
             static_cast<std::size_t>(p.packer.height()) * 4;
    return n;
}

// The returned pointer is good only until the next page is added, since the vector may then move
// its pages.
Atlas::Page* Atlas::NewPage(const char* name, int group, int width, int height) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, width, height);
    if (tex == nullptr) {
        engine::Log().warn("render: cannot make a {}×{} texture for {}: {}", width, height, name,
                           SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    pages_.push_back(Page{tex, group, ShelfPacker(width, height)});
    return &pages_.back();
}

std::optional<Atlas::Region> Atlas::Add(const char* name, int group, int width, int height,
                                        const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return std::nullopt;
    if (group < 0 || group >= static_cast<int>(pageSizes_.size())) {
        // ALONE is negative and so equals no valid group: the search below never puts another
        // picture on this page.
        Page* page = NewPage(name, ALONE, width, height);
        if (page == nullptr) return std::nullopt;
        SDL_UpdateTexture(page->texture, nullptr, rgba, width * 4);
        return Region{page->texture, SDL_Rect{0, 0, width, height}, static_cast<float>(width),
                      static_cast<float>(height)};
    }
    const int w = width + 2 * GUTTER, h = height + 2 * GUTTER;
    // Only the group's newest page takes new pictures: earlier ones are as full as their shelves
    // allow.
    Page* page = nullptr;
    std::optional<SDL_Point> at;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it) {
        if (it->group != group) continue;
        page = &*it;
        at = page->packer.Place(w, h);
        break;
    }
    if (!at) {
        const SDL_Point size = pageSizes_[static_cast<std::size_t>(group)];
        // The larger of the two sizes makes sure the padded picture fits. With 1024 × 1024 pages,
        // a 1500 × 100 picture pads to 1504 × 104 and gets a 1504 × 1024 page.
        page = NewPage(name, group, std::max(w, size.x), std::max(h, size.y));
        if (page == nullptr) return std::nullopt;
        at = page->packer.Place(w, h);
        if (!at) return std::nullopt;
    }
    // The picture with its edge pixels repeated outwards into the gutter.
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // With a gutter of 2 and a height of 10, rows 0 to 2 read source row 0, and rows 11 to 13
        // read source row 9.
        const int sy = std::clamp(y - GUTTER, 0, height - 1);
        const std::uint8_t* src =
            rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* dst =
            scratch_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - GUTTER, 0, width - 1);
            std::copy_n(src + sx * 4, 4, dst + x * 4);
        }
    }
    const SDL_Rect padded{at->x, at->y, w, h};
    SDL_UpdateTexture(page->texture, &padded, scratch_.data(), w * 4);
    return Region{page->texture, SDL_Rect{at->x + GUTTER, at->y + GUTTER, width, height},
                  static_cast<float>(page->packer.width()),
                  static_cast<float>(page->packer.height())};
}

}  // namespace platform::sdl
