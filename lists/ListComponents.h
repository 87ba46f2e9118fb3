#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the lists, their items and the list test panel known to templates.
void RegisterListComponents(engine::ComponentRegistry& registry);
