#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the spa's scene, panel and cleaning targets known to templates.
void RegisterSpaComponents(engine::ComponentRegistry& registry);
