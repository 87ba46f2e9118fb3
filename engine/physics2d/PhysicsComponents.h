#pragma once

namespace engine {
class ComponentRegistry;

// Makes the trigger area known to templates ("TriggerArea": shape 0 box or
// 1 circle, offset, size, radius).
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
