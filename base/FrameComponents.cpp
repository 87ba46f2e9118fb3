/*
 * Registers the frame's component types under the names templates use, with the fields that
 * templates may set.
 */
#include "base/FrameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "base/GameContainer.h"
#include "base/GameController.h"
#include "base/ResourcesManager.h"
#include "base/UIContainer.h"

void RegisterFrameComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIContainer>("UIContainer");
    registry.Register<GameContainer>("GameContainer");
    // Declares the base class as well, because GameController looks play roots up as
    // GameContainer.
    registry.Register<StartGame>("StartGame").Base<GameContainer>();
    registry.Register<Native2DLayerScaler>("Native2DLayerScaler").Field("referenceCanvas",
                                                                         &Native2DLayerScaler::referenceCanvas);
    // These two fields name the templates GameController clones when the scene has no panel or
    // play root.
    registry.Register<GameController>("GameController")
        .Field("UIName", &GameController::UIName)
        .Field("GameName", &GameController::GameName);
    registry.Register<ResourcesManager>("ResourcesManager");
}
