#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the common panel known to templates.
void RegisterPanelComponents(engine::ComponentRegistry& registry);
