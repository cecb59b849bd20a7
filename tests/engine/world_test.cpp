/*
 * Runs small worlds one frame at a time and checks in which order, and in which frame, the engine
 * calls component hooks, timers, routines, scene changes and destruction. Recorder components
 * append "name:hook" lines through g_log to the fixture's log, and tests compare that log with an
 * exact expected sequence. Tests that care about time count frames instead: the first Step is
 * frame 0 and a step lasts 1/60 s, so a delay of 0.5 s falls due in frame 30. The random number
 * test at the end stands apart and needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scheduler.h"
#include "engine/timer.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null otherwise. It is a
// global so that components declared inside test bodies can write to the same log without being
// handed it.
std::vector<std::string>* g_log = nullptr;

// Records every lifecycle call, so tests can compare against the documented order.
class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Log(const std::string& what) {
        // The null check drops hooks that run after TearDown, such as any called while the
        // fixture's World is being destroyed.
        if (g_log) g_log->push_back(name + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // Declared before world, so it is destroyed after it: callbacks held by the world that capture
    // the log never outlive it.
    std::vector<std::string> log;
    World world;
};

TEST_F(WorldTest, LifecycleFollowsTheFrameOrder) {
    Object& o = world.CreateObject("a");
    auto& r = o.AddComponent<Recorder>("a");
    Object& other = world.CreateObject("b");
    other.AddComponent<Recorder>("b");
    // Owned by b, so destroying a later cannot cancel it. With zero delay it skips frame 0 and
    // runs in frame 1, between the updates and the late updates.
    Timer::Schedule(other, 0.0, [&] { log.push_back("timer"); });
    world.Step();
    world.Step();
    // Destruction is split in two: references read as none at once, while OnDisable and OnDestroy
    // wait until the end of the next step, after b's LateUpdate. a gets no Update in that frame.
    world.Destroy(o);
    EXPECT_FALSE(Ref<Recorder>(&r));  // reads as none before the memory goes
    world.Step();
    const std::vector<std::string> expected = {
        "a:Awake",      "a:OnEnable",   "b:Awake",     "b:OnEnable",  // creation
        "a:Start",      "b:Start",      "a:Update",    "b:Update",     "a:LateUpdate",
        "b:LateUpdate",                                                                 // frame 0
        "a:Update",     "b:Update",     "timer",       "a:LateUpdate", "b:LateUpdate",  // frame 1
        "b:Update",     "b:LateUpdate", "a:OnDisable", "a:OnDestroy",                   // frame 2
    };
    EXPECT_EQ(log, expected);
}

// Adds a recorder to another object from its Start: queued in the middle of the starts.
class StartSpawner : public Recorder {
  public:
    StartSpawner(std::string n, Object& target) : Recorder(std::move(n)), target_(&target) {}
    void Start() override {
        Recorder::Start();
        // Awake and OnEnable run here, but the new component's Start must wait for the next frame
        // rather than join the pass in progress.
        target_->AddComponent<Recorder>("spawned");
    }

  private:
    // Not owned; the target has to be alive when Start runs. The test passes the component's own
    // object, which guarantees that.
    Object* target_;
};

// The queue order is p, q, r, s. The first three are held back in three different ways: a disabled
// component, an inactive object and an inactive parent. Each must keep its place in the queue
// until it is ready.
TEST_F(WorldTest, WaitingComponentsStartInQueueOrderOnceReadyHoweverTheyWake) {
    Object& p = world.CreateObject("p");
    auto& disabled = p.AddComponent<Recorder>("p");
    Object& q = world.CreateObject("q");
    q.AddComponent<Recorder>("q");
    Object& r = world.CreateObject("r");
    r.AddComponent<Recorder>("r");
    Object& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    Object& s = world.CreateObject("s");
    s.AddComponent<StartSpawner>("s", s);
    disabled.SetEnabled(false);
    q.SetActive(false);
    r.transform().SetParent(&hidden.transform());  // inactive under an inactive parent
    // Returns the Start lines logged since the previous call and empties the log, so each check
    // below sees just the step before it.
    auto starts = [&] {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.ends_with(":Start")) out.push_back(line);
        log.clear();
        return out;
    };
    world.Step();
    EXPECT_EQ(starts(), (std::vector<std::string>{"s:Start"}));
    world.Step();  // nothing woke: only the one queued by s's Start
    EXPECT_EQ(starts(), (std::vector<std::string>{"spawned:Start"}));
    world.Step();
    EXPECT_TRUE(starts().empty());
    r.transform().SetParent(nullptr);  // active again only by leaving its inactive parent
    world.Step();
    EXPECT_EQ(starts(), (std::vector<std::string>{"r:Start"}));
    // q wakes before p, yet p starts first because it was queued first: waking makes a component
    // ready without moving it to the back.
    q.SetActive(true);  // woken in the reverse of their queue order
    disabled.SetEnabled(true);
    world.Step();
    EXPECT_EQ(starts(), (std::vector<std::string>{"p:Start", "q:Start"}));
}

TEST_F(WorldTest, TimerDelayZeroRunsNextFrameAndDelaysCountGameTime) {
    Object& o = world.CreateObject("owner");
    std::vector<std::uint64_t> ranAt;
    Timer::Schedule(o, 0.0, [&] { ranAt.push_back(world.frameCount()); });
    // Due at 1.2 × 60 = 72, so it runs in frame 72, well inside the 100 frames.
    Timer::Schedule(o, 1.2, [&] { ranAt.push_back(world.frameCount()); });
    world.Run(100);
    EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{1, 72}));  // 1.2 s at 60 steps a second
}

TEST_F(WorldTest, TimerNeverRunsForDestroyedOrDeactivatedOwner) {
    Object& gone = world.CreateObject("gone");
    Object& hidden = world.CreateObject("hidden");
    Object& child = world.CreateObject("child", &hidden.transform());
    int runs = 0;
    Timer::Schedule(gone, 0.5, [&] { ++runs; });
    // The owner is the child, but it is the parent that gets deactivated below: losing activity
    // through an ancestor cancels the timer just as well.
    Timer::Schedule(child, 0.5, [&] { ++runs; });
    world.Step();
    world.Destroy(gone);
    hidden.SetActive(false);
    hidden.SetActive(true);  // reactivating does not bring the task back
    // Carries the clock past 0.5 s, when both tasks would have run, so a count of zero means they
    // were dropped and not merely late.
    world.Run(60);
    EXPECT_EQ(runs, 0);
}

// Records 0, then 0.5 (frame 30), then 0.5 + 1/60 (frame 31), and after that ticks until its owner
// stops it. The arguments are references kept across suspensions, so what they refer to must
// outlive the routine.
Routine Counter(int& ticks, std::vector<double>& times, World& w) {
    times.push_back(w.time());
    co_await Wait(0.5);
    times.push_back(w.time());
    co_await NextFrame();
    times.push_back(w.time());
    for (;;) {
        ++ticks;
        // Suspends on each pass; without it the endless loop would never hand control back to the
        // world.
        co_await Wait(0.0);
    }
}

Routine Child(std::vector<int>& order) {
    order.push_back(2);
    co_await Wait(0.1);
    order.push_back(3);
}

Routine Parent(std::vector<int>& order) {
    order.push_back(1);
    // Runs the child at once up to its wait, which is why 1 and 2 are both recorded before
    // StartRoutine returns. 4 follows only when the child has finished.
    co_await Child(order);
    order.push_back(4);
}

TEST_F(WorldTest, RoutinesWaitAndStopWithTheirOwner) {
    Object& o = world.CreateObject("o");
    auto& c = o.AddComponent<Component>();
    int ticks = 0;
    std::vector<double> times;
    c.StartRoutine(Counter(ticks, times, world));
    ASSERT_EQ(times.size(), 1u);  // ran at once up to its first wait
    world.Run(40);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.5, 1e-9);
    EXPECT_NEAR(times[2], 0.5 + 1.0 / 60.0, 1e-9);
    const int before = ticks;
    o.SetActive(false);
    world.Run(5);
    o.SetActive(true);
    world.Run(5);
    EXPECT_EQ(ticks, before);
    // The routine is removed from the scheduler, not paused, so reactivating the object has
    // nothing to resume.
    EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(WorldTest, SubRoutineResumesItsParent) {
    Object& o = world.CreateObject("o");
    auto& c = o.AddComponent<Component>();
    std::vector<int> order;
    c.StartRoutine(Parent(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    world.Run(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    // A destroyed owner drops a routine that is inside a sub-routine without resuming it.
    std::vector<int> second;
    c.StartRoutine(Parent(second));
    world.Destroy(o);
    world.Run(10);
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

TEST_F(WorldTest, InvokeSurvivesDeactivationButNotDestruction) {
    Object& o = world.CreateObject("o");
    auto& c = o.AddComponent<Component>();
    int calls = 0;
    // Due in frame 6, within the ten frames run below. Unlike a timer or routine, the call still
    // happens while the object is inactive.
    c.Invoke(0.1, [&] { ++calls; });
    o.SetActive(false);
    world.Run(10);
    EXPECT_EQ(calls, 1);
    o.SetActive(true);
    c.Invoke(0.1, [&] { ++calls; });
    // Destroys just the component; its object stays alive and active, so the pending call is tied
    // to the component itself.
    world.Destroy(c);
    world.Run(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(WorldTest, DestroyWithDelayAndChildrenGoWithParent) {
    Object& parent = world.CreateObject("p");
    Object& child = world.CreateObject("c", &parent.transform());
    Ref<Object> p(&parent), c(&child);
    world.Destroy(parent, 0.25);
    // Ends with frame 13, at about 0.217 s, so the parent is still there. The two further frames
    // reach frame 15, which is 0.25 s exactly.
    world.Run(14);
    EXPECT_TRUE(p);
    world.Run(2);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, RefsReadNoneAfterSlotReuse) {
    Object& a = world.CreateObject("a");
    Ref<Object> ra(&a);
    world.Destroy(a);
    world.Step();
    Object& b = world.CreateObject("b");  // likely reuses a's slot
    EXPECT_FALSE(ra);
    EXPECT_EQ(Ref<Object>(&b).get(), &b);
}

TEST_F(WorldTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void Update() override {
            if (!done) object().world().CreateObject("late").AddComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    world.CreateObject("s").AddComponent<Spawner>();
    world.Step();
    // Awake and OnEnable run inside the spawner's Update, while Start, Update and LateUpdate are
    // all absent from this frame. The log is not cleared, so the next frame's lines begin at index
    // 2.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    world.Step();
    EXPECT_EQ(log[2], "late:Start");
    EXPECT_EQ(log[3], "late:Update");
}

TEST_F(WorldTest, TemplateWakesComponentsAfterBuild) {
    struct Config : Component {
        int value = 0;
        // Tells the failures apart: -1 means Awake never ran, 0 that it ran before the builder set
        // the value.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Template t{"thing", [](Object& o) { o.AddComponent<Config>().value = 7; }};
    Object& o = world.Instantiate(t, Vec3(1, 2, 0));
    EXPECT_EQ(o.GetComponent<Config>()->seenInAwake, 7);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(o.name(), "thing");
}

TEST_F(WorldTest, SceneChangeKeepsPersistentObjectsOnly) {
    Ref<Object> persistent;
    world.RegisterScene(0, "home", [&](World& w) {
        Object& keep = w.CreateObject("services");
        w.DontDestroyOnLoad(keep);
        persistent = Ref<Object>(&keep);
        Object& o = w.CreateObject("button");
        Timer::Schedule(o, 0.5, [] { FAIL() << "a scene's timers die with it"; });
    });
    world.RegisterScene(1, "map", [](World& w) { w.CreateObject("map"); });
    world.LoadSceneNow(0);
    world.Step();
    world.LoadScene(1);
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "map");
    EXPECT_TRUE(persistent);
    EXPECT_EQ(world.Find("button"), nullptr);
    EXPECT_NE(world.Find("map"), nullptr);
    // Runs a full second more, past the 0.5 s timer of the button that went with the first scene;
    // had the timer survived, its FAIL would be reached here.
    world.Run(60);
}

// The frame loop skips components without hooks of their own; it must still find hooks that
// are inherited from a game base class, private, or declared only for LateUpdate.
TEST_F(WorldTest, UpdatesReachInheritedPrivateAndLateOnlyHooks) {
    struct Base : Component {
        void Update() override { g_log->push_back("base:Update"); }
    };
    struct Inherits : Base {};  // Update comes from Base
    class Hidden : public Component {
        void Update() override { g_log->push_back("hidden:Update"); }
    };
    struct LateOnly : Component {
        void LateUpdate() override { g_log->push_back("late:LateUpdate"); }
    };
    struct Plain : Component {};
    Object& o = world.CreateObject("o");
    o.AddComponent<Plain>();
    o.AddComponent<Inherits>();
    world.CreateObject("h").AddComponent<Hidden>();
    world.CreateObject("l").AddComponent<LateOnly>();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"base:Update", "hidden:Update", "late:LateUpdate"}));
    // Once its updater is gone the object is passed over; a new one is found again.
    log.clear();
    world.Destroy(*o.GetComponent<Inherits>());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"hidden:Update", "late:LateUpdate"}));
    log.clear();
    // Added last, yet its Update is logged first again: updates go by the order of the objects,
    // and o was created before the other two.
    o.AddComponent<Inherits>();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"base:Update", "hidden:Update", "late:LateUpdate"}));
}

// The frame stops at an object's last updating component: one added to the object during its
// own Update (after the others) starts the next frame, and one removed leaves the rest updating.
TEST_F(WorldTest, EveryUpdatingComponentOfAnObjectUpdatesAmongPlainOnes) {
    struct Plain : Component {};
    struct Grower : Recorder {
        using Recorder::Recorder;
        void Update() override {
            Recorder::Update();
            // Added after b while a is updating: b must still update this frame, and c must get
            // neither Update nor LateUpdate until it has started.
            if (!grown) object().AddComponent<Recorder>("c");
            grown = true;
        }
        bool grown = false;
    };
    Object& o = world.CreateObject("o");
    o.AddComponent<Plain>();
    o.AddComponent<Grower>("a");
    o.AddComponent<Plain>();
    o.AddComponent<Recorder>("b");
    log.clear();
    world.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "c:Awake", "c:OnEnable",
                                        "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "a:Update", "b:Update", "c:Update",
                                             "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
    log.clear();
    world.Destroy(*o.GetComponent<Grower>());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate",
                                             "a:OnDisable", "a:OnDestroy"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate"}));
}

TEST_F(WorldTest, ActiveInHierarchyFollowsFlagsAndReparenting) {
    Object& root = world.CreateObject("root");
    Object& mid = world.CreateObject("mid", &root.transform());
    Object& leaf = world.CreateObject("leaf", &mid.transform());
    Object& other = world.CreateObject("other");
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf's own flag was never off; it was inactive through root alone, so a move under an
    // active parent is enough to bring it back.
    leaf.transform().SetParent(&other.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
    mid.SetActive(false);
    root.SetActive(true);
    leaf.transform().SetParent(&mid.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    other.SetActive(false);
    // mid's own flag is on, so the inactive state comes from other and has to reach the leaf two
    // levels down.
    mid.transform().SetParent(&other.transform());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    // Both generators must make the same calls in the same order, integer then float, to stay in
    // step.
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is excluded for integers, so this draws 3 to 6; the float range below
        // may reach both ends.
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
