#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the touch input and the small components known to templates.
void RegisterInputComponents(engine::ComponentRegistry& registry);
