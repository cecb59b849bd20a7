#include "content/scenes.h"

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
    int n = 0;
    using beadline::LevelLoader;
    while (assets->ReadText(LevelLoader::AssetName(LevelLoader::LevelName(n + 1)))) ++n;
    return n > 0 ? n : 1;
}

}  // namespace content
