#include "engine/handle.h"

#include <cstdlib>
#include <vector>

#include "engine/log.h"

namespace engine::detail {

constinit SlotView g_slotView;

namespace {

// The game runs on one thread; the table is process-wide so that refs need no world pointer.
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the "none" handle
    std::vector<std::uint32_t> freeList;
};

SlotTable& Table() {
    // Never destroyed: a ref read or a target freed during static destruction still finds it.
    static SlotTable* table = new SlotTable;
    return *table;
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
        g_slotView = {t.slots.data(), static_cast<std::uint32_t>(t.slots.size())};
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

void NoneDereferenced() {
    Log().critical("a Ref that reads as none was dereferenced");
    Log().flush();
    std::abort();
}

}  // namespace engine::detail
