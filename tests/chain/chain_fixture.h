#pragma once
// A small level for chain tests: a World with the ball templates, a level driver and paths of
// our own choosing (a straight line or three nodes), started through the driver like a level.
#include <gtest/gtest.h>

#include <vector>

#include "chain/mono_utils.h"
#include "chain/sphere.h"
#include "chain/sphere_controller.h"
#include "content/ball_templates.h"
#include "core/game_state.h"
#include "engine/world.h"
#include "level/main_controller.h"

namespace chain_test {

using namespace beadline;
using engine::Vec3;
using Type = Sphere::Type;
using Status = Sphere::Status;

/// Nodes every `spacing` along a straight line from `from` in direction `dir` (the smoothed path
/// stays on the line).
inline std::vector<Vec3> StraightPath(float length, float spacing = 0.5f, Vec3 from = {0, -4, 0},
                                      Vec3 dir = {0, 1, 0}) {
    std::vector<Vec3> w;
    for (float s = 0.0f; s <= length + 1e-4f; s += spacing) w.push_back(from + dir * s);
    return w;
}

/// Three nodes with a right-angle corner, densely sampled along both legs.
inline std::vector<Vec3> CornerPath(float leg = 6.0f, float spacing = 0.3f) {
    std::vector<Vec3> w;
    for (float s = 0.0f; s < leg; s += spacing) w.push_back(Vec3{-2.0f, -3.0f + s, 0.0f});
    for (float s = 0.0f; s <= leg + 1e-4f; s += spacing)
        w.push_back(Vec3{-2.0f + s, -3.0f + leg, 0.0f});
    return w;
}

inline Attack RandomWave(int from, int to, float delay = 0.0f) {
    Attack a;
    a.ballFrom = from;
    a.ballTo = to;
    a.delay = delay;
    return a;
}

inline Attack ListedWave(std::string balls, float delay = 0.0f) {
    Attack a;
    a.listBalls = std::move(balls);
    a.delay = delay;
    return a;
}

/// One level in its own World; a test may run several (different seeds) side by side.
class ChainLevel {
  public:
    explicit ChainLevel(std::uint64_t seed = 1) : world(engine::WorldConfig{seed, 1.0 / 60.0}) {
        GameState::Init();
    }

    Attacks Level(std::vector<Attack> waves, std::vector<Vec3> path0, std::vector<Vec3> path1 = {},
                  float speed = 0.5f) {
        Attacks a;
        a.speed = speed;
        a.numPaths = path1.empty() ? 1 : 2;
        a.colorball = 4;
        a.attacks = std::move(waves);
        a.paths.push_back(std::move(path0));
        if (!path1.empty()) a.paths.push_back(std::move(path1));
        return a;
    }

    /// Starts the level and runs its first frame (the chains set up their paths).
    void Start(const Attacks& a) {
        utils = &CreateTemplateHolder(world);
        driver = &world.CreateObject("Main").AddComponent<MainController>();
        driver->StartLevel(a);
        world.Step();
    }

    SphereController& Chain(int i = 0) {
        return *driver->sphereControllers.at(static_cast<std::size_t>(i));
    }
    Sphere& Ball(int i, int chain = 0) {
        return *Chain(chain).spheres.at(static_cast<std::size_t>(i));
    }

    void RunFor(double seconds) { world.Run(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Steps until pred holds (at most `limit` seconds); returns whether it did.
    template <class F>
    bool RunUntil(F pred, double limit = 60.0) {
        for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
            if (pred()) return true;
            world.Step();
        }
        return pred();
    }

    /// A section of `n` balls (kinds cycling through `kinds`) whose head sits `at` units along
    /// the chain's path; followers are placed behind it at once.
    Sphere& Section(int n, float at, std::vector<Type> kinds = {Type::Sphere1}, int chain = 0) {
        SphereController& c = Chain(chain);
        Sphere* head = nullptr;
        for (int i = 0; i < n; ++i) {
            Sphere& b = c.Spawn(i == 0, kinds[static_cast<std::size_t>(i) % kinds.size()]);
            if (i == 0) {
                head = &b;
                Place(b, at);
            }
        }
        for (Sphere* s = head->follower(); s != nullptr; s = s->follower()) {
            int idx = 0;
            s->pathIndex = s->leader()->pathIndex;
            if (auto p = s->GetPosition(*s->leader(), -1, 0.52f, idx)) {
                s->SetPosition(*p);
                s->pathIndex = idx;
            }
        }
        return *head;
    }

    /// Puts a ball `at` units of path length from the entry.
    void Place(Sphere& b, float at) {
        SphereController& c = *b.controller;
        int idx = 0;
        auto p = c.GetPosition(c.waypoints().front(), 0, 1, at, idx);
        ASSERT_TRUE(p.has_value());
        b.SetPosition(*p);
        b.pathIndex = idx;
    }

    /// Path length from the entry to a ball.
    float Along(const Sphere& b) {
        const SphereController& c = *b.controller;
        return c.LengthToEnd(0) - c.LengthToEnd(b.pathIndex) + b.DistanceToIndex();
    }

    engine::World world;
    MonoUtils* utils = nullptr;
    MainController* driver = nullptr;
};

class ChainTest : public ::testing::Test, public ChainLevel {};

}  // namespace chain_test
