#pragma once

namespace engine {
class ComponentRegistry;

// Makes "Animator" (states, defaultState, speed) and "ParticleEffect" (its
// emission, motion and look settings) known to templates.
void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace engine
