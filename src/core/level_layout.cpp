/*
 * Turns each path of a level into points along its smoothed line and measures them against the
 * screen limits, the other passes and the cannon. LevelLayout::Check builds one Checker, whose
 * constructor does the whole job: it walks the paths first, then runs the edge, pass and cannon
 * checks over the stored points and gathers the findings in `warnings`. Only x and y count; z is
 * dropped when a path is walked. The edge check uses the waypoints, while the two distance checks
 * use the denser samples, because a near spot may lie between waypoints.
 */
#include "core/level_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "core/paths.h"

namespace beadline {
namespace {

// Points of a path this far apart along it stand for the whole path.
constexpr float STEP = 0.1f;
constexpr double PI = 3.14159265358979323846;

struct Point {
    double x = 0.0, y = 0.0;
};

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A point of a path with how far along the path it lies.
struct Sample {
    Point at;
    double along = 0.0;
};

// The waypoints, and points every STEP along the lines between them.
struct Path {
    std::vector<Sample> waypoints;
    std::vector<Sample> samples;
};

// Builds both lists with the running length `along`, which is 0 at the first waypoint. Between
// waypoints 0.25 apart it adds samples at 0.1 and 0.2, then the waypoint itself; two waypoints in
// one place add nothing in between, so `d / length` does not divide by zero.
Path Walk(const NodeList& nodes) {
    Path path;
    double along = 0.0;
    std::optional<Point> last;
    for (const engine::Vec3& w : SmoothPath(nodes, Paths::SMOOTHNESS)) {
        const Point p{w.x, w.y};
        if (last) {
            const double length = Distance(*last, p);
            for (double d = STEP; d < length; d += STEP) {
                const double k = d / length;
                path.samples.push_back(
                    {{last->x + (p.x - last->x) * k, last->y + (p.y - last->y) * k}, along + d});
            }
            along += length;
        }
        path.waypoints.push_back({p, along});
        path.samples.push_back({p, along});
        last = p;
    }
    return path;
}

std::string PathName(std::size_t k) {
    return fmt::format("paths[{}]", k);
}

std::string Where(Point p) {
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

// Where two segments cross, and how steeply (degrees, 0…90).
struct Crossing {
    Point at;
    double angle = 0.0;
};

// Solves a0 + t·r = b0 + u·s with cross products; the segments meet only if t and u both lie in
// 0…1. The denominator is |r|·|s| times the sine of the angle, so r = (1, 0) and s = (1, 1) give 1
// / 1.414 = 0.707, which is 45 degrees. Zero-length segments leave through the parallel test,
// before that division.
std::optional<Crossing> Cross(Point a0, Point a1, Point b0, Point b1) {
    const double rx = a1.x - a0.x, ry = a1.y - a0.y, sx = b1.x - b0.x, sy = b1.y - b0.y;
    const double denominator = rx * sy - ry * sx;
    if (std::abs(denominator) < 1e-12) return std::nullopt;  // parallel
    const double qx = b0.x - a0.x, qy = b0.y - a0.y;
    const double t = (qx * sy - qy * sx) / denominator, u = (qx * ry - qy * rx) / denominator;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return std::nullopt;
    const double sine = std::abs(denominator) / (std::hypot(rx, ry) * std::hypot(sx, sy));
    // Rounding can lift the sine a hair above 1, where asin gives NaN, so it is capped.
    return Crossing{{a0.x + rx * t, a0.y + ry * t}, std::asin(std::min(sine, 1.0)) * 180.0 / PI};
}

// Whether sample i of `a` and sample j of `b` lie on different passes.
bool DifferentPasses(bool samePath, const Sample& i, const Sample& j) {
    return !samePath || std::abs(i.along - j.along) >= LevelLayout::MIN_PASS_ARC;
}

class Checker {
  public:
    Checker(const Attacks& level, std::string_view file) : file_(file) {
        for (const NodeList& nodes : level.paths) paths_.push_back(Walk(nodes));
        for (std::size_t k = 0; k < paths_.size(); ++k) Bounds(k);
        // Starting b at a pairs each path with itself as well, which finds a path that comes back
        // near its own earlier stretch.
        for (std::size_t a = 0; a < paths_.size(); ++a)
            for (std::size_t b = a; b < paths_.size(); ++b) Passes(a, b);
        if (level.cannonPosition) Cannon(level.cannonPosition->position);
    }

    std::vector<LevelProblem> warnings;

  private:
    void Warn(std::string field, std::string message) {
        warnings.push_back({file_, std::move(field), std::move(message)});
    }

    // The first waypoint past the entry stretch under the header, under the footer and past a
    // side, each told once with how many waypoints share the fault.
    void Bounds(std::size_t k) {
        struct Edge {
            const char* where;
            bool (*outside)(Point);
        };
        // The numbers in these texts are copies of TOP, BOTTOM and SIDE and must change with them.
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        static constexpr Edge EDGES[] = {
            {"under the header (above y = 3.65)", [](Point p) { return p.y > LevelLayout::TOP; }},
            {"under the footer (below y = -3.75)",
             [](Point p) { return p.y < LevelLayout::BOTTOM; }},
            {"past the field's side (|x| above 2.55)",
             [](Point p) { return std::abs(p.x) > LevelLayout::SIDE; }},
        };
        const std::vector<Sample>& waypoints = paths_[k].waypoints;
        for (const Edge& edge : EDGES) {
            std::optional<std::size_t> first;
            int count = 0;
            for (std::size_t i = 0; i < waypoints.size(); ++i) {
                if (waypoints[i].along <= LevelLayout::ENTRY_STRETCH ||
                    !edge.outside(waypoints[i].at))
                    continue;
                if (!first) first = i;
                ++count;
            }
            if (!first) continue;
            const Sample& w = waypoints[*first];
            Warn(PathName(k),
                 fmt::format(
                     "waypoint {} at {}, {:.1f} units along, lies {}{}", *first, Where(w.at),
                     w.along, edge.where,
                     count == 1 ? "" : fmt::format("; {} waypoints past the entry do", count)));
        }
    }

    // The closest meeting of two passes nearer than MIN_PASS_GAP, unless it is part of a steep
    // crossing: near a crossing at angle θ, the passes are within the gap for gap / sin θ.
    void Passes(std::size_t a, std::size_t b) {
        const bool same = a == b;
        const std::vector<Sample>& pa = paths_[a].samples;
        const std::vector<Sample>& pb = paths_[b].samples;
        std::vector<Crossing> crossings;
        // Crossings are gathered in full before distances are compared, since a close pair can be
        // excused only once the crossing it belongs to is known. On one path j starts after i, so
        // a pair is met once.
        for (std::size_t i = 0; i + 1 < pa.size(); ++i)
            for (std::size_t j = same ? i + 1 : 0; j + 1 < pb.size(); ++j)
                if (DifferentPasses(same, pa[i], pb[j]))
                    if (auto c = Cross(pa[i].at, pa[i + 1].at, pb[j].at, pb[j + 1].at))
                        crossings.push_back(*c);

        auto nearSteepCrossing = [&](Point p, Point q) {
            return std::any_of(crossings.begin(), crossings.end(), [&](const Crossing& c) {
                // A shallow crossing excuses nothing, so the close points around it are reported.
                // At 30 degrees the reach is 0.7 / 0.5 + 0.1 = 1.5, at 90 degrees 0.8, and both
                // points must lie within it.
                if (c.angle < LevelLayout::MIN_CROSSING_ANGLE) return false;
                const double reach =
                    LevelLayout::MIN_PASS_GAP / std::sin(c.angle * PI / 180.0) + STEP;
                return Distance(p, c.at) <= reach && Distance(q, c.at) <= reach;
            });
        };
        std::optional<std::pair<std::size_t, std::size_t>> closest;
        // `gap` starts at the limit and shrinks to the distance of each closer pair accepted, so
        // the scan ends with the closest one; a pair exactly at the limit passes.
        double gap = LevelLayout::MIN_PASS_GAP;
        for (std::size_t i = 0; i < pa.size(); ++i)
            for (std::size_t j = same ? i + 1 : 0; j < pb.size(); ++j) {
                const double d = Distance(pa[i].at, pb[j].at);
                if (d >= gap || !DifferentPasses(same, pa[i], pb[j]) ||
                    nearSteepCrossing(pa[i].at, pb[j].at))
                    continue;
                gap = d;
                closest = {i, j};
            }
        if (!closest) return;
        const Sample& p = pa[closest->first];
        const Sample& q = pb[closest->second];
        const std::string passes =
            same ? "two passes" : fmt::format("its pass and one of {}", PathName(b));
        Warn(PathName(a),
             fmt::format("{} come {:.2f} apart, at {} ({:.1f} units along) and {} ({:.1f} units "
                         "along); keep {} between passes or cross at {} degrees or more",
                         passes, gap, Where(p.at), p.along, Where(q.at), q.along,
                         LevelLayout::MIN_PASS_GAP, LevelLayout::MIN_CROSSING_ANGLE));
    }

    void Cannon(const engine::Vec3& position) {
        const Point cannon{position.x, position.y};
        for (std::size_t k = 0; k < paths_.size(); ++k) {
            const std::vector<Sample>& samples = paths_[k].samples;
            const auto nearest =
                std::min_element(samples.begin(), samples.end(), [&](const auto& l, const auto& r) {
                    return Distance(l.at, cannon) < Distance(r.at, cannon);
                });
            // A path without points has no nearest one.
            if (nearest == samples.end()) continue;
            const double d = Distance(nearest->at, cannon);
            if (d >= LevelLayout::CANNON_CLEARANCE) continue;
            Warn("cannonPosition",
                 fmt::format("{} runs over the cannon at {}: {:.2f} from it at {} ({:.1f} units "
                             "along); keep {} clear",
                             PathName(k), Where(cannon), d, Where(nearest->at), nearest->along,
                             LevelLayout::CANNON_CLEARANCE));
        }
    }

    std::string file_;
    std::vector<Path> paths_;
};

}  // namespace

std::vector<LevelProblem> LevelLayout::Check(const Attacks& level, std::string_view file) {
    return Checker(level, file).warnings;
}

}  // namespace beadline
