/*
 * Ties a play root to its panel and sizes it to the canvas, the panel's parent; a null panel
 * clears both links and leaves the scale alone.
 */
#include "base/GameContainer.h"

using namespace engine;

void GameContainer::SetUiContainer(SceneObject* panelRoot) {
    uiCon = panelRoot;
    canvas = panelRoot != nullptr ? panelRoot->Parent() : nullptr;
    auto* scaler = Object().GetComponent<Native2DLayerScaler>();
    if (scaler == nullptr) scaler = &Object().AddComponent<Native2DLayerScaler>();
    scaler->SetCanvas(canvas.Get());
}

void Native2DLayerScaler::SetCanvas(SceneObject* canvasObject) {
    referenceCanvas = canvasObject;
    if (canvasObject == nullptr) return;
    // A canvas scale of 0.01 gives 1.
    Object().SetLocalScale(canvasObject->LocalScale() * 100.0f);
}
