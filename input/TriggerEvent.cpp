/*
 * Forwards trigger contacts to subscribers and keeps the list of current contacts in touching,
 * from which OnFixedStep raises the stay event.
 */
#include "input/TriggerEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

using namespace engine;

void TriggerEvent::OnTriggerEnter(TriggerArea& other) {
    Log::Debug("TriggerEvent enter: " + other.Object().Name());
    touching.emplace_back(&other);
    if (!onTriggerEnter.IsEmpty()) onTriggerEnter.Invoke(this, &other);
}

void TriggerEvent::OnTriggerExit(const TriggerExit& exit) {
    Log::Debug("TriggerEvent exit");
    // An exit without a recorded contact, for example after OnDisabled emptied the list, still
    // raises the event below.
    if (auto it = std::find(touching.begin(), touching.end(), exit.other); it != touching.end()) touching.erase(it);
    if (!onTriggerExit.IsEmpty()) onTriggerExit.Invoke(this, exit.Other());
}

void TriggerEvent::OnFixedStep() {
    if (onTriggerStay.IsEmpty()) return;
    // A copy: a handler may end a contact or destroy an area.
    const std::vector<Ref<TriggerArea>> now = touching;
    for (const Ref<TriggerArea>& other : now) {
        if (TriggerArea* area = other.Get()) onTriggerStay.Invoke(this, area);
    }
}

// After this, an area gets stay events again only once a new enter records it.
void TriggerEvent::OnDisabled() { touching.clear(); }
