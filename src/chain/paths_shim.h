#pragma once
// TEMPORARY stand-ins for the path holder, the waypoint smoothing and the ball-list reader of the
// level layer, written against the names it provides. Deleted when those are merged.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/types.h"
#include "level/sphere_enums.h"

namespace beadline {

class Paths : public engine::Component {
  public:
    static inline engine::Ref<Paths> instance;
    std::array<std::vector<engine::Vec3>, 2> waypoints;
    void Awake() override { instance = this; }
    /// Smoothing of a node list into waypoints (5 samples per control point).
    static std::vector<engine::Vec3> Smooth(const std::vector<engine::Vec3>& nodes);
};

/// One piece of a wave's ball list.
struct BallPiece {
    enum class Rule { Exact, AnyColor, Generator };
    Rule rule = Rule::Generator;
    SphereEnums::Type kind = SphereEnums::Sphere1;
    int ice = 0;
};
std::vector<BallPiece> ParseBallList(const std::string& listBalls);

}  // namespace beadline
