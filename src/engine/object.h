#pragma once
// A scene object: name, tag, active flag, transform and components. Objects are created by the
// World (directly or from a Template) and owned by it; game code holds Ref<Object>.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

class World;

class Object final : public Handled {
  public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    /// True from the moment it was destroyed until its memory goes at the end of the frame.
    bool destroyed() const { return !alive(); }

    /// Adds a component; its Awake/OnEnable run at once when the object is active (deferred to
    /// the end of the build when a template is building this object).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        ref.hasUpdate_ = !KeepsEmptyUpdate<T>();
        ref.hasLateUpdate_ = !KeepsEmptyLateUpdate<T>();
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->alive()) continue;
            // A final type has no subclasses: the cast succeeds exactly on its own type, which
            // comparing type ids tells more cheaply (the UI stage asks every frame).
            if constexpr (std::is_final_v<T>) {
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First matching component on this object or any descendant (depth first); inactive
    /// descendants are included only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            Object& o = child->object();
            if (!includeInactive && !o.activeSelf()) continue;
            if (auto* t = o.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    // True when T declares no Update (LateUpdate) of its own, so the frame need not call it.
    // When the name cannot be inspected from here (private or overloaded), T counts as having one.
    template <class T>
    static constexpr bool KeepsEmptyUpdate() {
        if constexpr (requires { &T::Update; })
            return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else
            return false;
    }
    template <class T>
    static constexpr bool KeepsEmptyLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else
            return false;
    }
    void Attach(std::unique_ptr<Component> c);
    /// Recounts updaters_ and lateUpdaters_ after components were removed.
    void CountUpdaters();
    void PropagateActive(bool wasActive);
    /// Recomputes activeInHierarchy_ here and below; called at once whenever an active flag or a
    /// parent link changes, so the cached value always equals the walk up the ancestors.
    void RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and all its ancestors
    bool building_ = false;          // a template is still adding components
    bool persistent_ = false;        // survives scene changes
    // How many of components_ have an Update / LateUpdate of their own: the frame loop passes
    // over an object with none without looking at its components, and stops after the last.
    std::uint32_t updaters_ = 0;
    std::uint32_t lateUpdaters_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Builds a configured object: the engine's form of a prefab. `build` adds components and
/// children and sets their values; Awake runs on all of them after it returns.
struct Template {
    std::string name;
    std::function<void(Object&)> build;
};

inline Transform& Component::transform() const {
    return object_->transform();
}
inline World& Component::world() const {
    return object_->world();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && alive() && object_->alive() && object_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
