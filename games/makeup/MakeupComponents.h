#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the makeup table's scene, panel, painting sides and tool icons known to templates.
void RegisterMakeupComponents(engine::ComponentRegistry& registry);
