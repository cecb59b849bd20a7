#include "core/paths.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace beadline {
namespace {

using engine::Vec3;

// Squared distance below which two positions are the same point.
constexpr float SAME_POINT = 1e-10f;

float SquaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// One coordinate of the uniform Catmull–Rom segment from b to c, in double so that the ends of
// long paths keep float precision.
float CatmullRom(float a, float b, float c, float d, double u) {
    const double A = a, B = b, C = c, D = d;
    const double value = 0.5 * ((-A + 3 * B - 3 * C + D) * u * u * u +
                                (2 * A - 5 * B + 4 * C - D) * u * u + (-A + C) * u + 2 * B);
    return static_cast<float>(value);
}

}  // namespace

NodeList MergeRepeatedNodes(const NodeList& designed) {
    NodeList nodes;
    nodes.reserve(designed.size());
    for (const Vec3& p : designed)
        if (nodes.empty() || SquaredDistance(nodes.back(), p) >= SAME_POINT) nodes.push_back(p);
    return nodes;
}

std::vector<Vec3> SmoothPath(const NodeList& designed, int smoothness) {
    // A node placed on the one before it adds nothing to the path's shape, but would turn the
    // spline back on itself there.
    const NodeList nodes = MergeRepeatedNodes(designed);
    if (nodes.size() <= 1) return nodes;

    std::vector<Vec3> control;
    control.reserve(nodes.size() + 2);
    const Vec3 first = nodes.front(), last = nodes.back();
    const std::size_t n = nodes.size();
    const bool closed = SquaredDistance(first, last) < SAME_POINT;
    control.push_back(closed ? nodes[n - 2] : first + (first - nodes[1]));
    control.insert(control.end(), nodes.begin(), nodes.end());
    control.push_back(closed ? nodes[1] : last + (last - nodes[n - 2]));

    const int count = static_cast<int>(control.size()) * smoothness;
    const int sections = static_cast<int>(control.size()) - 3;
    std::vector<Vec3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        const int section = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
        const double u = t * sections - section;
        const std::size_t s = static_cast<std::size_t>(section);
        const Vec3 a = control[s], b = control[s + 1], c = control[s + 2], d = control[s + 3];
        // At u = 1 the polynomial equals c; taking c itself keeps the hole exactly on its node.
        if (u == 1.0) {
            out.push_back(c);
            continue;
        }
        out.push_back(Vec3{CatmullRom(a.x, b.x, c.x, d.x, u), CatmullRom(a.y, b.y, c.y, d.y, u),
                           CatmullRom(a.z, b.z, c.z, d.z, u)});
    }
    return out;
}

void Paths::Awake() {
    instance = this;
    const std::vector<PathNodes*> lists = object().GetComponents<PathNodes>();
    if (lists.size() > waypoints.size())
        engine::Log().warn("Paths: {} node lists, only the first {} are used", lists.size(),
                           waypoints.size());
    for (std::size_t k = 0; k < waypoints.size(); ++k)
        waypoints[k] =
            k < lists.size() ? SmoothPath(lists[k]->nodes, SMOOTHNESS) : std::vector<Vec3>{};
}

engine::Template MakePathsTemplate(std::vector<NodeList> nodeLists) {
    return engine::Template{"Paths", [nodeLists = std::move(nodeLists)](engine::Object& o) {
                                o.SetTag("Paths");
                                for (const NodeList& nodes : nodeLists)
                                    o.AddComponent<PathNodes>(nodes);
                                o.AddComponent<Paths>();
                            }};
}

}  // namespace beadline
