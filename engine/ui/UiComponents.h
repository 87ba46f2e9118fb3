#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {
// Makes the canvas and its widgets known to templates.
void RegisterUiComponents(ComponentRegistry& registry);
} // namespace engine::ui
