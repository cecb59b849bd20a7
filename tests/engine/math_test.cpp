/*
 * Checks the engine's scalar, vector and rotation helpers, mostly against values worked out by
 * hand. Results that must land on a value are compared exactly, the rest through a tolerance or
 * one of the two Expect helpers. Rotations are judged by where they send a vector or by their
 * closeness to a known one, since a quaternion and its negative turn alike. One test builds a
 * World and holds its transforms to the very bits of the plain formula. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::math;

namespace {

// The tolerance is absolute and applies to each axis alone, so widen it for large coordinates. A
// failure names the axis.
void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The rotation maps vectors the same way as the expected one (sign of q does not matter).
void ExpectSameRotation(Quat a, Quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // A slack of 1e-5 therefore lets about half a degree through. Inputs that are not of unit
    // length generally fail here even when they turn the same way.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        Vec3 start, target;
        float smoothTime, maxSpeed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, -4, 0}, 0.3f, INFINITY_F},
        {{-2, 5, 1}, {0, 0, 0}, 0.05f, INFINITY_F},  // shorter than a few frames
        {{0, 0, 0}, {10, 0, 0}, 0.5f, 2.0f},         // limited speed
    };
    // Each case runs 600 steps of 1/60 s, ten seconds in all. The speed-limited one needs at least
    // five of them, as it covers 10 units at no more than 2 per second.
    for (const Case& c : cases) {
        Vec3 p = c.start, v(0.0f);
        // The direction is fixed at the start, so the dot product below is negative short of the
        // target and positive beyond it. Recomputing it from p would hide an overshoot.
        const Vec3 dir = glm::normalize(c.target - c.start);
        float lastDist = glm::length(c.target - p);
        for (int i = 0; i < 600; ++i) {
            // The velocity goes in and out through v and must be the same variable from step to
            // step; the damping builds on what the last step left there.
            p = SmoothDamp(p, c.target, v, c.smoothTime, 1.0f / 60.0f, c.maxSpeed);
            // Never beyond the target along the approach direction, never moving away from it.
            EXPECT_LE(glm::dot(p - c.target, dir), 1e-5f);
            const float d = glm::length(c.target - p);
            EXPECT_LE(d, lastDist + 1e-6f);
            lastDist = d;
            if (c.maxSpeed < INFINITY_F) {
                EXPECT_LE(glm::length(v), c.maxSpeed + 1e-3f);
            }
        }
        ExpectVecNear(p, c.target, 1e-3f);
    }
    // Arriving fast: the step that would pass the target lands on it and stops the velocity.
    Vec3 v(100.0f, 0.0f, 0.0f);
    // At 100 units per second one step would cover about 1.67, past a target 1 away. Exact
    // equality is asked because the result must be the target itself, not a point near it.
    const Vec3 p = SmoothDamp(Vec3(0), Vec3(1, 0, 0), v, 0.3f, 1.0f / 60.0f);
    EXPECT_EQ(p, Vec3(1, 0, 0));
    EXPECT_EQ(v, Vec3(0.0f));
    float fv = -100.0f;
    // The scalar form has to stop in the negative direction too, where an overshoot means falling
    // below the target.
    EXPECT_EQ(SmoothDamp(0.0f, -1.0f, fv, 0.3f, 1.0f / 60.0f), -1.0f);
    EXPECT_EQ(fv, 0.0f);
}

TEST(Math, MoveTowardsNeverPassesTheTarget) {
    // The vector is 5 long, so a step of 2 covers two fifths of it: (1.2, 1.6). A step of exactly
    // 5 or more gives the target.
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2.0f), Vec3(1.2f, 1.6f, 0));
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0));
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 4, 0), 100.0f), Vec3(3, 4, 0));
    // No distance is left here. Dividing by it would give NaN, which compares unequal to
    // everything and fails the check.
    EXPECT_EQ(MoveTowards(Vec3(1), Vec3(1), 0.5f), Vec3(1));
    EXPECT_EQ(MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(MoveTowards(1.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(MoveTowards(2.0f, -1.0f, 1.0f), 1.0f);
    Vec3 p(0);
    // The way is about 1.414 long and takes 21 steps of 0.07. The remaining steps must leave the
    // point exactly where it landed, with no trembling around the target.
    for (int i = 0; i < 100; ++i) p = MoveTowards(p, Vec3(1, 1, 0), 0.07f);
    EXPECT_EQ(p, Vec3(1, 1, 0));
}

TEST(Math, ApproximateAndPositionEquality) {
    // The allowed difference grows with the values: about 1e-6 near 1, about 1e-3 near 1000.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0f + 2e-6f));
    EXPECT_TRUE(Approximately(1000.0f, 1000.0005f));  // relative
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));        // near zero only the tiny floor applies
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    // Positions have a wider limit: 9e-6 on one axis still counts as equal, 2e-5 does not.
    EXPECT_TRUE(PositionsEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000009f)));
    EXPECT_FALSE(PositionsEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.00002f)));
}

TEST(Math, ScalarHelpers) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The raw fraction is (9 - 2) / (4 - 2) = 3.5, held to 1. The next line has an empty range,
    // where 0 is expected instead of the NaN of 0 / 0.
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(Math, AnglesInDegrees) {
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(-1, 0, 0)), 180.0f, 1e-4f);
    // A zero vector has no direction; the agreed answer is 0 degrees.
    EXPECT_EQ(Angle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    // The sign follows the right-hand rule about the last argument: from x to y is positive about
    // +z, from x to -y negative.
    EXPECT_NEAR(SignedAngle(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(0, 0, 1)), -90.0f, 1e-4f);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // z first: x axis → y axis; then x by 90: y → z; then y by 90: z → x.
    ExpectVecNear(Euler(90, 90, 90) * Vec3(1, 0, 0), Vec3(1, 0, 0));
    // One angle at a time pins down which argument belongs to which axis and which way it turns,
    // which the combined case above could not tell apart.
    ExpectVecNear(Euler(0, 0, 90) * Vec3(1, 0, 0), Vec3(0, 1, 0));
    ExpectVecNear(Euler(90, 0, 0) * Vec3(0, 1, 0), Vec3(0, 0, 1));
    ExpectVecNear(Euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // A quaternion product applies its rightmost factor first: 50 about z, then 30 about x, then
    // 40 about y.
    ExpectSameRotation(
        Euler(30, 40, 50),
        AngleAxis(40, Vec3(0, 1, 0)) * AngleAxis(30, Vec3(1, 0, 0)) * AngleAxis(50, Vec3(0, 0, 1)));
    // Several sets of angles can describe one rotation, so the round trip compares rotations and
    // not the angles.
    for (const Vec3 e : {Vec3(10, 20, 30), Vec3(350, 100, 5), Vec3(0, 0, 270), Vec3(60, 300, 200)})
        ExpectSameRotation(Euler(ToEulerAngles(Euler(e))), Euler(e));
    ExpectVecNear(ToEulerAngles(Euler(10, 20, 30)), Vec3(10, 20, 30));
    // A negative angle reads back in its positive form, -90 as 270.
    ExpectVecNear(ToEulerAngles(Euler(0, 0, -90)), Vec3(0, 0, 270));
}

// Exact shortcuts must give the very bits of the plain arithmetic, signed zeros and
// infinities included: replays depend on it.
TEST(Math, ShortcutsMatchThePlainArithmeticBitForBit) {
    // Comparing words instead of floats is what makes the test strict: == takes 0 and -0 as equal
    // and a NaN as different from itself.
    const auto bits = [](Vec3 v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x),
                                            std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> points = {Vec3(0.3f, -1.7f, 0.0f), Vec3(-0.0f, 2.0f, -0.0f),
                                      Vec3(0.0f, -0.0f, 5.0f), Vec3(inf, 1.0f, 0.0f),
                                      Vec3(1e-40f, -3.0f, 0.0f)};
    World world;
    Object& frame = world.CreateObject("frame");  // identity rotation, unit scale
    Object& child = world.CreateObject("child", &frame.transform());
    // A zero origin still has to be added. With p.x = -0 and an origin of +0 the sum is +0, so a
    // shortcut that handed back p untouched would differ in the sign bit.
    for (const Vec3 origin : {Vec3(0.0f), Vec3(-0.0f, 0.0f, -0.0f), Vec3(1.5f, -2.0f, 0.0f)}) {
        frame.transform().SetLocalPosition(origin);
        for (const Vec3 p : points) {
            child.transform().SetLocalPosition(p);
            EXPECT_EQ(bits(child.transform().position()),
                      bits(kIdentity * (Vec3(1.0f) * p) + origin));
            // The other direction: a world position is set and the local one it leaves behind is
            // read.
            child.transform().SetPosition(p);
            const Vec3 local = glm::inverse(kIdentity) * (p - origin);
            EXPECT_EQ(bits(child.transform().localPosition()), bits(local));
        }
    }
    // A turn in world space under an unturned parent, against the full change of frames. A NaN
    // matches any NaN: its sign and payload follow the compiler's order of operands.
    using QuatBits = std::array<std::uint32_t, 4>;
    const auto turnBits = [](Quat q) {
        QuatBits b = std::bit_cast<QuatBits>(q);
        for (int i = 0; i < 4; ++i)
            if (std::isnan(q[i])) b[static_cast<std::size_t>(i)] = 0x7fc00000u;
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These are deliberately not all of unit length: (0.9, 0, 0, 0.43) has a squared length of
    // 0.9949. A path that normalised its result would change the bits.
    const std::vector<Quat> turns = {Quat(0.9f, 0.0f, 0.0f, 0.43f),  Quat(1.0f, 0.0f, 0.0f, 0.0f),
                                     Quat(0.0f, -0.0f, 1.0f, 0.0f),  Quat(-0.0f, 0.0f, 0.0f, -1.0f),
                                     Quat(0.5f, inf, 0.0f, 0.5f),    Quat(0.7f, 0.1f, nan, 0.7f),
                                     Quat(0.8f, -0.6f, 0.0f, 1e-40f)};
    // glm takes w first, so the second parent is half a turn about z. It covers the path where the
    // change of frames cannot be skipped.
    for (const Quat parentTurn : {kIdentity, Quat(0.0f, 0.0f, 0.0f, 1.0f)}) {
        frame.transform().SetLocalRotation(parentTurn);
        for (const Quat start : turns) {
            for (const Quat q : turns) {
                child.transform().SetLocalRotation(start);
                child.transform().RotateInWorld(q);
                // The start goes into world space, q multiplies from the left to turn about world
                // axes, and the inverse brings the result back. Keep the brackets: float products
                // grouped differently round differently.
                const Quat want = glm::inverse(parentTurn) * (q * (parentTurn * start));
                EXPECT_EQ(turnBits(child.transform().localRotation()), turnBits(want));
            }
        }
        // Turn after turn, as a rolling ball turns, each from the rotation the last one left.
        child.transform().SetLocalRotation(kIdentity);
        Quat want = kIdentity;
        for (int round = 0; round < 3; ++round) {
            // The turns holding infinity and NaN are left out. A NaN would spread through the
            // running product, and since NaNs match here, the later rounds would prove nothing.
            for (const Quat q : {turns[0], turns[2], turns[3], turns[6], turns[1]}) {
                child.transform().RotateInWorld(q);
                want = glm::inverse(parentTurn) * (q * (parentTurn * want));
                EXPECT_EQ(turnBits(child.transform().localRotation()), turnBits(want)) << round;
            }
        }
    }
    EulerMemo memo;
    // One memo serves the whole list. The second entry repeats the first; the next two differ from
    // it only in the sign of a zero, which a lookup by == would mistake for a repeat.
    for (const Vec3 e : {Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 3.0f, 0.0f), Vec3(-0.0f, 3.0f, 0.0f),
                         Vec3(0.0f, 3.0f, -0.0f), Vec3(12.5f, -7.0f, 0.0f)}) {
        const Quat want = Euler(e), got = memo(e);
        EXPECT_EQ(std::bit_cast<QuatBits>(got), std::bit_cast<QuatBits>(want));
    }
}

TEST(Math, FromToAndLookRotations) {
    // The target is 2 long, but only directions count.
    ExpectVecNear(FromToRotation(Vec3(1, 0, 0), Vec3(0, 2, 0)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
    // Opposite vectors leave the axis open, as their cross product is zero. Only the mapped vector
    // is checked, so any half turn that does the job passes.
    ExpectVecNear(FromToRotation(Vec3(1, 0, 0), Vec3(-1, 0, 0)) * Vec3(1, 0, 0), Vec3(-1, 0, 0));
    ExpectSameRotation(FromToRotation(Vec3(0), Vec3(1, 0, 0)), kIdentity);

    const Quat look = LookRotation(Vec3(1, 0, 0), Vec3(0, 1, 0));
    ExpectVecNear(look * Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectVecNear(look * Vec3(0, 1, 0), Vec3(0, 1, 0));
    // With forward on +x and up on +y, the x axis must go to up × forward = (0, 0, -1); the other
    // sign would be a mirror image, not a rotation.
    ExpectVecNear(look * Vec3(1, 0, 0), Vec3(0, 0, -1));
    // Flat-game use: forward stays +z, up turns to a direction in the plane.
    const Quat flat = LookRotation(Vec3(0, 0, 1), Vec3(-1, 1, 0));
    ExpectVecNear(flat * Vec3(0, 1, 0), glm::normalize(Vec3(-1, 1, 0)));
    ExpectVecNear(flat * Vec3(0, 0, 1), Vec3(0, 0, 1));
    ExpectSameRotation(LookRotation(Vec3(0), Vec3(0, 1, 0)), kIdentity);
    // Forward and up are parallel, so the roll about forward is undefined and is not checked.
    ExpectVecNear(LookRotation(Vec3(0, 3, 0), Vec3(0, 1, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
}

TEST(Math, RotationBlendsAreNormalisedAndTakeTheShortArc) {
    const Quat a = kIdentity, b = AngleAxis(90, Vec3(0, 0, 1));
    ExpectSameRotation(Slerp(a, b, 0.5f), AngleAxis(45, Vec3(0, 0, 1)));
    ExpectSameRotation(Lerp(a, b, 0.5f), AngleAxis(45, Vec3(0, 0, 1)));
    ExpectSameRotation(Slerp(a, b, 3.0f), b);  // t is clamped
    // -b is the same rotation: the blend must not go the long way round.
    ExpectSameRotation(Slerp(a, -b, 0.5f), AngleAxis(45, Vec3(0, 0, 1)));
    ExpectSameRotation(Lerp(a, -b, 0.5f), AngleAxis(45, Vec3(0, 0, 1)));
    // Without normalising, this blend would have a length of about 0.94.
    EXPECT_NEAR(glm::length(Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    // The limit is in degrees: 30 of the 90 between the two.
    ExpectSameRotation(RotateTowards(a, b, 30.0f), AngleAxis(30, Vec3(0, 0, 1)));
}

}  // namespace
