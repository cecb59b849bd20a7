#include "content/art_pictures.h"

#include "content/art.h"

namespace content {

namespace {

// What the play field draws many of each frame shares pages. Pictures drawn once a frame (the
// cannon, holes, backdrops) and interface pictures (drawn between labels, each its own texture
// anyway) keep textures of their own size. The play sheet holds the ball pictures (seven a row),
// the effect sheet the bursts and effects. A page holds what a level shows of its sheet, not the
// whole sheet: a picture that does not fit opens a second page of its sheet, which costs
// batches, not correctness.
enum Sheet : int { PLAY_SHEET, EFFECT_SHEET };

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

int SheetOf(std::string_view name) {
    if (StartsWith(name, "burst_") || StartsWith(name, "fx_")) return EFFECT_SHEET;
    if (StartsWith(name, "ball_") || StartsWith(name, "ice_") || StartsWith(name, "pusher_") ||
        name == art::SHIELD || name == art::TOKEN || name == art::SPARK || name == art::DISC)
        return PLAY_SHEET;
    return -1;
}

class Pictures final : public engine::PictureSource {
  public:
    std::optional<engine::Picture> Paint(std::string_view name) const override {
        std::optional<engine::Picture> img = PaintArt(name);
        if (img) img->sheet = SheetOf(name);
        return img;
    }
    // Four shelves of balls (the six colours, their shadow and the specials a level mixes in),
    // two of bursts and effects.
    std::vector<std::pair<int, int>> SheetPages() const override {
        return {{1024, 512}, {1024, 272}};
    }
};

}  // namespace

std::shared_ptr<const engine::PictureSource> ArtPictures() {
    static const std::shared_ptr<const engine::PictureSource> pictures =
        std::make_shared<Pictures>();
    return pictures;
}

}  // namespace content
