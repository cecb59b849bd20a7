#pragma once
// Multicast callbacks. Subscribers add a callback when they start and remove it (by the returned
// id) when they are destroyed; a callback added with an owner is also skipped once that owner is
// gone, so a forgotten removal cannot call into a destroyed component.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/handle.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Id = std::uint64_t;

    Id Add(std::function<void(Args...)> fn) {
        return AddImpl(Ref<Handled>{}, false, std::move(fn));
    }
    Id Add(Handled& owner, std::function<void(Args...)> fn) {
        return AddImpl(Ref<Handled>(&owner), true, std::move(fn));
    }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
    }
    void Clear() { entries_.clear(); }
    bool Empty() const {
        for (const auto& e : entries_)
            if (!e.removed) return false;
        return true;
    }

    /// Calls every live subscriber in the order they were added. Subscribers added during the
    /// call are not called this time; removed ones are skipped at once.
    void Invoke(Args... args) {
        const std::size_t n = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].owned && !entries_[i].owner) continue;
            auto fn = entries_[i].fn;  // the entry may move if a callback adds subscribers
            fn(args...);
        }
        if (--depth_ == 0) Compact();
    }

  private:
    struct Entry {
        Id id;
        Ref<Handled> owner;
        bool owned;
        bool removed = false;
        std::function<void(Args...)> fn;
    };
    Id AddImpl(Ref<Handled> owner, bool owned, std::function<void(Args...)> fn) {
        entries_.push_back(Entry{++nextId_, owner, owned, false, std::move(fn)});
        return nextId_;
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.owned && !e.owner); });
    }
    std::vector<Entry> entries_;
    Id nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
