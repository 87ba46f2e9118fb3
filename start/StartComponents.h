#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
}

// Makes the start animation, the start page and the game choice known to templates.
void RegisterStartComponents(engine::ComponentRegistry& registry);

// Starts a switch to a game scene; without a ResourcesManager it only logs.
void ChangeGameScene(const std::string& scene, bool withTransition, bool withAds);
