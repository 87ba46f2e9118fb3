#pragma once

namespace engine {
class ComponentRegistry;
// Makes SpriteRenderer and Camera known to templates.
void RegisterRenderComponents(ComponentRegistry& registry);
} // namespace engine
