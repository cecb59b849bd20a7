/*
 * Drives a state-machine animator and a track-based skeleton through world frames of 1/60 s and
 * compares what they report with frame counts worked out by hand. Each fixture builds a fresh
 * world holding one object with the component under test. Animator parameters are only recorded
 * when set and act in the next step, while SetAnimation changes its track at once. Listeners
 * collect entered states and finished animations, so repeated events show up as well as missing
 * ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/world.h"

using namespace engine;

namespace {

// A dialog-like graph: Idle --show--> show (0.5 s) --> Idle, Idle --hide--> hide (0.25 s) --> Gone.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anim.AddState("Idle");
        anim.AddState("show", 0.5f, "Idle");
        anim.AddState("hide", 0.25f, "Gone");
        anim.AddState("Gone");
        anim.AddTriggerTransition("Idle", "show", "show");
        anim.AddTriggerTransition("Idle", "hide", "hide");
        anim.AddBoolTransition(Animator::ANY_STATE, "off", true, "Gone");
        world.Step();  // Start
    }
    // Members are initialised in declaration order and both references are made from the world, so
    // it has to stay first.
    World world;
    Object& o = world.CreateObject("dialog");
    Animator& anim = o.AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerMovesAtLateUpdateAndTimedStateReturns) {
    EXPECT_EQ(anim.currentState(), "Idle");
    anim.SetTrigger("show");
    EXPECT_EQ(anim.currentState(), "Idle");  // not before the frame's late update
    world.Step();
    EXPECT_EQ(anim.currentState(), "show");
    EXPECT_FALSE(anim.IsTriggerSet("show"));  // consumed
    // The frame that entered "show" already counts towards its time: 1 + 28 = 29 frames, one short
    // of 0.5 s.
    world.Run(28);
    EXPECT_EQ(anim.currentState(), "show");
    world.Step();  // 30 frames = 0.5 s in "show"
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim.StateLength("hide"), 0.25f);
}

TEST_F(AnimatorTest, UnusedTriggerWaitsAndSpeedScalesTime) {
    anim.SetTrigger("show");
    world.Step();
    anim.SetTrigger("hide");  // "show" has no "hide" transition: the trigger stays set
    anim.speed = 0.5f;        // the rest of "show" (0.5 s − one frame) now takes 58 frames
    // 29 frames of "show" are left, and at half speed they take 58, so after 57 the state still
    // holds.
    world.Run(57);
    EXPECT_EQ(anim.currentState(), "show");
    world.Step();
    EXPECT_EQ(anim.currentState(), "Idle");
    // The return to Idle and the waiting "hide" trigger are not chained within one frame; the
    // trigger is used one step later.
    world.Step();
    EXPECT_EQ(anim.currentState(), "hide");
    anim.speed = 0.0f;
    // "hide" lasts 15 frames at normal speed, so still being there after 100 shows that zero speed
    // stops its clock.
    world.Run(100);
    EXPECT_EQ(anim.currentState(), "hide");
}

TEST_F(AnimatorTest, BoolTransitionFromAnyState) {
    std::vector<std::string> entered;
    anim.stateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    anim.SetBool("off", true);
    // The bool stays true for three frames and ANY_STATE covers "Gone" too, so re-entering the
    // current state would log three entries.
    world.Run(3);
    EXPECT_EQ(anim.currentState(), "Gone");
    EXPECT_EQ(entered, (std::vector<std::string>{"Gone"}));  // entered once, not every frame
    EXPECT_TRUE(anim.GetBool("off"));
    EXPECT_FALSE(anim.GetBool("unknown"));
    anim.SetFloat("speed", 2.5f);
    EXPECT_EQ(anim.GetFloat("speed"), 2.5f);
}

class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skel.SetAnimationLength("shoot", 0.5f);
        skel.complete.Add([this](int track, const std::string& name) {
            completed.push_back(std::to_string(track) + ":" + name);
        });
    }
    World world;
    Object& o = world.CreateObject("boss");
    SkeletonAnimation& skel = o.AddComponent<SkeletonAnimation>();
    std::vector<std::string> completed;
};

TEST_F(SkeletonTest, QueuedAnimationFollowsWhenTheCurrentEnds) {
    skel.SetAnimation(1, "shoot", false);
    skel.AddAnimation(1, "idle", true, 0.0f);
    EXPECT_EQ(skel.CurrentAnimation(1), "shoot");
    EXPECT_EQ(skel.CurrentAnimation(0), "");
    EXPECT_EQ(skel.QueuedCount(1), 1u);
    world.Run(29);
    EXPECT_EQ(skel.CurrentAnimation(1), "shoot");
    EXPECT_NEAR(skel.AnimationTime(1), 29.0f / 60.0f, 1e-4f);
    world.Step();  // 0.5 s
    EXPECT_EQ(skel.CurrentAnimation(1), "idle");
    EXPECT_EQ(completed, (std::vector<std::string>{"1:shoot"}));
    // The 60 frames make exactly one cycle, after which the track time wraps back to about 0
    // instead of growing to 1.
    world.Run(60);  // idle loops (default length 1 s) and reports each cycle
    EXPECT_EQ(skel.CurrentAnimation(1), "idle");
    EXPECT_EQ(completed, (std::vector<std::string>{"1:shoot", "1:idle"}));
    EXPECT_NEAR(skel.AnimationTime(1), 0.0f, 1e-4f);
}

TEST_F(SkeletonTest, DelayCountsFromTheEndAndSetAnimationDropsTheQueue) {
    skel.SetAnimation(0, "shoot", false);
    skel.AddAnimation(0, "die", false, 0.5f);
    // 45 frames are 0.75 s: past the end of "shoot" at 0.5 s, but before "die" is due at 1.0 s.
    world.Run(45);
    EXPECT_EQ(skel.CurrentAnimation(0), "shoot");  // ended, holding its last pose
    EXPECT_FLOAT_EQ(skel.AnimationTime(0), 0.5f);
    world.Run(15);  // 0.5 s + 0.5 s delay
    EXPECT_EQ(skel.CurrentAnimation(0), "die");

    skel.SetAnimation(2, "shoot", false);
    skel.AddAnimation(2, "idle", true);
    skel.SetAnimation(2, "caution", true);
    // Two seconds give a queued "idle" ample time to appear if replacing the animation had left it
    // in the queue.
    world.Run(120);
    EXPECT_EQ(skel.CurrentAnimation(2), "caution");
    EXPECT_EQ(skel.QueuedCount(2), 0u);
    // Queueing on an empty track with no delay plays at once.
    skel.AddAnimation(3, "idle", true);
    EXPECT_EQ(skel.CurrentAnimation(3), "idle");
}

TEST_F(SkeletonTest, CompleteListenerMayReplaceTheAnimation) {
    skel.complete.Add([this](int track, const std::string& name) {
        if (name == "shoot") skel.SetAnimation(track, "reload", false);
    });
    skel.SetAnimation(0, "shoot", false);
    skel.AddAnimation(0, "idle", true);
    // "shoot" ends on frame 30 and calls the listener; the extra frame would reveal the queued
    // "idle" taking over from "reload".
    world.Run(31);
    EXPECT_EQ(skel.CurrentAnimation(0), "reload");  // the listener's choice wins over the queue
    EXPECT_EQ(skel.QueuedCount(0), 0u);
}

}  // namespace
