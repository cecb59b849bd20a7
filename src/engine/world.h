#pragma once
// The World: the current scene's objects, the persistent set, game time, the random source,
// input, trigger contacts, tweens, routines and the platform services.
//
// FRAME ORDER — one call of Step() advances game time by one fixed step (1/60 s):
//   1. input        latch the events queued since the last step, so every reader this frame
//                   sees the same pointer and back-key state; then the UI stage decides
//                   whether the pointer is over a control and delivers button clicks (ui.h),
//                   so game code that reads the pointer this frame already knows;
//   2. triggers     begin/end contacts from the positions left by the previous frame, before
//                   anything moves, so callbacks see the same geometry the renderer showed;
//   3. updates      Start for components that became ready, then Update of every active,
//                   enabled component (objects in creation order, components in added order),
//                   then every active, enabled Rigidbody moves by velocity × step (in the order
//                   the bodies woke), then the tweens, which therefore win over an Update or a
//                   body that set the same value;
//   4. routines     routines, timers and delayed calls that are due, in the order they were
//      and timers   started; a wait begun this frame is never due before the next frame;
//   5. late updates LateUpdate of every active, enabled component: followers see final positions;
//   6. destruction  objects and components destroyed this frame get OnDisable/OnDestroy and are
//                   freed; a requested scene change happens here, after the old scene is gone;
//   7. render       the render backend draws the result; before it, in builds with play
//                   invariants, the frame checks read the settled state (AddFrameCheck).
// Refs to destroyed things read as none at once; memory goes only at stage 6, so no stage ever
// iterates freed memory. Game time is frameCount × step: there is no wall clock in a World.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/services.h"

#ifndef BEADLINE_FRAME_CHECKS
#define BEADLINE_FRAME_CHECKS 0
#endif

namespace engine {

class TriggerWorld;
class TweenSystem;
class Scheduler;
class UiSystem;

struct WorldConfig {
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;
};

class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that game code's static helpers reach (the most recently created live one).
    static World& Current();
    static World* CurrentOrNull();

    // --- objects -----------------------------------------------------------------------------
    Object& CreateObject(std::string name, Transform* parent = nullptr);
    Object& Instantiate(const Template& t, Vec3 position = Vec3{0.0f}, Quat rotation = kIdentity,
                        Transform* parent = nullptr);
    /// Destroys the object (with its children and components) at this frame's destruction stage;
    /// with a delay, at the first destruction stage at least `delay` seconds later.
    void Destroy(Object& object, double delay = 0.0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);

    Object* Find(std::string_view name) const;  // active objects only, like a scene search
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    /// Every live object in creation order (for renderers and tools).
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : objects_)
            if (o->alive()) f(*o);
    }
    std::size_t objectCount() const;

    // --- scenes ------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    /// Replaces the current scene by scene `buildIndex` at the end of this frame (stage 6).
    /// Everything not persistent is destroyed, with its routines and timers.
    void LoadScene(int buildIndex);
    /// Loads a scene at once (between steps; for front ends and tests).
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    /// Raised after a scene was built (argument: its build index).
    Event<int> sceneLoaded;

    // --- time --------------------------------------------------------------------------------
    void Step();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    /// Game time at the start of the current frame, seconds.
    double time() const { return static_cast<double>(frameCount_) * config_.step; }
    float deltaTime() const { return static_cast<float>(config_.step); }
    std::uint64_t frameCount() const { return frameCount_; }

    // --- subsystems --------------------------------------------------------------------------
    Random& random() { return random_; }
    Input& input() { return input_; }
    TriggerWorld& triggers() { return *triggers_; }
    TweenSystem& tweens() { return *tweens_; }
    Scheduler& scheduler() { return *scheduler_; }
    UiSystem& ui() { return *ui_; }
    const UiSystem& ui() const { return *ui_; }
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    /// Raised for every live component on application pause/resume (front ends call this).
    void ApplicationPause(bool paused);

    // --- consistency checks ------------------------------------------------------------------
    /// True in builds that check the game's own state every frame (every build but Release).
    static constexpr bool kFrameChecks = BEADLINE_FRAME_CHECKS != 0;
    /// Adds a check of the game's own state, run after the destruction stage of every step while
    /// `owner` lives, in builds with kFrameChecks (elsewhere it is dropped). A check only reads,
    /// and reports what is wrong through BL_INVARIANT, so no result depends on whether it runs.
    void AddFrameCheck(const Component& owner, std::function<void()> check);

  private:
    friend class Object;
    friend class Component;
    void AwakeAndEnable(Object& o);
    void MarkDestroyed(Object& o);
    void FlushDestroyed();
    void DestroyScene();
    void RunStarts();
    void ListUpdaters();

    WorldConfig config_;
    std::uint64_t frameCount_ = 0;
    Random random_;
    Input input_;
    Services services_;
    std::vector<std::unique_ptr<Object>> objects_;
    // The objects with Update (LateUpdate) components, in creation order; listed again when
    // updatersChanged_.
    std::vector<Object*> updating_;
    std::vector<Object*> lateUpdating_;
    bool updatersChanged_ = true;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBuffer_;  // RunStarts' list of this frame
    std::size_t waitingStarts_ = 0;  // the front of pendingStart_ left waiting by RunStarts
    bool mayHaveWoken_ = false;      // an object was activated or a component enabled since
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    bool anyDestroyed_ = false;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::unique_ptr<TriggerWorld> triggers_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<UiSystem> ui_;
    World* previousCurrent_ = nullptr;
    struct FrameCheck {
        Ref<const Component> owner;
        std::function<void()> check;
    };
    std::vector<FrameCheck> frameChecks_;
};

/// Shortcuts through the current world, in the engine's usual spelling.
struct Time {
    static double time() { return World::Current().time(); }
    static float deltaTime() { return World::Current().deltaTime(); }
    static std::uint64_t frameCount() { return World::Current().frameCount(); }
};

}  // namespace engine
