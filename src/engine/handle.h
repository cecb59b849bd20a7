#pragma once
// Weak handles to engine-owned things (objects and components).
//
// Every `Handled` owns one slot in a process-wide table of {pointer, generation}. A `Ref<T>` stores
// the slot index and the generation it saw; it resolves to the target while the slot still holds
// that generation and to none once the target was destroyed (or the slot reused). Destroying a
// target invalidates its slot at once, even though the memory is freed later in the frame.
#include <cstdint>
#include <type_traits>

namespace engine {

class Handled;

struct Handle {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

namespace detail {
Handle AcquireSlot(Handled* target);
void ReleaseSlot(Handle h);
[[noreturn]] void NoneDereferenced();

struct Slot {
    Handled* target = nullptr;
    std::uint32_t generation = 1;
};
// The table's storage as the resolver reads it, kept up to date by handle.cpp. Plain data,
// zero before any slot exists, so refs resolve (to none) even during static initialisation.
struct SlotView {
    const Slot* slots = nullptr;
    std::uint32_t size = 0;
};
extern constinit SlotView g_slotView;

/// The target of a handle while its slot still holds that generation; slot 0 never holds one.
inline Handled* ResolveSlot(Handle h) {
    if (h.index >= g_slotView.size) return nullptr;
    const Slot& s = g_slotView.slots[h.index];
    return s.generation == h.generation ? s.target : nullptr;
}
}  // namespace detail

/// Base of everything a Ref can point at. Not copyable: the slot belongs to one target.
class Handled {
  public:
    Handled() : handle_(detail::AcquireSlot(this)) {}
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() { Invalidate(); }

    Handle handle() const { return handle_; }
    /// True until the target is destroyed (the moment Destroy is called, not when memory goes).
    bool alive() const { return alive_; }

  protected:
    /// Makes every Ref to this read as none. Idempotent.
    void Invalidate() {
        if (alive_) {
            alive_ = false;
            detail::ReleaseSlot(handle_);
        }
    }

  private:
    Handle handle_;
    bool alive_ = true;
};

/// A weak reference that reads as none once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): refs are made from pointers freely
        if (target != nullptr && target->alive()) handle_ = target->handle();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : handle_(other.handle()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr once it was destroyed.
    T* get() const {
        Handled* h = detail::ResolveSlot(handle_);
        return h == nullptr ? nullptr : static_cast<T*>(h);
    }
    /// The target, which must be alive: reaching through a ref that reads as none is a bug and
    /// stops the program with a message.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (target == nullptr) detail::NoneDereferenced();
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNone() const { return get() == nullptr; }
    void Reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    /// Two refs are equal when they name the same live target, or are both none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    Handle handle_;
};

}  // namespace engine
