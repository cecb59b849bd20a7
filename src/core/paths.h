#pragma once
// The level's paths: designer node lists smoothed into dense waypoint lists.
//
// The path template (MakePathsTemplate) is an object tagged "Paths" carrying one `PathNodes`
// component per path and one `Paths`. When it is created in the scene, `Paths` registers itself as
// `instance` and fills `waypoints[k]` from the k-th `PathNodes` (in component order). Chain k reads
// `Paths::instance->waypoints[k]`; balls travel from the first waypoint (the entry) to the last
// (the hole).
#include <array>
#include <vector>

#include "core/attacks.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace beadline {

/// Smooths a node list with a uniform Catmull–Rom spline: `smoothness` samples per control point,
/// where the control points are the nodes plus one extrapolated point at each end (or, when the
/// first and last node coincide, the neighbours across the seam, so a closed loop wraps round).
/// With n ≥ 2 nodes the result has (n + 2) × smoothness points; the first lies just after the
/// first node and the last is exactly the last node. One node gives itself; none gives none.
/// A node on the same point as the one before it is dropped first (n counts the others).
std::vector<engine::Vec3> SmoothPath(const NodeList& nodes, int smoothness = 5);

/// The nodes without those on the same point as the one before them.
NodeList MergeRepeatedNodes(const NodeList& nodes);

/// The nodes of one path, as the level designer placed them.
class PathNodes : public engine::Component {
  public:
    explicit PathNodes(NodeList n = {}) : nodes(std::move(n)) {}
    NodeList nodes;
};

class Paths : public engine::Component {
  public:
    static constexpr int MAX_PATHS = 2;
    static constexpr int SMOOTHNESS = 5;

    /// The most recently created path holder (none before the first one or once destroyed).
    static inline engine::Ref<Paths> instance;
    /// One waypoint list per path; a level has at most two (further node lists are ignored).
    std::array<std::vector<engine::Vec3>, MAX_PATHS> waypoints;

    void Awake() override;
};

/// The path template of a level: node lists as read from its configuration (`Attacks.paths`).
engine::Template MakePathsTemplate(std::vector<NodeList> nodeLists);

}  // namespace beadline
