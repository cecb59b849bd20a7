#include "engine/world.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/triggers.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World(WorldConfig config)
    : config_(config),
      random_(config.seed),
      triggers_(std::make_unique<TriggerWorld>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      previousCurrent_(g_current) {
    BL_CHECK(config.step > 0.0);
    g_current = this;
}

World::~World() {
    // Tear down as a scene change would, persistent objects included, so that every component
    // gets its OnDestroy while the world is still whole.
    for (auto& o : objects_) o->persistent_ = false;
    DestroyScene();
    scheduler_.reset();
    tweens_.reset();
    triggers_.reset();
    if (g_current == this) g_current = previousCurrent_;
}

World& World::Current() {
    BL_CHECK(g_current != nullptr);
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

Object& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

Object& World::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    Object& o = CreateObject(t.name, parent);
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    o.building_ = true;
    if (t.build) t.build(o);
    o.building_ = false;
    // Children the template created were built with the parent; wake the whole subtree now.
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* cur = stack.back();
        stack.pop_back();
        cur->building_ = false;
        if (cur->alive() && cur->activeInHierarchy()) AwakeAndEnable(*cur);
        for (Transform* c : cur->transform().children()) stack.push_back(&c->object());
    }
    return o;
}

void World::AwakeAndEnable(Object& o) {
    if (o.building_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->alive()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!o.alive() || !o.activeInHierarchy()) return;  // Awake destroyed or hid it
        }
        if (c->alive() && c->enabled_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->OnEnable();
        }
        if (c->alive() && !c->started_) pendingStart_.emplace_back(c);
    }
}

void World::Destroy(Object& object, double delay) {
    if (!object.alive()) return;
    if (delay > 0.0) {
        delayedDestroy_.push_back({Ref<Object>(&object), time() + delay});
        return;
    }
    MarkDestroyed(object);
}

void World::MarkDestroyed(Object& o) {
    if (!o.alive()) return;
    o.Invalidate();
    for (auto& c : o.components_) c->Invalidate();
    for (Transform* child : o.transform().children()) MarkDestroyed(child->object());
    anyDestroyed_ = true;
}

void World::Destroy(Component& component) {
    component.Invalidate();
    anyDestroyed_ = true;
}

void World::DontDestroyOnLoad(Object& object) {
    object.transform().SetParent(nullptr);
    object.persistent_ = true;
}

Object* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive(); }));
}

// --- scenes ------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    BL_CHECK(buildIndex >= 0);
    if (scenes_.size() <= static_cast<std::size_t>(buildIndex))
        scenes_.resize(static_cast<std::size_t>(buildIndex) + 1);
    scenes_[static_cast<std::size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
    pendingScene_ = buildIndex;
}

const std::string& World::activeSceneName() const {
    static const std::string none;
    if (activeScene_ < 0 || static_cast<std::size_t>(activeScene_) >= scenes_.size()) return none;
    return scenes_[static_cast<std::size_t>(activeScene_)].name;
}

void World::DestroyScene() {
    for (auto& o : objects_)
        if (!o->persistent_) {
            // A persistent object's children are persistent with it.
            bool keep = false;
            for (Transform* t = o->transform().parent(); t; t = t->parent())
                keep = keep || t->object().persistent_;
            if (!keep) MarkDestroyed(*o);
        }
    delayedDestroy_.clear();
    triggers_->Clear();
    FlushDestroyed();
}

void World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes_.size() ||
        !scenes_[static_cast<std::size_t>(buildIndex)].builder) {
        Log().error("scene {} is not registered", buildIndex);
        return;
    }
    DestroyScene();
    tweens_->Clear();
    activeScene_ = buildIndex;
    scenes_[static_cast<std::size_t>(buildIndex)].builder(*this);
    sceneLoaded.Invoke(buildIndex);
}

// --- the frame -------------------------------------------------------------------------------

