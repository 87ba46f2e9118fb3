#pragma once

#include <functional>

namespace engine {
class Engine;
class Scene;
class SceneObject;
} // namespace engine

// Registers the three engine scenes: the launch scene (the managers placed in
// the first scene, plus whatever `launchContent` adds, such as the start
// animation), "TransitionScene" (the loading screen) and "GameScene" (a
// canvas with the composer, which builds each game scene from its templates).
void RegisterEngineScenes(engine::Engine& engine, std::function<void(engine::Scene&)> launchContent = {});

// The name of the launch scene.
inline constexpr const char* kLaunchScene = "Launch";

// A main camera and the screen canvas, as every engine scene has; returns the canvas object.
engine::SceneObject& AddCameraAndCanvas(engine::Scene& scene);

class GameManager;
// Gives the global object its tap sparkle, shown through the panel manager.
void GiveTapSparkle(GameManager& manager);
