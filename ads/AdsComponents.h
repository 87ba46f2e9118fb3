#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the advertising and native-bridge component types known to templates
// (and the plug-in's reply messages to the plug-in manager).
void RegisterAdsComponents(engine::ComponentRegistry& registry);
