#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the more-games components so that content can name them.
void RegisterMoreComponents(engine::ComponentRegistry& registry);
