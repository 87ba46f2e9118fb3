#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers ShotFun, ShotPage and PhotoPageUI so templates can name them.
void RegisterPhotoComponents(engine::ComponentRegistry& registry);
