/*
 * Picks the picture by level: with first levels 1, 20 and 40, level 25 gives index 1.
 */
#include "shell/background_changer.h"

#include "shell/level_controller.h"

namespace beadline {

std::size_t BackgroundChanger::PictureFor(const std::vector<int>& levelIndexes, int level) {
    std::size_t k = 0;
    for (std::size_t j = 0; j < levelIndexes.size(); ++j)
        if (levelIndexes[j] <= level) k = j;
    return k;
}

void BackgroundChanger::Start() {
    const std::size_t k = PictureFor(levelIndexes, LevelController::GetCurrentLevel());
    // An index without a sprite leaves the image unchanged.
    if (image && k < sprites.size()) image->sprite = sprites[k];
}

}  // namespace beadline
