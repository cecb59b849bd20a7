/*
 * Checks the tween system by stepping a real world a fixed number of frames and comparing
 * positions, values, frame numbers and callback counts; the easing and path functions are called
 * directly, without a world. A tween starts with a call on the world's TweenSystem, takes its
 * options and callbacks by chaining on the result, and advances as the world steps. At 60 steps a
 * second a duration is a step count: 0.5 s is 30 steps. The callbacks write to the test's locals
 * by reference, and the test reads those after the run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/world.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    World world;
    // Bound to a part of world, so it must stay declared after it: members are initialised in
    // declaration order.
    TweenSystem& tweens = world.tweens();
};

TEST_F(TweenTest, MoveCompletesInItsLastFrameWithTheExactEndValue) {
    Object& o = world.CreateObject("o");
    o.transform().SetPosition(Vec3(1, 0, 0));
    std::vector<Vec3> updates;
    std::vector<std::uint64_t> completedAt;
    tweens.MoveTo(o, Vec3(3, 2, 0), 0.2f)
        .SetEase(Ease::Default)
        .OnUpdate([&](Vec3 p) { updates.push_back(p); })
        .OnComplete([&] { completedAt.push_back(world.frameCount()); });
    // Eight steps more than the tween needs, so a late extra update or a second completion would
    // show up in the counts.
    world.Run(20);
    // 0.2 s at 60 frames a second: frames 0…11, completion in frame 11.
    ASSERT_EQ(updates.size(), 12u);
    EXPECT_EQ(completedAt, (std::vector<std::uint64_t>{11}));
    EXPECT_EQ(o.transform().position(), Vec3(3, 2, 0));
    EXPECT_EQ(updates.back(), Vec3(3, 2, 0));
    EXPECT_GT(updates.front().x, 1.0f);  // the first frame already moved
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, DelayedValueTweenStartsFromItsStartValue) {
    Object& owner = world.CreateObject("text");
    std::vector<std::pair<std::uint64_t, float>> alpha;
    bool done = false;
    tweens.Value(owner, 1.0f, 0.0f, 0.3f)
        .SetDelay(0.7f)
        .OnUpdate([&](float a) { alpha.emplace_back(world.frameCount(), a); })
        .OnComplete([&] { done = true; });
    // The delay of 0.7 s is 42 steps. These 41 steps are frames 0…40 and reach 0.683 s, one step
    // short of its end.
    world.Run(41);
    EXPECT_TRUE(alpha.empty());
    world.Run(19);  // through frame 59: 1.0 s after the start
    // Frame 41 ends the delay and reports progress 0, then the 18 steps of 0.3 s follow: 1 + 18 =
    // 19 updates, the last in frame 59.
    ASSERT_EQ(alpha.size(), 19u);
    EXPECT_EQ(alpha.front().first, 41u);
    EXPECT_NEAR(alpha.front().second, 1.0f, 1e-5f);
    EXPECT_EQ(alpha.back(), (std::pair<std::uint64_t, float>{59, 0.0f}));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, MoveTakesItsStartWhenTheDelayEnds) {
    Object& o = world.CreateObject("o");
    tweens.MoveLocalTo(o, Vec3(0, 10, 0), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Run(10);
    o.transform().SetLocalPosition(Vec3(0, 5, 0));  // moved by someone else during the delay
    world.Run(35);                                  // halfway through the move (linear)
    // 45 steps are 0.75 s, so 0.25 s of the 0.5 s move has passed: halfway from 5 to 10 is 7.5. A
    // start taken when the tween was created would give 5 instead. One step is worth 0.17 here, so
    // the tolerance of 0.1 also catches a move that is a frame off.
    EXPECT_NEAR(o.transform().localPosition().y, 7.5f, 0.1f);
}

TEST_F(TweenTest, StopTweensOptionallyFiresCompletion) {
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    int completeA = 0, completeB = 0, updatesB = 0;
    tweens.ScaleTo(a, Vec3(2), 1.0f).OnComplete([&] { ++completeA; });
    tweens.Value(a, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completeA; });
    tweens.MoveTo(b, Vec3(5, 0, 0), 1.0f).OnUpdate([&](Vec3) { ++updatesB; }).OnComplete([&] {
        ++completeB;
    });
    world.Run(5);
    const Vec3 scaleAtStop = a.transform().localScale();
    tweens.StopTweens(a);
    // With true the completion callback runs inside this call, which is why completeB is already 1
    // before the world steps again. The target is not moved to the end value and no further update
    // is sent, so updatesB stays at the 5 steps already run.
    tweens.StopTweens(b, true);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_EQ(completeB, 1);
    // Twice the tweens' duration: one that was still alive would reach its end here and raise a
    // count or change the scale.
    world.Run(120);
    EXPECT_EQ(completeA, 0);
    EXPECT_EQ(completeB, 1);
    EXPECT_EQ(updatesB, 5);
    EXPECT_EQ(a.transform().localScale(), scaleAtStop);
    EXPECT_LT(b.transform().position().x, 5.0f);  // left where it was
}

TEST_F(TweenTest, CompletionCallbacksMayStopTweensWhileStopping) {
    Object& c = world.CreateObject("c");
    Object& d = world.CreateObject("d");
    int completions = 0;
    tweens.Value(c, 0.0f, 1.0f, 1.0f).OnComplete([&] {
        ++completions;
        tweens.StopTweens(c, true);  // re-entrant: must not complete anything twice
        tweens.StopTweens(d, true);
    });
    tweens.Value(c, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.Value(d, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // No step has run, so the completions come from stopping alone. Three tweens exist, two on c
    // and one on d, and the first callback stops both objects while this call is still working
    // through c. A total of 3 means that each completed once, whichever of the nested calls got to
    // it.
    tweens.StopTweens(c, true);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, TweenOfDestroyedObjectDiesSilently) {
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    int calls = 0;
    tweens.MoveTo(a, Vec3(1, 0, 0), 0.5f).OnComplete([&] { ++calls; });
    // b destroys itself from its own update callback, mid-tween.
    tweens.Value(b, 0.0f, 1.0f, 0.5f)
        .OnUpdate([&](float v) {
            // The destroy call comes while the tween system is still inside this tween's callback,
            // so the tween has to end without its owner and without reaching OnComplete.
            if (v > 0.2f) world.Destroy(b);
        })
        .OnComplete([&] { ++calls; });
    world.Run(3);
    // Three of the 30 steps of a's move have run. The 60 steps that follow would be enough for
    // either tween to finish if it had outlived its owner.
    world.Destroy(a);
    world.Run(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, TweenStartedFromCompletionAdvancesNextFrame) {
    Object& o = world.CreateObject("o");
    std::vector<std::uint64_t> frames;
    // A duration of zero still waits for a step: it completes in frame 0, not inside MoveTo.
    tweens.MoveTo(o, Vec3(1, 0, 0), 0.0f).OnComplete([&] {
        frames.push_back(world.frameCount());
        // One step long and started while frame 0 is being processed. Had it been advanced in that
        // same frame, the log would read 0, 0 instead of 0, 1.
        tweens.MoveTo(o, Vec3(2, 0, 0), 1.0f / 60.0f).OnComplete([&] {
            frames.push_back(world.frameCount());
        });
    });
    world.Run(5);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_EQ(o.transform().position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, StopByIdAndRotate) {
    Object& o = world.CreateObject("o");
    const TweenId id = tweens.RotateTo(o, math::Euler(0, 0, 90), 0.5f).id();
    // Same object and same target as the first, so only the id tells them apart. After Stop(id)
    // the rotation can reach 90 degrees in the 30 steps only if this one was left alone.
    tweens.RotateTo(o, math::Euler(0, 0, 90), 0.5f);  // a second one keeps running
    EXPECT_TRUE(tweens.IsRunning(id));
    tweens.Stop(id);
    EXPECT_FALSE(tweens.IsRunning(id));
    world.Run(30);
    EXPECT_NEAR(math::Angle(o.transform().rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-2f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the curves must stay contiguous between Linear and InOutBounce;
    // one placed outside that range is not covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
        // The exact checks at 0 and 1 would pass even if a curve jumped there. Sampling just
        // inside both ends shows that it really approaches them.
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.05f) << e;
        EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.05f) << e;
    }
    EXPECT_EQ(EaseValue(Ease::Default, 0.3f), EaseValue(Ease::OutExpo, 0.3f));
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);   // backs up first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots, then settles
    // The first bounce touches 1 at t = 1/2.75, long before the end: 7.5625 × (1/2.75)² = 1.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
}

TEST(CatmullRom, FormulaAndPathThroughNodes) {
    // Evenly spaced collinear control points give a straight, evenly paced line.
    const std::vector<Vec3> line = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // The outer two points only shape the tangents, so five points make two sections, 0 to 1 and 1
    // to 2. t = 0.25 is the middle of the first one, x = 0.5.
    EXPECT_NEAR(CatmullRom(line, 0.25f).x, 0.5f, 1e-6f);
    EXPECT_EQ(CatmullRom(line, 1.0f), Vec3(2, 0, 0));
    // One section: u = t; check the polynomial at u = 0.5 by hand.
    const std::vector<Vec3> pts = {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {4, 4, 0}};
    // 0.5 × ((−a+3b−3c+d)/8 + (2a−5b+4c−d)/4 + (−a+c)/2 + 2b)
    EXPECT_NEAR(CatmullRom(pts, 0.5f).x, 1.4375f, 1e-5f);
    EXPECT_NEAR(CatmullRom(pts, 0.5f).y, 2.0f, 1e-5f);

    const std::vector<Vec3> nodes = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    // An open path gets an extra point at both ends by mirroring the neighbour: 2 × (0, 0) − (1,
    // 2) = (−1, −2), and 2 × (4, 0) − (3, 2) = (5, −2).
    EXPECT_EQ(PathControlPoints(nodes).front(), Vec3(-1, -2, 0));
    EXPECT_EQ(PathControlPoints(nodes).back(), Vec3(5, -2, 0));
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // Four nodes make three sections, so node k lies at t = k/3.
        const Vec3 p = PointOnPath(nodes, static_cast<float>(k) / 3.0f);
        EXPECT_NEAR(glm::length(p - nodes[k]), 0.0f, 1e-5f) << k;
    }
    // A closed loop wraps: its ends use the nodes across the seam.
    const std::vector<Vec3> loop = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    EXPECT_EQ(PathControlPoints(loop).front(), Vec3(1, 1, 0));
    EXPECT_EQ(PathControlPoints(loop).back(), Vec3(1, 0, 0));
    EXPECT_NEAR(PathLength({{0, 0, 0}, {3, 4, 0}}), 5.0f, 1e-4f);
}

TEST_F(TweenTest, MoveAlongPathEndsOnTheLastNode) {
    Object& o = world.CreateObject("token");
    const std::vector<Vec3> nodes = {{0, 0, -1}, {1, 1, -1}, {2, 0, -1}};
    bool done = false;
    tweens.MoveAlongPath(o, nodes, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    world.Run(15);
    // 15 of 30 steps with linear ease is t = 0.5, the joint between the two sections and so the
    // middle node.
    EXPECT_NEAR(glm::length(o.transform().position() - nodes[1]), 0.0f, 1e-4f);
    world.Run(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().position(), nodes[2]);
}

}  // namespace
