#pragma once
// Where a level's paths lie on the screen. A level can be played whatever its geometry, so these
// are warnings for the designer, not problems: a ball rolling under the header or the footer, two
// passes so close that their balls touch and a shot cannot pick one, a path over the cannon.
// Crossings are allowed where two passes meet steeply (a crossing made on purpose); passes that
// run side by side, or meet at a glancing angle, are not.
#include <string_view>
#include <vector>

#include "core/attacks.h"
#include "core/level_loader.h"

namespace beadline {

struct LevelLayout {
    /// The first stretch of a path, where balls roll in from the edge and may pass under the
    /// header or the footer.
    static constexpr float ENTRY_STRETCH = 1.5f;
    /// Past the entry stretch the path stays between the footer and the header, and inside the
    /// field's sides (a ball of radius 0.26 is not cut by the screen edge).
    static constexpr float TOP = 3.65f, BOTTOM = -3.75f, SIDE = 2.55f;
    /// Centre to centre, neighbouring passes keep this far apart.
    static constexpr float MIN_PASS_GAP = 0.7f;
    /// Two points of one path are on different passes only when the path runs at least this far
    /// between them (a bend is one pass).
    static constexpr float MIN_PASS_ARC = 2.0f;
    /// A meeting this steep or steeper is a crossing, in degrees.
    static constexpr float MIN_CROSSING_ANGLE = 30.0f;
    /// No path comes closer than this to the cannon's place: the cannon's half width and a ball.
    static constexpr float CANNON_CLEARANCE = 0.8f;

    /// One named warning per fault found: per path for the header, footer and sides, per pair of
    /// passes, and per path for the cannon. `file` labels them.
    static std::vector<LevelProblem> Check(const Attacks& level, std::string_view file);
};

}  // namespace beadline
