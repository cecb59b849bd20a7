/*
 * Runs the trigger stage through whole world steps and checks who is told about which contact, and
 * in what order. The fixture's tests place circles that write their callbacks into one shared log;
 * after a step they take the log and compare it as a sequence, so a wrong order fails as surely as
 * a missing event. The broadphase tests skip the log and compare the stage's contact list with a
 * loop over all pairs on random fields. The last test places a rigidbody's motion between Update
 * and LateUpdate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/rigidbody.h"
#include "engine/triggers.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Logs "<object>:enter:<other object>" / "...:exit:..." and runs an optional reaction.
class ContactLog : public Component {
  public:
    // The log belongs to the caller and only its address is kept. Sharing one vector between
    // components is what records the order of callbacks across objects.
    ContactLog(std::vector<std::string>& log, std::function<void(Collider&)> onEnter = {})
        : log_(&log), onEnter_(std::move(onEnter)) {}
    void OnTriggerEnter(Collider& other) override {
        // The entry is written before the reaction runs, so the names are read before a reaction
        // can destroy the other object.
        log_->push_back(object().name() + ":enter:" + other.object().name());
        if (onEnter_) onEnter_(other);
    }
    void OnTriggerExit(Collider& other) override {
        log_->push_back(object().name() + ":exit:" + other.object().name());
    }

  private:
    std::vector<std::string>* log_;
    std::function<void(Collider&)> onEnter_;
};

// The framework builds a new fixture for each test, so the world and the log start empty.
class TriggersTest : public ::testing::Test {
  protected:
    // Two circles of the default radius touch when their centres are at most 1 apart. The order of
    // the calls is the order in which the colliders register, and the expected logs depend on it.
    Object& Circle(const std::string& name, Vec2 at, float radius = 0.5f) {
        Object& o = world.CreateObject(name);
        o.transform().SetPosition(Vec3{at, 0.0f});
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    // Hands over the entries and leaves the log empty, so each check sees just what happened since
    // the last one. Calling it without using the result drops the events of the setup.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    World world;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TriggersTest, OneEnterAndOneExitPerPairWithNothingWhileTouching) {
    Object& a = Circle("a", {0, 0});
    Object& b = Circle("b", {3, 0});
    world.Step();
    EXPECT_TRUE(Take().empty());
    b.transform().SetPosition({0.9f, 0, 0});
    world.Step();
    // One contact gives two callbacks; the side registered first hears first.
    EXPECT_EQ(Take(), (Log{"a:enter:b", "b:enter:a"}));
    for (float x : {0.5f, 0.2f, 1.0f}) {  // 1.0 is exactly r1 + r2: still touching
        b.transform().SetPosition({x, 0, 0});
        world.Step();
    }
    EXPECT_TRUE(Take().empty());
    // The pair is counted once, though both sides were told.
    EXPECT_EQ(world.triggers().contactCount(), 1u);
    b.transform().SetPosition({1.01f, 0, 0});
    world.Step();
    // The second step shows that the exit is not repeated.
    world.Step();
    EXPECT_EQ(Take(), (Log{"a:exit:b", "b:exit:a"}));
    EXPECT_EQ(world.triggers().contactCount(), 0u);
    (void)a;
}

struct ShapeCase {
    const char* what;
    bool boxA, boxB;
    // Box sizes are full widths, not halves: boxes 2 and 1 wide meet at a distance of 1 + 0.5 =
    // 1.5.
    Vec2 sizeA, sizeB;  // radius in x for circles
    Vec2 posB;
    // Scale and offset belong to A alone; B stays unscaled and centred on its object.
    Vec3 scaleA;
    Vec2 offsetA;
    bool touch;
};

TEST_F(TriggersTest, ShapesTouchIncludingTheBoundaryUnderScaleAndOffset) {
    // Some numbers behind the cases. The scale (0.5, -3) makes a radius of 0.5 * 3 = 1.5, which
    // with B's 0.5 reaches 2, past 1.9. An offset of 1 under a scale of 2 moves the centre to 2
    // and the radius to 1, so the edge at 3 plus B's 0.5 is exactly 3.5. Near the box corner the
    // bounds overlap, but the circle's centre is about 0.57 from the corner (1, 1) and its radius
    // is 0.5.
    const ShapeCase cases[] = {
        {"circles apart", false, false, {0.5f, 0}, {0.25f, 0}, {0.76f, 0}, Vec3{1}, {0, 0}, false},
        {"circles at r1+r2",
         false,
         false,
         {0.5f, 0},
         {0.25f, 0},
         {0.75f, 0},
         Vec3{1},
         {0, 0},
         true},
        {"scaled circle uses max |s|",
         false,
         false,
         {0.5f, 0},
         {0.5f, 0},
         {0, 1.9f},
         {0.5f, -3, 1},
         {0, 0},
         true},
        {"offset scales too",
         false,
         false,
         {0.5f, 0},
         {0.5f, 0},
         {3.5f, 0},
         {2, 1, 1},
         {1, 0},
         true},
        {"offset moves away",
         false,
         false,
         {0.5f, 0},
         {0.5f, 0},
         {0, 0},
         Vec3{1},
         {1.1f, 0},
         false},
        {"boxes edge to edge", true, true, {2, 1}, {1, 1}, {1.5f, 0.9f}, Vec3{1}, {0, 0}, true},
        {"boxes apart in y", true, true, {2, 1}, {1, 1}, {0, 1.01f}, Vec3{1}, {0, 0}, false},
        {"negative box scale", true, true, {2, 1}, {1, 1}, {2.4f, 0}, {-2, 1, 1}, {0, 0}, true},
        {"circle near box corner",
         true,
         false,
         {2, 2},
         {0.5f, 0},
         {1.4f, 1.4f},
         Vec3{1},
         {0, 0},
         false},
        {"circle on box side", true, false, {2, 2}, {0.5f, 0}, {1.5f, 0.9f}, Vec3{1}, {0, 0}, true},
        {"circle inside box", true, false, {4, 4}, {0.1f, 0}, {0.5f, 0.5f}, Vec3{1}, {0, 0}, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A world of its own for each case, so that contacts of earlier cases cannot enter the
        // count.
        World w;
        Object& a = w.CreateObject("a");
        a.transform().SetLocalScale(c.scaleA);
        // The cast gives both branches a common type; a box reference and a circle reference do
        // not convert to each other.
        Collider& ca = c.boxA
                           ? static_cast<Collider&>(a.AddComponent<BoxCollider>(c.sizeA, c.offsetA))
                           : a.AddComponent<CircleCollider>(c.sizeA.x, c.offsetA);
        Object& b = w.CreateObject("b");
        b.transform().SetPosition(Vec3{c.posB, 0});
        Collider& cb = c.boxB ? static_cast<Collider&>(b.AddComponent<BoxCollider>(c.sizeB))
                              : b.AddComponent<CircleCollider>(c.sizeB.x);
        w.Step();
        // The stage and the direct shape test must agree, so a failure of only one tells whether
        // the pair search or the geometry is at fault.
        EXPECT_EQ(w.triggers().contactCount(), c.touch ? 1u : 0u);
        EXPECT_EQ(ca.Overlaps(cb), c.touch);
    }
}

TEST_F(TriggersTest, SwitchingOffEndsTheContactWithExitButDestroyingIsSilent) {
    Object& a = Circle("a", {0, 0});
    // b and c lie 1.2 apart and never touch, so each event in this test involves a.
    Object& b = Circle("b", {0.6f, 0});
    Object& c = Circle("c", {-0.6f, 0});
    world.Step();
    Take();

    b.GetComponent<CircleCollider>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(Take(), (Log{"a:exit:b", "b:exit:a"}));
    b.GetComponent<CircleCollider>()->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Log{"a:enter:b", "b:enter:a"}));

    // This switches the whole object, where the steps above switched just the collider.
    c.SetActive(false);  // the inactive object's components hear the exit too
    world.Step();
    EXPECT_EQ(Take(), (Log{"a:exit:c", "c:exit:a"}));
    c.SetActive(true);
    world.Step();
    EXPECT_EQ(Take(), (Log{"a:enter:c", "c:enter:a"}));

    // Off and on again between two stages is no change at all.
    c.SetActive(false);
    c.SetActive(true);
    world.Step();
    EXPECT_TRUE(Take().empty());

    // Two ways of destroying: b goes with its object, c loses its collider while its log component
    // lives on. Neither c nor a hears an exit, yet the contacts are gone from the count.
    world.Destroy(b);
    world.Destroy(*c.GetComponent<CircleCollider>());
    world.Run(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.triggers().contactCount(), 0u);
    (void)a;
}

TEST_F(TriggersTest, CallbacksMayDestroyOrSwitchOffVolumesMidDispatch) {
    // All four touch; pairs in order (a,b), (a,c), (a,d), (b,c), (b,d), (c,d). a's enter with b
    // destroys c and switches d off, so no later pair with them begins, while b's components
    // still hear about a.
    Object& a = world.CreateObject("a");
    Object* c = nullptr;
    Object* d = nullptr;
    a.AddComponent<CircleCollider>(1.0f);
    // The lambda captures c and d by reference and reads them when it runs, so both must be
    // assigned before the first step.
    a.AddComponent<ContactLog>(log, [&](Collider& other) {
        // The guard matters later: when a meets d in the third step, c is already destroyed and
        // must not be touched again.
        if (other.object().name() != "b") return;
        world.Destroy(*c);
        d->GetComponent<CircleCollider>()->SetEnabled(false);
    });
    a.AddComponent<ContactLog>(log);  // a second component on the same object
    Circle("b", {0.2f, 0});
    c = &Circle("c", {0.4f, 0});
    d = &Circle("d", {0.6f, 0});
    world.Step();
    // Both of a's components hear about b, then b hears about a. The second of them still runs
    // although the first has just changed other volumes.
    EXPECT_EQ(Take(), (Log{"a:enter:b", "a:enter:b", "b:enter:a"}));
    world.Step();
    EXPECT_TRUE(Take().empty());  // no exit for contacts that never began
    d->GetComponent<CircleCollider>()->SetEnabled(true);
    world.Step();
    // With c gone, d begins contacts with a and with b. The pair (a, d) comes first and gives
    // three entries, as a has two logs.
    EXPECT_EQ(Take(), (Log{"a:enter:d", "a:enter:d", "d:enter:a", "b:enter:d", "d:enter:b"}));

    // Destroying the other side inside its own enter stops that pair's dispatch.
    Object& e = world.CreateObject("e");
    // Far from the first group, so that the volumes left there take no part.
    e.transform().SetPosition({10, 0, 0});
    e.AddComponent<CircleCollider>(0.5f);
    e.AddComponent<ContactLog>(log, [&](Collider& other) { world.Destroy(other.object()); });
    e.AddComponent<ContactLog>(log);
    Circle("f", {10.5f, 0});
    world.Run(3);
    // Only the first component of e gets its call. The second one and f's own log stay silent, and
    // the further steps bring no exit.
    EXPECT_EQ(Take(), (Log{"e:enter:f"}));
}

TEST_F(TriggersTest, CollidersOfOneObjectNeverTouchEachOther) {
    Object& a = Circle("a", {0, 0});
    a.AddComponent<BoxCollider>(Vec2{2, 2});
    Object& child = world.CreateObject("child", &a.transform());  // another object: it touches
    child.AddComponent<CircleCollider>(0.5f);
    world.Step();
    // The child overlaps both the circle and the box of its parent, which makes two contacts, each
    // telling a's single log. The child has no log, and a contact between a's own two shapes would
    // show up as a:enter:a.
    EXPECT_EQ(Take(), (Log{"a:enter:child", "a:enter:child"}));
    EXPECT_EQ(world.triggers().contactCount(), 2u);
}

TEST_F(TriggersTest, DispatchOrderIsExitsThenEntersByRegistrationOrder) {
    // Created out of spatial order, so a grid walk would visit them differently.
    Circle("p", {2, 0});
    Circle("q", {0, 0});
    Object& r = Circle("r", {1, 0});
    world.Step();
    // r touches both neighbours at exactly 1. The pair (p, r) precedes (q, r) because p was
    // registered before q, though q lies further left.
    EXPECT_EQ(Take(), (Log{"p:enter:r", "r:enter:p", "q:enter:r", "r:enter:q"}));
    r.transform().SetPosition({-1, 0, 0});
    Circle("s", {-1.5f, 0});
    world.Step();
    // r is now 3 away from p and 0.5 from s. Its distance to q is 1 again, on the other side, so
    // that contact goes on without an event.
    EXPECT_EQ(Take(), (Log{"p:exit:r", "r:exit:p", "r:enter:s", "s:enter:r"}));
}

TEST_F(TriggersTest, PersistentContactsSurviveASceneChange) {
    world.RegisterScene(0, "next", [](World&) {});
    Object& a = Circle("a", {0, 0});
    Object& b = Circle("b", {0.5f, 0});
    // Touches a and b but is not kept across the change. Its contacts have to vanish without an
    // exit while the one between a and b remains, with no second enter.
    Circle("gone", {-0.5f, 0});
    world.DontDestroyOnLoad(a);
    world.DontDestroyOnLoad(b);
    world.Step();
    Take();
    world.LoadScene(0);
    world.Run(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.triggers().contactCount(), 1u);
}

// The stage tests the bounds before the shapes; far from the origin, where a centre is rounded to
// a coarse step, the two can disagree about a pair that barely touches.
bool BoundsMeet(const WorldShape& a, const WorldShape& b) {
    // The comparisons include equality, since bounds that just meet count as touching.
    const Vec2 d = b.centre - a.centre;
    return std::abs(d.x) <= a.half.x + b.half.x && std::abs(d.y) <= a.half.y + b.half.y;
}

// The contact stage against a test of every pair, over a few frames of jitter, for layouts that
// take the broadphase's different ways: a dense field, clusters far apart (sparse cells), volumes
// beyond where a float tells cells apart, and a chain of exactly touching circles whose contact
// points lie on cell edges. Contacts must come in registration order.
TEST(TriggersBroadphase, MatchesBruteForceOnEveryKindOfLayout) {
    using Layout = std::function<Vec2(Random&, int)>;
    const struct {
        const char* name;
        Layout at;
        float jitter;
    } layouts[] = {
        {"dense field",
         [](Random& r, int) {
             return Vec2{r.Range(-8.0f, 8.0f), r.Range(-8.0f, 8.0f)};
         },
         0.3f},
        {"far clusters",
         [](Random& r, int i) {
             // The two remainders combine into 15 clusters of 40 volumes each, 900 apart in x and
             // 700 in y.
             return Vec2{static_cast<float>(i % 5) * 900.0f - 1800.0f,
                         static_cast<float>(i % 3) * -700.0f} +
                    Vec2{r.Range(-2.0f, 2.0f), r.Range(-2.0f, 2.0f)};
         },
         0.3f},
        {"beyond float cells",
         [](Random& r, int i) {
             // Near 3 million neighbouring floats are 0.25 apart, so the even volumes start on the
             // same x and jitter moves them in steps of that size.
             return Vec2{i % 2 == 0 ? 3.0e6f : r.Range(-3.0f, 3.0f), r.Range(-3.0f, 3.0f)};
         },
         0.3f},
        {"touching chain",
         [](Random&, int i) {
             // Centres at multiples of 0.5 with radii of 0.25 are exact in a float, so neighbours
             // touch without any rounding.
             return Vec2{0.5f * static_cast<float>(i), 0.25f};
         },
         0.0f},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The fixed seed makes a failing frame come back on the next run.
        World world(WorldConfig{.seed = 7});
        Random& rnd = world.random();
        std::vector<Collider*> colliders;
        // Zero jitter is what marks the chain. Another layout without jitter would also get the
        // chain's circles and its check on the number of contacts.
        const bool chain = layout.jitter == 0.0f;
        for (int i = 0; i < 600; ++i) {
            Object& o = world.CreateObject("o");
            o.transform().SetPosition({layout.at(rnd, i), 0});
            // The chain's fixed 5 falls through to the circle branch. For the others, 0 gives a
            // large box, 1 to 3 a small one and the rest circles.
            const int kind = chain ? 5 : rnd.Range(0, 20);
            if (kind == 0)  // a few areas much larger than the rest
                colliders.push_back(&o.AddComponent<BoxCollider>(
                    Vec2{rnd.Range(3.0f, 12.0f), rnd.Range(1.0f, 6.0f)}));
            else if (kind < 4)
                colliders.push_back(&o.AddComponent<BoxCollider>(
                    Vec2{rnd.Range(0.1f, 0.8f), rnd.Range(0.1f, 0.8f)}));
            else
                colliders.push_back(
                    &o.AddComponent<CircleCollider>(chain ? 0.25f : rnd.Range(0.05f, 0.4f)));
        }
        for (int frame = 0; frame < 20; ++frame) {
            world.Step();
            std::vector<std::pair<const Collider*, const Collider*>> got;
            world.triggers().ForEachContact([&](Collider& a, Collider& b) {
                got.push_back({&a, &b});
            });
            // The shapes must be read after the step and before the jitter below, so that both
            // sides judge the same positions.
            std::vector<WorldShape> shapes;
            for (const Collider* c : colliders) shapes.push_back(c->ComputeWorldShape());
            std::vector<std::pair<const Collider*, const Collider*>> want;
            // Colliders were added in registration order, so walking i < j gives the pairs in the
            // order the stage promises, with the earlier collider first.
            for (std::size_t i = 0; i < colliders.size(); ++i)
                for (std::size_t j = i + 1; j < colliders.size(); ++j)
                    if (BoundsMeet(shapes[i], shapes[j]) && ShapesOverlap(shapes[i], shapes[j]))
                        want.push_back({colliders[i], colliders[j]});
            // Comparing the lists as they are checks the members, their order and the order within
            // each pair.
            ASSERT_EQ(got, want) << "frame " << frame;
            if (chain) {
                // Each circle meets just the next one, as those two places apart are 1 away: 600
                // circles make 599 contacts.
                EXPECT_EQ(got.size(), colliders.size() - 1);
            }
            for (Collider* c : colliders) {
                Transform& t = c->transform();
                t.SetPosition(t.position() + Vec3{rnd.Range(-layout.jitter, layout.jitter),
                                                  rnd.Range(-layout.jitter, layout.jitter), 0});
            }
        }
    }
}

// The contact stage against a test of every pair while volumes are destroyed, switched off and
// on, and added between frames: the grid's scenes change size and the registry gets gaps.
TEST(TriggersBroadphase, MatchesBruteForceWhileVolumesComeAndGo) {
    World world(WorldConfig{.seed = 11});
    Random& rnd = world.random();
    std::vector<Collider*> colliders;  // in registration order, destroyed ones dropped
    // Appending to the list as the collider is created keeps it in registration order.
    auto add = [&] {
        Object& o = world.CreateObject("o");
        o.transform().SetPosition({rnd.Range(-6.0f, 6.0f), rnd.Range(-6.0f, 6.0f), 0});
        if (rnd.Range(0, 4) == 0)
            colliders.push_back(
                &o.AddComponent<BoxCollider>(Vec2{rnd.Range(0.1f, 0.8f), rnd.Range(0.1f, 0.8f)}));
        else
            colliders.push_back(&o.AddComponent<CircleCollider>(rnd.Range(0.05f, 0.4f)));
    };
    for (int i = 0; i < 300; ++i) add();
    for (int frame = 0; frame < 30; ++frame) {
        // There is no step in the loop header because an erase moves the next collider into place
        // k. Erasing keeps the order; swapping in the last element would be shorter but would
        // spoil the expected sequence.
        for (std::size_t k = 0; k < colliders.size();) {
            Collider& c = *colliders[k];
            const int roll = rnd.Range(0, 50);
            if (roll == 0) {
                world.Destroy(c.object());
                colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            // The collider and its object are switched separately, so a volume can be off for
            // either reason or both, and it needs both on to count again.
            if (roll == 1) c.SetEnabled(!c.enabled());
            if (roll == 2) c.object().SetActive(!c.object().activeSelf());
            Transform& t = c.transform();
            t.SetPosition(t.position() + Vec3{rnd.Range(-0.2f, 0.2f), rnd.Range(-0.2f, 0.2f), 0});
            ++k;
        }
        // New volumes come in before the step, so they are part of this same frame's comparison.
        for (int k = rnd.Range(0, 8); k > 0; --k) add();
        world.Step();
        std::vector<std::pair<const Collider*, const Collider*>> got, want;
        world.triggers().ForEachContact([&](Collider& a, Collider& b) { got.push_back({&a, &b}); });
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                const Collider& a = *colliders[i];
                const Collider& b = *colliders[j];
                // Switched-off volumes stay in the list and are passed over here; when they
                // return, they are expected at their old place in the order.
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
                const WorldShape sa = a.ComputeWorldShape(), sb = b.ComputeWorldShape();
                if (BoundsMeet(sa, sb) && ShapesOverlap(sa, sb)) want.push_back({&a, &b});
            }
        ASSERT_EQ(got, want) << "frame " << frame;
    }
}

// Both callbacks append to one vector, so each frame leaves two values: Update's at an even index,
// LateUpdate's at the odd one after it. The pointer has to be set before the first frame runs.
class Probe : public Component {
  public:
    std::vector<float>* seen = nullptr;
    void Update() override { seen->push_back(transform().position().x); }
    void LateUpdate() override { seen->push_back(transform().position().x); }
};

TEST(RigidbodyTest, MovesByVelocityAfterTheUpdatesWhileEnabled) {
    World world;
    Object& o = world.CreateObject("body");
    auto& body = o.AddComponent<Rigidbody>();
    // At 60 frames per second this is 0.1 in x and -0.05 in y per frame.
    body.velocity = {6.0f, -3.0f, 0.0f};
    std::vector<float> seen;
    o.AddComponent<Probe>().seen = &seen;
    world.Run(2);
    // Two frames of two values; the size is asserted first because the lines below index into the
    // vector.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[0], 0.0f);  // Update sees the position before this frame's motion
    EXPECT_FLOAT_EQ(seen[1], 0.1f);  // LateUpdate sees it after
    EXPECT_FLOAT_EQ(seen[3], 0.2f);
    EXPECT_FLOAT_EQ(o.transform().position().y, -0.1f);
    // The velocity stays set while the body is off. Three more frames would carry x to 0.5 if it
    // still moved.
    body.SetEnabled(false);
    world.Run(3);
    EXPECT_FLOAT_EQ(o.transform().position().x, 0.2f);
}

}  // namespace
