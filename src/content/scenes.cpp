#include "content/scenes.h"

#include <cstdlib>
#include <string>

#include "core/level_loader.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(HOME_SCENE, SCENE_NAMES[HOME_SCENE], BuildHomeScene);
    world.RegisterScene(MAP_SCENE, SCENE_NAMES[MAP_SCENE], BuildMapScene);
    world.RegisterScene(LEVEL_SCENE, SCENE_NAMES[LEVEL_SCENE], BuildLevelScene);
}

int AvailableLevels(const engine::World& world) {
    const engine::AssetSource* assets = world.services().assets.get();
    if (assets == nullptr) return 1;
    int highest = 1;
    using beadline::LevelLoader;
    for (const std::string& asset : assets->List("levels")) {
        // "levels/Level_<n>.json" exactly as the loader names level n (no leading zeros).
        const std::size_t digits = asset.find_first_of("0123456789");
        // At most three digits and ".json" after them, so the number cannot overflow.
        if (digits == std::string::npos || asset.size() - digits > 3 + 5) continue;
        const int n = std::atoi(asset.c_str() + digits);
        if (n > highest && n <= MAX_MAP_LEVELS &&
            asset == LevelLoader::AssetName(LevelLoader::LevelName(n)))
            highest = n;
    }
    return highest;
}

}  // namespace content
