#pragma once
// BackgroundChanger: on start shows the background picture of the current level: sprites[k]
// for the largest k with levelIndexes[k] ≤ the level (0 when none). `sprites` holds at least
// as many pictures as `levelIndexes` has entries (scene data).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace beadline {

class BackgroundChanger : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    std::vector<std::string> sprites;
    std::vector<int> levelIndexes;  // ascending first levels of each picture

    void Start() override;
    static std::size_t PictureFor(const std::vector<int>& levelIndexes, int level);
};

}  // namespace beadline
