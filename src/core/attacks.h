#pragma once
// The configuration of one level, read from the level asset "Level_<n>" (see level_loader.h).
// Field names are the asset's own; the initialisers are the values a field takes when the asset
// leaves it out.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ball_shooter_enums.h"
#include "core/field_objects.h"
#include "engine/types.h"

namespace beadline {

/// One wave of balls. An empty `listBalls` makes a random wave of `ballFrom`…`ballTo` balls
/// (both inclusive), of which numHidden/numBlack/numGhost/numStone are turned into those kinds.
struct Attack {
    std::string listBalls;  // explicit ball list, front ball first (format: ball_list.h)
    int ballFrom = 0;
    int ballTo = 0;
    float delay = 0.0f;  // seconds after the previous wave finished spawning
    int numHidden = 0;
    int numBlack = 0;
    int numGhost = 0;
    int numStone = 0;

    bool IsRandom() const { return listBalls.empty(); }
};

/// Power-up drop settings.
struct ItemConfig {
    int maxItems = 5;          // most power-ups dropped in one level
    float randomCoef = 30.0f;  // chance of a drop, percent
    int minExplodeBalls = 4;   // fewest balls an explosion needs to drop one
    float gapTime = 11.0f;     // least seconds between two drops
};

/// The level timer of a timed level: the level ends when `seconds` have run out, won when
/// `winWhenUp` (hold out until then) and lost otherwise (clear the chain in time). With
/// `bonusEvery` > 0 a bonus-time pick-up appears every `bonusEvery` seconds at one of
/// `bonusPlaces`; shooting it adds a few seconds.
struct LevelTimer {
    int seconds = 0;
    bool winWhenUp = false;
    float bonusEvery = 0.0f;
    std::vector<engine::Vec3> bonusPlaces;
};

/// A placed transform: position and Euler rotation in degrees.
struct Placement {
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};
};

/// The designer's nodes of one path; smoothing turns them into waypoints (paths.h).
using NodeList = std::vector<engine::Vec3>;

struct Attacks {
    float speed = 0.5f;      // normal chain speed, units per second
    int numPaths = 1;        // 1 or 2; one chain per path
    int maxSameBalls = 4;    // run length of one colour after which the generator changes colour
    int sameBallCoef = 200;  // weight of repeating the previous colour (against 100 per step)
    ItemConfig itemConfig;
    int colorball = 5;            // colours in play: Sphere1 … Sphere<colorball>
    std::vector<Attack> attacks;  // the waves, in spawn order
    BallShooterEnums::Type shooterType = BallShooterEnums::Rotate;
    std::optional<Placement> cannonPosition;  // none: the shooter keeps its scene place
    std::string quad;                         // backdrop and path art by name; "" for none
    std::vector<NodeList> paths;              // node lists, one per path
    int score = 2000;                         // score at which the progress bar is full
    int pointShield = 1000;                   // points for destroying a shield
    bool IsKhien = false;                     // whether shields appear
    int SoLuongKhien = 0;                     // how many shields appear
    float time_min = 0.0f;  // range of the random wait before each shield, seconds
    float time_max = 0.0f;
    std::optional<LevelTimer> timer;  // none: the level is not timed
    /// Level extras as the asset lists them; null when the asset has none.
    nlohmann::json extras;
    /// The field objects the extras declare (bosses, attacks, projectiles, obstacles).
    FieldObjects field;
};

}  // namespace beadline
