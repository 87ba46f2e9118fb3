#pragma once

namespace engine {
class ComponentRegistry;
}

// The hair salon's components for templates: its play root, its panel, the
// strands' collider and the strip's tool icons.
void RegisterHairComponents(engine::ComponentRegistry& registry);
