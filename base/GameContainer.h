#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "base/SceneParts.h"

// Base of every play root. Derived play roots override the created and first
// enabled hooks and call these base versions.
class GameContainer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> uiCon;  // the panel root
    engine::Ref<engine::SceneObject> canvas; // the panel root's parent

    engine::SceneObject* uiContainer() const { return uiCon.Get(); }
    // Links the panel root: records it and its parent, and scales the play
    // area with that canvas through the play root's Native2DLayerScaler.
    void SetUiContainer(engine::SceneObject* panelRoot);
    // The parts this play root asked for and did not find, for the composer to name.
    const SceneParts& Parts() const { return parts; }

protected:
    void OnCreated() override {}
    void OnFirstEnabled() override {}
    // The objects this root reaches by path, looked up once from the created hook:
    // a missing part makes the scene give way (see GameController).
    SceneParts parts{*this};
};

// The play root of scenes with nothing to play (the start page and the game choice).
class StartGame : public GameContainer {
protected:
    void OnCreated() override { GameContainer::OnCreated(); }
    void OnFirstEnabled() override { GameContainer::OnFirstEnabled(); }
};

// Scales the play root with the screen canvas: sprites drawn at 100 pixels
// a unit then match the canvas's own units.
class Native2DLayerScaler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> referenceCanvas;
    void SetCanvas(engine::SceneObject* canvasObject);
};
