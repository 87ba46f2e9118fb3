/*
 * Finds the one object a new press lands on. Takers register themselves, the first PressedObject
 * call of a frame runs Resolve, and later calls in that frame get the stored answer. Resolve drops
 * presses over widgets, then tests each live taker's object at the pointer and keeps the topmost.
 * The list holds plain pointers it does not own, so a taker must remove itself before it is
 * destroyed.
 */
#include "engine/interaction/PressRouter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <climits>

namespace engine {

bool PressHitsObject(const SceneObject& object, Vec2 worldPoint) {
    bool hasArea = false;
    for (const TriggerArea* area : object.GetComponents<TriggerArea>()) {
        hasArea = true;
        if (area->IsActiveAndEnabled() && area->OverlapPoint(worldPoint)) return true;
    }
    // Areas replace the sprite as the target: if all of them are disabled or missed, the sprite is
    // not tried.
    if (hasArea) return false;
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer == nullptr || !renderer->IsActiveAndEnabled() || renderer->sprite == nullptr) return false;
    const Bounds b = renderer->GetBounds();
    // Half sizes around the centre, edges included: centre 2 and width 3 accept x from 0.5 to 3.5.
    return std::abs(worldPoint.x - b.center.x) <= b.size.x * 0.5f &&
           std::abs(worldPoint.y - b.center.y) <= b.size.y * 0.5f;
}

PressRouter::PressRouter(Engine& owner) : engine(&owner) {}

PressRouter* PressRouter::Of(const Component& component, bool create) {
    Scene* scene = component.Object().GetScene();
    Engine* owner = scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
    if (owner == nullptr) return nullptr;
    // Without create the result may be null, so a component on its way out does not bring a router
    // into being.
    return create ? &owner->Get<PressRouter>() : owner->Find<PressRouter>();
}

void PressRouter::Add(PressTaker* taker) {
    if (taker != nullptr && std::find(takers.begin(), takers.end(), taker) == takers.end()) takers.push_back(taker);
}

void PressRouter::Remove(PressTaker* taker) { std::erase(takers, taker); }

SceneObject* PressRouter::PressedObject() {
    const uint64_t frame = engine->Time().frameCount;
    if (frame != resolvedFrame) {
        resolvedFrame = frame;
        pressed = Resolve();
    }
    return pressed.Get();
}

SceneObject* PressRouter::Resolve() {
    const Input& input = engine->Get<Input>();
    if (!input.PointerWentDown()) return nullptr;
    if (ui::EventSystem* events = ui::EventSystem::Find(); events != nullptr && events->IsPointerOverWidget()) {
        return nullptr;
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return nullptr;
    const Vec2 screen = input.PointerPosition();
    const Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();

    SceneObject* best = nullptr;
    int bestOrder = INT_MIN;
    uint64_t bestIndex = 0;
    for (PressTaker* taker : takers) {
        // PressTaker is not derived from Component, so reaching the component takes a cross-cast;
        // a taker that is no component is skipped.
        auto* component = dynamic_cast<Component*>(taker);
        if (component == nullptr || !component->IsActiveAndEnabled() || !taker->TakesPresses()) continue;
        SceneObject& object = component->Object();
        // Two takers may share an object, which needs no second test once it leads.
        if (&object == best || !PressHitsObject(object, world)) continue;
        const auto* renderer = object.GetComponent<SpriteRenderer>();
        const int order = renderer != nullptr ? renderer->sortingOrder : INT_MIN;
        const uint64_t index = renderer != nullptr ? renderer->CreationIndex() : 0;
        // Equal orders fall to the higher creation index: 12 beats 10. An object without a
        // renderer ranks at INT_MIN, yet can win when nothing else is hit.
        if (best == nullptr || order > bestOrder || (order == bestOrder && index > bestIndex)) {
            best = &object;
            bestOrder = order;
            bestIndex = index;
        }
    }
    return best;
}

} // namespace engine
