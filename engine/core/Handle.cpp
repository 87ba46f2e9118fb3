/*
 * Hands out and retires the slots behind weak handles. Issue reuses the most recently retired slot
 * before growing the table, and Retire moves a slot's generation on, so a handle issued earlier
 * for that slot stops matching it.
 */
#include "engine/core/Handle.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeSlots() {
    static std::vector<uint32_t> freeSlots;
    return freeSlots;
}

HandleId HandleTable::Issue(void* referent, HandleKind kind) {
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].referent = referent;
    slots[index].kind = kind;
    return {index, slots[index].generation};
}

void HandleTable::Retire(HandleId id) {
    auto& slots = Slots();
    if (id.generation == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    // A second Retire of the same handle stops here, so one index cannot enter the free list twice
    // and be issued to two referents.
    if (slot.generation != id.generation) return;
    slot.referent = nullptr;
    slot.kind = HandleKind::None;
    // Skip 0 on wrap-around so a retired slot can never look like a null handle.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    FreeSlots().push_back(id.index);
}

} // namespace engine
