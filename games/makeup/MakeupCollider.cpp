/*
 * Sets isCol when the touching object bears the parent's name, and GetisCol hands that touch out
 * once, clearing it.
 */
#include "games/makeup/MakeupCollider.h"

#include "engine/core/SceneObject.h"

void MakeupCollider::OnTriggerEnter(engine::TriggerArea& other) { TouchedBy(other.Object().Name()); }

void MakeupCollider::TouchedBy(const std::string& tool) {
    const engine::SceneObject* area = Object().Parent();
    if (area != nullptr && tool == area->Name()) isCol = true;
}

bool MakeupCollider::GetisCol() {
    const bool touched = isCol;
    isCol = false;
    return touched;
}
