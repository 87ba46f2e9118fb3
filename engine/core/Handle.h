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

// What a slot holds. The table keeps each referent as a pointer to its engine
// base class (never to the most derived class), and the kind says which base
// that is, so a typed lookup can convert it back whatever the derived class's
// base order.
enum class HandleKind : uint8_t { None, Object, Component, Other };

// Main-thread table shared by every engine instance, so handles stay
// meaningful (as "gone") even after the engine that issued them is destroyed.
class HandleTable {
public:
    // `referent` must point at the base that `kind` names.
    static HandleId Issue(void* referent, HandleKind kind);
    static void Retire(HandleId id);
    // The referent while the handle is live, as the pointer it was issued with.
    static void* Resolve(HandleId id) {
        const Slot* slot = Find(id);
        return slot != nullptr ? slot->referent : nullptr;
    }
    // The referent, if the handle is live and was issued for that kind.
    static void* Resolve(HandleId id, HandleKind kind) {
        const Slot* slot = Find(id);
        return slot != nullptr && slot->kind == kind ? slot->referent : nullptr;
    }

private:
    struct Slot {
        void* referent = nullptr;
        uint32_t generation = 1;
        HandleKind kind = HandleKind::None;
    };
    static const Slot* Find(HandleId id) {
        auto& slots = Slots();
        if (id.generation == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? &slot : nullptr;
    }
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

// Typed weak reference to a scene object or a component. T names its engine
// base through T::HandleBase (SceneObject or Component); the stored pointer is
// converted through that base, so any order of T's bases works.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* referent) { // NOLINT: implicit on purpose, Ref<T> r = component;
        if (referent != nullptr) id = referent->Handle();
    }

    // The referent, or nullptr when it is gone.
    T* Get() const {
        using Base = typename T::HandleBase;
        auto* base = static_cast<Base*>(HandleTable::Resolve(id, Base::kHandleKind));
        return static_cast<T*>(base);
    }
    // Needs no complete T: the handle was issued by a T, so any live referent is it.
    bool IsAlive() const { return HandleTable::Resolve(id) != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    HandleId Id() const { return id; }
    bool operator==(const Ref& other) const { return id == other.id; }

private:
    HandleId id;
};

} // namespace engine