void World::RunStarts() {
    // The list is the components still waiting from earlier stages, then those queued since.
    // A waiting one can only have become ready through an activation or an enabling; without
    // one since the last look, the waiting stay as they are, in front, and only the new ones
    // are looked at: the same starts in the same order, without re-reading every waiting one.
    std::size_t from = 0;
    if (!mayHaveWoken_) {
        from = waitingStarts_;
        if (from == pendingStart_.size()) return;
    }
    mayHaveWoken_ = false;
    // Two buffers taking turns, so that a long list of waiting components costs no allocation.
    std::vector<Ref<Component>>& ready = startBuffer_;
    ready.assign(pendingStart_.begin() + static_cast<std::ptrdiff_t>(from), pendingStart_.end());
    pendingStart_.resize(from);
    std::size_t waiting = from;
    for (auto& ref : ready) {
        Component* c = ref.get();
        if (c == nullptr || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(ref);  // starts once it becomes ready
            ++waiting;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    ready.clear();
    // Queued by a Start among the waiting: not looked at yet, so the next stage reads them all.
    if (waiting != pendingStart_.size()) mayHaveWoken_ = true;
    waitingStarts_ = waiting;
}

void World::ListUpdaters() {
    // Only a component added since (which has not started, so does not update yet) or a
    // destruction changes which objects have updating components.
    if (!updatersChanged_) return;
    updatersChanged_ = false;
    updating_.clear();
    lateUpdating_.clear();
    for (const auto& o : objects_) {
        if (o->updaters_ > 0) updating_.push_back(o.get());
        if (o->lateUpdaters_ > 0) lateUpdating_.push_back(o.get());
    }
}

void World::AddFrameCheck(const Component& owner, std::function<void()> check) {
    if constexpr (kFrameChecks)
        frameChecks_.push_back({Ref<const Component>(&owner), std::move(check)});
}

void World::Step() {
    // 1. input, then the UI stage
    input_.Latch();
    ui_->Step();
    // 2. trigger contacts
    triggers_->Step();
    // 3. updates (then tweens)
    RunStarts();
    ListUpdaters();
    // Only an Update can destroy or deactivate the object; once its last component with an
    // Update is passed, the rest have none (components added meanwhile come after the first m).
    for (std::size_t i = 0, n = updating_.size(); i < n; ++i) {
        Object& o = *updating_[i];
        if (!o.alive() || !o.activeInHierarchy()) continue;
        std::uint32_t left = o.updaters_;
        for (std::size_t k = 0, m = o.components_.size(); k < m && left > 0; ++k) {
            Component& c = *o.components_[k];
            if (!c.hasUpdate_) continue;
            --left;
            if (!c.started_ || !c.enabled_ || !c.alive()) continue;
            c.Update();
            if (!o.alive() || !o.activeInHierarchy()) break;
        }
    }
    triggers_->MoveBodies(deltaTime());
    tweens_->Update(deltaTime());
    // 4. routines and timers
    scheduler_->Tick();
    // 5. late updates
    ListUpdaters();
    for (std::size_t i = 0, n = lateUpdating_.size(); i < n; ++i) {
        Object& o = *lateUpdating_[i];
        if (!o.alive() || !o.activeInHierarchy()) continue;
        std::uint32_t left = o.lateUpdaters_;
        for (std::size_t k = 0, m = o.components_.size(); k < m && left > 0; ++k) {
            Component& c = *o.components_[k];
            if (!c.hasLateUpdate_) continue;
            --left;
            if (!c.started_ || !c.enabled_ || !c.alive()) continue;
            c.LateUpdate();
            if (!o.alive() || !o.activeInHierarchy()) break;
        }
    }
    // 6. destruction (and a requested scene change)
    const double now = time();
    for (auto& d : delayedDestroy_)
        if (d.object && now + 1e-9 >= d.at) MarkDestroyed(*d.object);
    std::erase_if(delayedDestroy_,
                  [now](const DelayedDestroy& d) { return !d.object || now + 1e-9 >= d.at; });
    FlushDestroyed();
    if (pendingScene_ >= 0) {
        const int scene = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(scene);
    }
    if constexpr (kFrameChecks) {
        std::erase_if(frameChecks_, [](const FrameCheck& c) { return !c.owner; });
        for (std::size_t i = 0; i < frameChecks_.size(); ++i)
            if (frameChecks_[i].owner) frameChecks_[i].check();
    }
    // 7. render
    if (services_.render) services_.render->Render(*this);
    ++frameCount_;
}

void World::FlushDestroyed() {
    // OnDisable/OnDestroy may destroy more; loop until nothing new was marked.
    while (anyDestroyed_) {
        anyDestroyed_ = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            Object& o = *objects_[i];
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.alive() || c.object_ == nullptr) continue;
                if (c.enableNotified_) {
                    c.enableNotified_ = false;
                    c.OnDisable();
                }
                if (c.awoken_) c.OnDestroy();
                c.object_ = nullptr;  // marks "OnDestroy done"
            }
        }
        if (anyDestroyed_) continue;
        scheduler_->DropDead();
        for (auto& o : objects_)
            if (std::erase_if(o->components_, [](const auto& c) { return c->object_ == nullptr; }) >
                0)
                o->CountUpdaters();
        for (auto& o : objects_)
            if (!o->alive()) o->transform().DetachFromParent();
        // Children of a dead parent were marked with it; detaching above keeps links sane.
        std::erase_if(objects_, [](const auto& o) { return !o->alive(); });
        updatersChanged_ = true;
    }
}

void World::ApplicationPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.alive()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k)
            if (o.components_[k]->alive()) o.components_[k]->OnApplicationPause(paused);
    }
}

}  // namespace engine
