/*
 * Binds the trigger area's four geometry members to template field names; its tag is not among
 * them, as it belongs to the object.
 */
#include "engine/physics2d/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics2d/TriggerArea.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<TriggerArea>("TriggerArea")
        .Field("shape", &TriggerArea::shape)
        .Field("offset", &TriggerArea::offset)
        .Field("size", &TriggerArea::size)
        .Field("radius", &TriggerArea::radius);
}

} // namespace engine
