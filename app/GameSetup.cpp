/*
 * Connects the game's modules to the engine through three separate entry points: component types,
 * the resource store and the scenes. Each function only passes on what the modules provide:
 * registration functions all receive one shared registry, managers receive a pointer to one store,
 * and the scene setup receives the intro as a function. No state is kept here.
 */
#include "app/GameSetup.h"

#include "ads/AdsComponents.h"
#include "audio/AudioManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/interaction/InteractionComponents.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "frame/EngineScenes.h"
#include "frame/PanelComponents.h"
#include "frame/UIManager.h"
#include "base/FrameComponents.h"
#include "base/ResManager.h"
#include "start/StartComponents.h"
#include "start/UI_startAnimation.h"
#include "model/ModelDress.h"
#include "games/hair/HairComponents.h"
#include "games/dressup/DressupComponents.h"
#include "games/makeup/MakeupComponents.h"
#include "games/spa/SpaComponents.h"
#include "input/InputComponents.h"
#include "lists/ListComponents.h"
#include "localization/LanguageManager.h"
#include "more/HouseAdverts.h"
#include "more/MoreComponents.h"
#include "more/moreController.h"
#include "pages/PageComponents.h"
#include "photo/PhotoComponents.h"

namespace salon {

// Nothing is discovered automatically: a new group of component types needs its own call here,
// placed after any group whose registered fields it builds on.
void RegisterGameComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::RegisterRenderComponents(registry);
    engine::ui::RegisterUiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterInteractionComponents(registry);
    RegisterFrameComponents(registry);
    RegisterAdsComponents(registry);
    RegisterPanelComponents(registry);
    RegisterPageComponents(registry);
    RegisterStartComponents(registry);
    RegisterPhotoComponents(registry);
    // After the UI types: the list takes its scroll-rect fields from theirs.
    RegisterListComponents(registry);
    RegisterModelComponents(registry);
    RegisterResManager(registry);
    RegisterInputComponents(registry);
    RegisterSpaComponents(registry);
    RegisterHairComponents(registry);
    RegisterDressupComponents(registry);
    RegisterMakeupComponents(registry);
    RegisterMoreComponents(registry);
}

// The managers get the address of the caller's object, not a store made here, so they all share
// the same one.
void ConfigureResources(engine::ResourceStore& resources) {
    UIManager::Configure(&resources);
    AudioManager::Configure(&resources);
    ResManager::Configure(&resources);
    moreController::Configure(&resources);
    HouseAdverts::Configure(&resources);
    // Hands over the function itself, not an advert, so AdNetwork can ask for one when needed.
    // HouseAdverts has been given its store just before, so it is configured by the time Next can
    // be reached this way.
    engine::AdNetwork::SetHouseAdverts(&HouseAdverts::Next);
}

void RegisterGameScenes(engine::Engine& engine) { RegisterEngineScenes(engine, AddStartAnimation); }

} // namespace salon
