#pragma once

namespace engine {
class ComponentRegistry;

// Makes "SpriteDrag", "SpriteTouch" and "BrushPainter" known to templates,
// with their switches, events and settings, and their handlers by name
// ("OnPointerDown"; "Init", "Reset", "EndLine").
void RegisterInteractionComponents(ComponentRegistry& registry);

} // namespace engine
