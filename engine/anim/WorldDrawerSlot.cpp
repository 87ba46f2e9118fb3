/*
 * Registers a drawer with the render system of the engine of the component's scene, or of the
 * current engine when there is no scene. With no engine, Attach leaves the flag unset, so a later
 * call can try again.
 */
#include "engine/anim/WorldDrawerSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

Engine* EngineOf(const Component& component) {
    Scene* scene = component.Object().GetScene();
    return scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
}

} // namespace

void WorldDrawerSlot::Attach(const Component& owner, WorldDrawer& drawer) {
    if (attached) return;
    if (Engine* engine = EngineOf(owner)) {
        engine->Get<RenderSystem>().AddWorldDrawer(&drawer);
        attached = true;
    }
}

void WorldDrawerSlot::Detach(const Component& owner, WorldDrawer& drawer) {
    if (!attached) return;
    // Cleared even when no render system is left to tell.
    attached = false;
    Engine* engine = EngineOf(owner);
    if (RenderSystem* render = engine != nullptr ? engine->Find<RenderSystem>() : nullptr) render->RemoveWorldDrawer(&drawer);
}

} // namespace engine
