#pragma once
// A show scene for the desktop front end while the game's own scenes are being built: a level's
// backdrop, its paths drawn as tracks with their holes, chains of balls of every kind rolling
// along them, the cannon with its two waiting balls and a flying ball, and the level's top bar
// (score, star bar, rubies, pause button). Used by the screenshot command and the renderer's
// tests and benchmarks; it has no game rules.
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {
class World;
}
namespace beadline {
struct Attacks;
}

namespace content {

struct DemoSceneOptions {
    /// Node lists of the paths (as a level file gives them); smoothed like a level's paths.
    std::vector<std::vector<engine::Vec3>> pathNodes;
    engine::Vec3 cannonPosition{0.0f, -0.4f, 0.0f};
    std::string backdrop = "meadow";
    /// Balls per chain; they close up along the path when it is too short for them.
    int ballsPerChain = 36;
    /// Chain speed along the path, world units per second (0: still).
    float speed = 0.35f;
    int level = 1;
};

/// Takes the paths, cannon place and backdrop of a loaded level.
void UseLevel(const beadline::Attacks& level, DemoSceneOptions& out);

/// A path for when no level file is at hand: a wide S from the top to a hole in the middle.
std::vector<std::vector<engine::Vec3>> DefaultDemoPaths();

/// Builds the scene into `world` (call between steps; objects are created at once).
void BuildDemoScene(engine::World& world, const DemoSceneOptions& options);

}  // namespace content
