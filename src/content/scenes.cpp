#include "content/scenes.h"

#include <string>

#include "engine/resources.h"
#include "engine/world.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(HOME_SCENE, SCENE_NAMES[HOME_SCENE], BuildHomeScene);
    world.RegisterScene(MAP_SCENE, SCENE_NAMES[MAP_SCENE], BuildMapScene);
    world.RegisterScene(LEVEL_SCENE, SCENE_NAMES[LEVEL_SCENE], BuildLevelScene);
}

int AvailableLevels(const engine::World& world) {
    const engine::AssetSource* assets = const_cast<engine::World&>(world).services().assets.get();
    if (assets == nullptr) return 1;
    int n = 0;
    while (assets->ReadText("levels/Level_" + std::to_string(n + 1) + ".json")) ++n;
    return n > 0 ? n : 1;
}

}  // namespace content
