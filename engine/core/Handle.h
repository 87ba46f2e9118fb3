#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A weak reference: an index into the handle table plus the generation the
// slot had when it was issued. Once the referent is gone its slot's
// generation moves on, so a stale handle resolves to nothing instead of
// dangling.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live slot

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const HandleId&) const = default;
};

// Main-thread table shared by every engine instance, so handles stay
// meaningful (as "gone") even after the engine that issued them is destroyed.
class HandleTable {
public:
    static HandleId Issue(void* referent);
    static void Retire(HandleId id);
    static void* Resolve(HandleId id) {
        auto& slots = Slots();
        if (id.generation == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.referent : nullptr;
    }

private:
    struct Slot {
        void* referent = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

// Typed weak reference to a scene object or a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* referent) { // NOLINT: implicit on purpose, Ref<T> r = component;
        if (referent != nullptr) id = referent->Handle();
    }

    // The referent, or nullptr when it is gone.
    T* Get() const { return static_cast<T*>(HandleTable::Resolve(id)); }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    HandleId Id() const { return id; }
    bool operator==(const Ref& other) const { return id == other.id; }

private:
    HandleId id;
};

} // namespace engine
