/*
 * Registers the frame's component types under the names templates refer to them by, together with
 * the fields a template may set. These strings have to match the templates, so a rename here needs
 * the same rename there.
 */
#include "frame/base/FrameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "frame/base/GameContainer.h"
#include "frame/base/GameController.h"
#include "frame/base/ResourcesManager.h"
#include "frame/base/UIContainer.h"

void RegisterFrameComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIContainer>("UIContainer");
    registry.Register<GameContainer>("GameContainer");
    // Declared with its base, since GameController looks for a play root as a GameContainer.
    registry.Register<StartGame>("StartGame").Base<GameContainer>();
    registry.Register<Native2DLayerScaler>("Native2DLayerScaler").Field("referenceCanvas",
                                                                         &Native2DLayerScaler::referenceCanvas);
    registry.Register<GameController>("GameController")
        .Field("UIName", &GameController::UIName)
        .Field("GameName", &GameController::GameName);
    registry.Register<ResourcesManager>("ResourcesManager");
}
