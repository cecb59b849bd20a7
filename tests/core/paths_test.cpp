#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/paths.h"
#include "engine/world.h"

using beadline::NodeList;
using beadline::Paths;
using beadline::SmoothPath;
using engine::Vec3;

namespace {

NodeList Zigzag(int n) {
    NodeList nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back(Vec3{0.7f * static_cast<float>(i), (i % 2) ? 1.3f : -0.4f, 0.0f});
    return nodes;
}

TEST(PathSmoothing, CountsEndsAndSmallLists) {
    for (const auto& [nodes, expected] : {std::pair{2, 20}, {4, 30}, {10, 60}}) {
        const NodeList path = Zigzag(nodes);
        const std::vector<Vec3> w = SmoothPath(path);
        ASSERT_EQ(w.size(), static_cast<std::size_t>(expected)) << nodes << " nodes";
        EXPECT_EQ(w.back(), path.back()) << "the hole is exactly the last node";
        // The first waypoint lies a little past the entry node, towards the second.
        EXPECT_NE(w.front(), path.front());
        EXPECT_LT(glm::distance(w.front(), path.front()), 0.5f * glm::distance(path[0], path[1]));
    }
    EXPECT_EQ(SmoothPath({Vec3{1, 2, 3}}), (std::vector<Vec3>{Vec3{1, 2, 3}}));
    EXPECT_TRUE(SmoothPath({}).empty());
}

TEST(PathSmoothing, RepeatedNodesAreMergedBeforeSmoothing) {
    // A node on top of the one before it (a zero-length leg) would bend the spline back on
    // itself; the path is the one the distinct nodes make, open or closed.
    const NodeList open = Zigzag(5);
    const NodeList closed{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, -1, 0},
                          Vec3{1, 0, 0}};
    for (const NodeList& path : {open, closed}) {
        NodeList doubled, tripled;
        for (const Vec3& p : path) {
            doubled.insert(doubled.end(), 2, p);
            tripled.insert(tripled.end(), 3, p);
        }
        EXPECT_EQ(SmoothPath(doubled), SmoothPath(path));
        EXPECT_EQ(SmoothPath(tripled), SmoothPath(path));
    }
    EXPECT_EQ(SmoothPath(NodeList(4, Vec3{1, 2, 3})), (std::vector<Vec3>{Vec3{1, 2, 3}}));
}

TEST(PathSmoothing, ClosedLoopWrapsWithoutCornerAtTheSeam) {
    // A diamond whose last node repeats the first: the spline must continue through the seam.
    NodeList loop{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, -1, 0}, Vec3{1, 0, 0}};
    auto seamTurn = [](const NodeList& nodes) {
        const std::vector<Vec3> w = SmoothPath(nodes);
        const Vec3 seam = w.back();
        const Vec3 in = glm::normalize(seam - w[w.size() - 2]);
        const Vec3 out = glm::normalize(w.front() - seam);
        return glm::dot(in, out);
    };
    EXPECT_GT(seamTurn(loop), 0.9f);  // as smooth as the samples elsewhere (about 0.93)
    // The same shape left open by a hair keeps its extrapolated ends, so the seam is a corner.
    loop.back() = Vec3{1.0f, 0.001f, 0.0f};
    EXPECT_LT(seamTurn(loop), 0.5f);
}

TEST(PathsComponent, BuildsTwoPathsWhenTheTemplateIsCreated) {
    engine::World world;
    const NodeList a{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}};
    const NodeList b{Vec3{0, 0, 0}, Vec3{0, -2, 0}};
    engine::Object& o =
        world.Instantiate(beadline::MakePathsTemplate({a, b, NodeList{Vec3{5, 5, 0}}}));
    ASSERT_TRUE(Paths::instance);
    EXPECT_EQ(Paths::instance.get(), o.GetComponent<Paths>());
    EXPECT_TRUE(o.CompareTag("Paths"));
    EXPECT_EQ(Paths::instance->waypoints[0], SmoothPath(a));
    EXPECT_EQ(Paths::instance->waypoints[1], SmoothPath(b));  // the third list is ignored
    world.Destroy(o);
    EXPECT_FALSE(Paths::instance);
}

}  // namespace
