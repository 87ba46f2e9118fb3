/*
 * Turns overlapping trigger areas into enter and exit notices, and answers which areas lie at a
 * point. Enabled areas register in `areas`; each fixed step takes their world shapes, sweeps them
 * along x for overlapping pairs and merges these, sorted by key, with the pairs kept in
 * `contacts`. The differences go out to trigger listeners once the lists are complete. Contacts
 * hold references that can be tested, since handlers may destroy areas between calls. Point
 * queries use none of this: they test the registered areas at their present transforms.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <climits>
#include <string>

namespace engine {

namespace {

// Index in the high half, generation in the low: index 3 with generation 2 gives
// 0x0000000300000002. A handle that reuses an index under another generation gets another key, so
// it is not mistaken for the earlier area's contact.
uint64_t KeyOf(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// A layer outside 0 to 31 has no bit, so its objects match no mask, not even kAllLayers.
bool OnLayers(const SceneObject& object, uint32_t mask) { return (LayerBit(object.layer) & mask) != 0; }

int DrawOrderOf(const TriggerArea& area) {
    const SpriteRenderer* renderer = area.Object().GetComponent<SpriteRenderer>();
    return renderer != nullptr ? renderer->sortingOrder : INT_MIN;
}

// Calls `notify` on every live trigger listener of the object; the list is
// taken first, as a handler may add or destroy components.
template <class F>
void NotifyListeners(const Ref<SceneObject>& objectRef, F&& notify) {
    SceneObject* object = objectRef.Get();
    if (object == nullptr || object->IsDestroyed()) return;
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (dynamic_cast<TriggerListener*>(c) != nullptr) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        // Resolved again right before the call, so a listener destroyed or disabled by an earlier
        // one is passed over.
        Component* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) notify(*dynamic_cast<TriggerListener*>(c));
    }
}

// An object outside a scene falls back to the current engine. With `create` off the subsystem is
// only looked up, so disabling an area does not make one just to leave it.
Physics2D* PhysicsOf(const Component& component, bool create) {
    Scene* scene = component.Object().GetScene();
    Engine* engine = scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
    if (engine == nullptr) return nullptr;
    return create ? &engine->Get<Physics2D>() : engine->Find<Physics2D>();
}

} // namespace

// Raw pointers, good only until the first notice of the step: FindOverlaps refills the entries and
// NewContact reads them, both before any handler runs.
struct Physics2D::Entry {
    TriggerArea* area;
    uint64_t key;
    const SceneObject* object;
    WorldShape shape;
};

struct Physics2D::Bounds2 {
    float lowX, highX, lowY, highY;
};

struct Physics2D::Found {
    uint64_t keyA, keyB; // keyA < keyB
    uint32_t a, b;       // entries
};

// One overlapping pair, with what is needed to report its exit once either
// side is gone; each side hears the exit only if it heard the enter.
struct Physics2D::Contact {
    uint64_t keyA = 0, keyB = 0;
    Ref<TriggerArea> areaA, areaB;
    Ref<SceneObject> objectA, objectB;
    std::string nameA, nameB, tagA, tagB;
    bool toldA = false, toldB = false;
    bool stale = false; // not found at this step

    // The order that `contacts` and `found` share: keyA first, then keyB, so (2, 9) comes before
    // (3, 1).
    bool Before(uint64_t a, uint64_t b) const { return keyA != a ? keyA < a : keyB < b; }
};

// Binary search, which holds only while `contacts` stays sorted by Before.
size_t Physics2D::FindContact(uint64_t keyA, uint64_t keyB) const {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), keyA,
                               [keyB](const Contact& c, uint64_t a) { return c.Before(a, keyB); });
    if (it == contacts.end() || it->keyA != keyA || it->keyB != keyB) return contacts.size();
    return static_cast<size_t>(it - contacts.begin());
}

TriggerArea::TriggerArea() {
    static uint64_t nextCreationIndex = 1;
    creationIndex = nextCreationIndex++;
}

WorldShape TriggerArea::GetWorldShape() const {
    const Affine& toWorld = Object().LocalToWorld();
    if (shape == AreaShape::Circle) {
        // The lengths of the transformed unit axes are the world scales, free of translation: with
        // scales 2 and 3 a radius of 0.5 becomes 1.5.
        const float sx = toWorld.TransformVector({1, 0, 0}).XY().Length();
        const float sy = toWorld.TransformVector({0, 1, 0}).XY().Length();
        return WorldShape::Circle(toWorld.TransformPoint(Vec3(offset)).XY(), radius * std::max(sx, sy));
    }
    return WorldShape::Box(toWorld, offset, size);
}

bool TriggerArea::OverlapPoint(Vec2 worldPoint) const { return ShapeContains(GetWorldShape(), worldPoint); }

bool TriggerArea::Overlaps(const TriggerArea& other) const {
    return ShapesOverlap(GetWorldShape(), other.GetWorldShape());
}

const std::string& TriggerArea::Tag() const { return Object().tag; }

void TriggerArea::OnEnabled() {
    if (Physics2D* physics = PhysicsOf(*this, true)) physics->Add(this);
}

void TriggerArea::OnDisabled() {
    if (Physics2D* physics = PhysicsOf(*this, false)) physics->Remove(this);
}

Physics2D::Physics2D(Engine&) {}

Physics2D::~Physics2D() {
    // An area that outlives this subsystem must not keep its slot, or a later Add elsewhere would
    // take it for registered and ignore it.
    for (TriggerArea* area : areas) area->slot = -1;
}

Physics2D& Physics2D::Get() { return Engine::Current().Get<Physics2D>(); }

void Physics2D::Add(TriggerArea* area) {
    if (area == nullptr || area->slot >= 0) return;
    area->slot = static_cast<int>(areas.size());
    areas.push_back(area);
}

void Physics2D::Remove(TriggerArea* area) {
    // Comparing the stored pointer as well leaves the list alone when the area's slot belongs to
    // another Physics2D.
    if (area == nullptr || area->slot < 0 || static_cast<size_t>(area->slot) >= areas.size() ||
        areas[static_cast<size_t>(area->slot)] != area) {
        return;
    }
    const size_t at = static_cast<size_t>(area->slot);
    // The last area fills the gap, so list order is not kept: removing slot 1 of four moves the
    // area in slot 3 to slot 1. When the area is itself the last, the next line writes its own
    // slot, which is why the reset to -1 comes at the end.
    areas[at] = areas.back();
    areas[at]->slot = static_cast<int>(at);
    areas.pop_back();
    area->slot = -1;
}

void Physics2D::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) Step();
}

void Physics2D::Step() {
    // A nested step would rebuild `entered` and `contacts` while the loops below are walking them.
    // Add and Remove may be called from handlers, as they change only `areas`, which delivery does
    // not read.
    if (stepping) {
        Log::Warning("Physics2D::Step: called from a trigger notice; ignored");
        return;
    }
    stepping = true;
    FindOverlaps();
    std::vector<Contact> exits = UpdateContacts();
    for (const Contact& c : exits) {
        if (c.toldA) DeliverExit(c, true);
        if (c.toldB) DeliverExit(c, false);
    }
    for (const auto& [keyA, keyB] : entered) {
        // Looked up again: the list was merged.
        if (const size_t at = FindContact(keyA, keyB); at < contacts.size()) DeliverEnter(contacts[at]);
    }
    stepping = false;
}

void Physics2D::FindOverlaps() {
    entries.clear();
    for (TriggerArea* area : areas) {
        entries.push_back({area, KeyOf(area->Handle()), &area->Object(), area->GetWorldShape()});
    }

    // Sweep along x: only areas whose bounds meet are tested exactly. The
    // bounds are copied out in order so the sweep reads them contiguously.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.shape.low.x < b.shape.low.x; });
    bounds.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const WorldShape& w = entries[i].shape;
        bounds[i] = {w.low.x, w.high.x, w.low.y, w.high.y};
    }
    found.clear();
    const size_t count = bounds.size();
    const Bounds2* box = bounds.data();
    for (size_t i = 0; i < count; ++i) {
        const Bounds2 a = box[i];
        // Sorted by low x, so the first box starting beyond a's high x ends the search. If a spans
        // 0 to 2, boxes starting at 1 and 2 are looked at and one starting at 3 stops the loop;
        // touching edges count.
        for (size_t j = i + 1; j < count && box[j].lowX <= a.highX; ++j) {
            if (box[j].lowY > a.highY || a.lowY > box[j].highY) continue;
            const Entry& ea = entries[i];
            const Entry& eb = entries[j];
            if (ea.object == eb.object || !ShapesOverlap(ea.shape, eb.shape)) continue;
            // Smaller key first, whichever area lies further left. Otherwise two areas that swap
            // places along x while overlapping would look like an exit and a new enter.
            if (ea.key < eb.key) found.push_back({ea.key, eb.key, static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
            else found.push_back({eb.key, ea.key, static_cast<uint32_t>(j), static_cast<uint32_t>(i)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; });
}

// Walks `found` and `contacts` side by side, both in key order. With contacts P, Q, S and found Q,
// R, S: P is passed over and turns stale, Q and S go on, R is new; the result is Q, R, S with P
// returned and R's keys in `entered`.
std::vector<Physics2D::Contact> Physics2D::UpdateContacts() {
    // Pairs that go on stay where they are; only the step's changes move anything.
    std::vector<Contact> exits;
    std::vector<Contact>& added = addedContacts;
    added.clear();
    entered.clear();
    size_t old = 0;
    for (const Found& f : found) {
        while (old < contacts.size() && contacts[old].Before(f.keyA, f.keyB)) contacts[old++].stale = true;
        if (old < contacts.size() && contacts[old].keyA == f.keyA && contacts[old].keyB == f.keyB) {
            contacts[old++].stale = false;
            continue;
        }
        entered.emplace_back(f.keyA, f.keyB);
        added.push_back(NewContact(f));
    }
    while (old < contacts.size()) contacts[old++].stale = true;
    for (Contact& c : contacts) {
        // Moving a contact out leaves its `stale` flag readable, so the erase below still
        // recognises it.
        if (c.stale) exits.push_back(std::move(c));
    }
    if (!exits.empty()) std::erase_if(contacts, [](const Contact& c) { return c.stale; });
    if (!added.empty()) {
        const size_t kept = contacts.size();
        for (Contact& c : added) contacts.push_back(std::move(c));
        // Both parts are already sorted, the new one because it was filled in the order of
        // `found`, so merging restores the order FindContact relies on.
        std::inplace_merge(contacts.begin(), contacts.begin() + static_cast<std::ptrdiff_t>(kept), contacts.end(),
                           [](const Contact& x, const Contact& y) { return x.Before(y.keyA, y.keyB); });
    }
    return exits;
}

// Names and tags are copied at the enter, so an exit reports them as they were then, even if the
// tag has changed since.
Physics2D::Contact Physics2D::NewContact(const Found& f) const {
    TriggerArea* a = entries[f.a].area;
    TriggerArea* b = entries[f.b].area;
    Contact c;
    c.keyA = f.keyA;
    c.keyB = f.keyB;
    c.areaA = a;
    c.areaB = b;
    c.objectA = &a->Object();
    c.objectB = &b->Object();
    c.nameA = a->Object().Name();
    c.nameB = b->Object().Name();
    c.tagA = a->Object().tag;
    c.tagB = b->Object().tag;
    return c;
}

// Addressed to the object, not its area: listeners still hear the exit after their own area was
// disabled or destroyed, as long as the object lives.
void Physics2D::DeliverExit(const Contact& c, bool toA) {
    TriggerExit exit;
    exit.other = toA ? c.areaB : c.areaA;
    exit.otherObject = toA ? c.objectB : c.objectA;
    exit.otherName = toA ? c.nameB : c.nameA;
    exit.otherTag = toA ? c.tagB : c.tagA;
    NotifyListeners(toA ? c.objectA : c.objectB, [&](TriggerListener& l) { l.OnTriggerExit(exit); });
}

// If either area is gone once side A's handlers return, side B is not told and its flag stays
// false, so it gets no exit later. The reference stays valid throughout because Step refuses
// nested calls.
void Physics2D::DeliverEnter(Contact& c) {
    // An earlier handler of this step may have destroyed either side.
    if (TriggerArea* a = c.areaA.Get(); a != nullptr && c.areaB.IsAlive()) {
        c.toldA = true;
        NotifyListeners(c.objectA, [&](TriggerListener& l) {
            if (TriggerArea* b = c.areaB.Get()) l.OnTriggerEnter(*b);
        });
    }
    if (TriggerArea* b = c.areaB.Get(); b != nullptr && c.areaA.IsAlive()) {
        c.toldB = true;
        NotifyListeners(c.objectB, [&](TriggerListener& l) {
            if (TriggerArea* a = c.areaA.Get()) l.OnTriggerEnter(*a);
        });
    }
}

bool Physics2D::AreTouching(const TriggerArea& a, const TriggerArea& b) const {
    uint64_t ka = KeyOf(a.Handle()), kb = KeyOf(b.Handle());
    // Contacts store the smaller key first, so the order of the arguments does not matter.
    if (kb < ka) std::swap(ka, kb);
    return FindContact(ka, kb) < contacts.size();
}

std::vector<TriggerArea*> Physics2D::QueryPoint(Vec2 worldPoint, uint32_t layerMask) const {
    std::vector<TriggerArea*> hits;
    for (TriggerArea* area : areas) {
        if (OnLayers(area->Object(), layerMask) && area->OverlapPoint(worldPoint)) hits.push_back(area);
    }
    return hits;
}

TriggerArea* Physics2D::OverlapPoint(Vec2 worldPoint, uint32_t layerMask) {
    Engine* engine = Engine::CurrentOrNull();
    const Physics2D* physics = engine != nullptr ? engine->Find<Physics2D>() : nullptr;
    if (physics == nullptr) return nullptr;
    TriggerArea* best = nullptr;
    int bestOrder = INT_MIN;
    for (TriggerArea* area : physics->QueryPoint(worldPoint, layerMask)) {
        const int order = DrawOrderOf(*area);
        // The null check lets in a first hit without a sprite, whose order INT_MIN equals the
        // starting value. For orders 2, 5, 5 with creation indices 7, 3, 9, the area with index 9
        // wins.
        if (best == nullptr || order > bestOrder ||
            (order == bestOrder && area->CreationIndex() > best->CreationIndex())) {
            best = area;
            bestOrder = order;
        }
    }
    return best;
}

std::vector<TriggerArea*> Physics2D::OverlapPointAll(Vec2 worldPoint, uint32_t layerMask) {
    Engine* engine = Engine::CurrentOrNull();
    const Physics2D* physics = engine != nullptr ? engine->Find<Physics2D>() : nullptr;
    if (physics == nullptr) return {};
    std::vector<TriggerArea*> hits = physics->QueryPoint(worldPoint, layerMask);
    // The same ranking as OverlapPoint, so the first element is the area that call would return.
    std::sort(hits.begin(), hits.end(), [](const TriggerArea* a, const TriggerArea* b) {
        const int oa = DrawOrderOf(*a), ob = DrawOrderOf(*b);
        if (oa != ob) return oa > ob;
        return a->CreationIndex() > b->CreationIndex();
    });
    return hits;
}

} // namespace engine
