#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics2d/TriggerArea.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Layer masks: bit n stands for objects on layer n (0 to 31).
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// The enabled trigger areas of an engine. At each fixed step it finds the
// pairs that began or stopped overlapping (areas on the same object never
// pair) and tells the listeners of both objects: exits first, then enters.
// The notices of a step are gathered before any is delivered, so a handler
// may destroy or disable areas freely; what it changes is seen at the next
// step, where an area that is gone or disabled produces its exits.
class Physics2D final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Physics; }
    explicit Physics2D(Engine& owner);
    ~Physics2D() override;
    // The current engine's physics, made on first use.
    static Physics2D& Get();

    // The topmost enabled area at the world point on the mask's layers, or
    // nullptr. Topmost: the highest sorting order of a sprite renderer on the
    // area's object (an object without one is below every sprite), then the
    // area created last.
    static TriggerArea* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
    // Every enabled area at the point on the mask's layers, topmost first.
    static std::vector<TriggerArea*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = kAllLayers);

    // Finds the overlaps and delivers the notices; the engine calls it after each fixed step.
    void Step();
    // True when the two areas overlapped at the last step.
    bool AreTouching(const TriggerArea& a, const TriggerArea& b) const;
    size_t AreaCount() const { return areas.size(); }

    // Registration by the areas themselves.
    void Add(TriggerArea* area);
    void Remove(TriggerArea* area);

    void OnPhase(FramePhase phase) override;

private:
    struct Contact;
    std::vector<TriggerArea*> QueryPoint(Vec2 worldPoint, uint32_t layerMask) const;
    void DeliverExit(const Contact& contact, bool toA);
    void DeliverEnter(Contact& contact);
    // The index of the pair in contacts, or contacts.size() when they do not touch.
    size_t FindContact(uint64_t keyA, uint64_t keyB) const;

    struct Entry;
    struct Bounds2;
    struct Found;
    // This step's overlapping pairs into `found`, by key.
    void FindOverlaps();
    // Merges `found` into the contacts: the new pairs' keys into `entered`, and the pairs
    // that no longer overlap taken out and returned.
    std::vector<Contact> UpdateContacts();
    Contact NewContact(const Found& pair) const;
    std::vector<TriggerArea*> areas;
    std::vector<Entry> entries;           // this step's shapes, reused
    std::vector<Bounds2> bounds;          // their bounds in sweep order, reused
    std::vector<Found> found;             // reused
    std::vector<Contact> contacts;        // pairs overlapping since the last step, by key
    std::vector<Contact> addedContacts;   // this step's new pairs, reused
    std::vector<std::pair<uint64_t, uint64_t>> entered; // their keys, reused
    bool stepping = false;
};

} // namespace engine
