#include "engine/handle.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
    Handled* target = nullptr;
    std::uint32_t generation = 1;
};

// The game runs on one thread; the table is process-wide so that refs need no world pointer.
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the "none" handle
    std::vector<std::uint32_t> freeList;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Handle AcquireSlot(Handled* target) {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].target = target;
    return Handle{index, t.slots[index].generation};
}

void ReleaseSlot(Handle h) {
    SlotTable& t = Table();
    if (h.index == 0 || h.index >= t.slots.size()) return;
    Slot& s = t.slots[h.index];
    if (s.generation != h.generation) return;
    s.target = nullptr;
    ++s.generation;
    t.freeList.push_back(h.index);
}

Handled* ResolveSlot(Handle h) {
    SlotTable& t = Table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.target : nullptr;
}

}  // namespace engine::detail
