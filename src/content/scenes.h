#pragma once
// The game's three scenes, by build index: home = 0, map = 1, level = 2.
namespace engine {
class World;
}

namespace content {

inline constexpr int HOME_SCENE = 0;
inline constexpr int MAP_SCENE = 1;
inline constexpr int LEVEL_SCENE = 2;

/// Scene names, by build index (also the scene controllers' `sceneName`).
inline constexpr const char* SCENE_NAMES[3] = {"Home", "Map", "Level"};

/// Registers the three scenes with the world (before the first load).
void RegisterScenes(engine::World& world);

void BuildHomeScene(engine::World& world);
void BuildMapScene(engine::World& world);
void BuildLevelScene(engine::World& world);

/// How many levels the map offers: up to the highest Level_n among the assets. A number in
/// between without a file still gets its button; playing it says the level cannot be loaded.
int AvailableLevels(const engine::World& world);
/// The most level buttons the map builds.
inline constexpr int MAX_MAP_LEVELS = 999;

}  // namespace content
