#pragma once

namespace engine {
class Engine;
class ResourceStore;
} // namespace engine

namespace salon {

// Registers every component type the content may name; once per process.
void RegisterGameComponents();
// Points the managers that load built-in resources at the store (it must outlive the run).
void ConfigureResources(engine::ResourceStore& resources);
// The engine scenes of the game: the launch scene with its intro, the loading screen, the game scene.
void RegisterGameScenes(engine::Engine& engine);

} // namespace salon
