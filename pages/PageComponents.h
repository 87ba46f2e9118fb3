#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the pages' component types known to templates.
void RegisterPageComponents(engine::ComponentRegistry& registry);
