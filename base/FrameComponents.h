#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the frame's component types known to templates.
void RegisterFrameComponents(engine::ComponentRegistry& registry);
