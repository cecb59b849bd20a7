#include <gtest/gtest.h>

#include "shooter/insert_side.h"

using namespace beadline;
using engine::Vec3;

namespace {

struct SideCase {
    const char* name;
    Vec3 position, direction, front, back;
    InsertSide expected;
};

// The chain runs along +x: the front point lies at x = 0.52, the back point at x = −0.52.
const Vec3 FRONT{0.52f, 0.0f, 0.0f};
const Vec3 BACK{-0.52f, 0.0f, 0.0f};

class InsertSideTable : public ::testing::TestWithParam<SideCase> {};

TEST_P(InsertSideTable, FollowsDistanceAndAngle) {
    const SideCase& c = GetParam();
    EXPECT_EQ(InsertSideChoice::Choose(c.position, c.direction, c.front, c.back), c.expected)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertSideTable,
    ::testing::Values(
        // Clearly nearer one side: the nearer side wins whatever the angle.
        SideCase{"far nearer front", {0.4f, 0.3f, 0}, {-1, 0, 0}, FRONT, BACK, InsertSide::Front},
        SideCase{"far nearer back", {-0.4f, 0.3f, 0}, {1, 0, 0}, FRONT, BACK, InsertSide::Back},
        // Slightly nearer the front, but flying towards the back: the back wins.
        SideCase{"angle overrides front",
                 {0.05f, 0.3f, 0},
                 {-0.9f, -0.5f, 0},
                 FRONT,
                 BACK,
                 InsertSide::Back},
        // Slightly nearer the back, flying towards the front: the front wins.
        SideCase{"angle overrides back",
                 {-0.05f, 0.3f, 0},
                 {0.9f, -0.5f, 0},
                 FRONT,
                 BACK,
                 InsertSide::Front},
        // Slightly nearer the front and flying straight down between them: the nearer stays.
        SideCase{"angle too close to call",
                 {0.05f, 0.3f, 0},
                 {0, -1, 0},
                 FRONT,
                 BACK,
                 InsertSide::Front},
        // Equal distances fall to the back unless the front is much closer to the flight line.
        SideCase{"tie goes back", {0.0f, 0.3f, 0}, {0, -1, 0}, FRONT, BACK, InsertSide::Back},
        SideCase{"tie, aimed at front",
                 {0.0f, 0.3f, 0},
                 {0.8f, -0.6f, 0},
                 FRONT,
                 BACK,
                 InsertSide::Front},
        // Fired along the path at the ball's front: in front of it.
        SideCase{"along the path", {1.2f, 0.0f, 0}, {-1, 0, 0}, FRONT, BACK, InsertSide::Front}),
    [](const ::testing::TestParamInfo<SideCase>& p) {
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(InsertSide, AngleIsZeroForZeroVectors) {
    EXPECT_EQ(InsertSideChoice::AngleBetween({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(InsertSideChoice::AngleBetween({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    EXPECT_NEAR(InsertSideChoice::AngleBetween({1, 0, 0}, {0, 2, 0}), 90.0f, 1e-3f);
}

}  // namespace
