/*
 * Registers four input components under string names, together with the fields and the one handler
 * that content can reach by name. Members left out, such as SliderDetect::firstPos or
 * ColorPanel::radius, are working state that the components fill in themselves while running.
 */
#include "input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "input/ColorPanel.h"
#include "input/SliderDetect.h"
#include "input/SpriteLayerInputManager.h"
#include "input/TriggerEvent.h"

// Each string is the name content uses, separate from the C++ identifier beside it. Renaming a
// member is harmless while its string stays; changing a string breaks the content that uses it.
void RegisterInputComponents(engine::ComponentRegistry& registry) {
    registry.Register<SpriteLayerInputManager>("SpriteLayerInputManager")
        .Field("isCheckOnUGUI", &SpriteLayerInputManager::isCheckOnUGUI)
        .Field("layerMask", &SpriteLayerInputManager::layerMask)
        .Field("raycastCamera", &SpriteLayerInputManager::raycastCamera)
        .Field("messageReceiver", &SpriteLayerInputManager::messageReceiver)
        .Field("clickDelta", &SpriteLayerInputManager::clickDelta)
        .Field("clickMoveValid", &SpriteLayerInputManager::clickMoveValid)
        .Field("clickNoneMoveValid", &SpriteLayerInputManager::clickNoneMoveValid);
    registry.Register<TriggerEvent>("TriggerEvent")
        .Field("onTriggerEnter", &TriggerEvent::onTriggerEnter)
        .Field("onTriggerExit", &TriggerEvent::onTriggerExit)
        .Field("onTriggerStay", &TriggerEvent::onTriggerStay);
    registry.Register<SliderDetect>("SliderDetect")
        .Field("onSlideLeftEvent", &SliderDetect::onSlideLeftEvent)
        .Field("onSlideRightEvent", &SliderDetect::onSlideRightEvent)
        .Field("onSlideUpEvent", &SliderDetect::onSlideUpEvent)
        .Field("onSlideDownEvent", &SliderDetect::onSlideDownEvent);
    // ReadyToGet is registered as a handler, so an event can ask for the colour under the marker
    // again without a new press on the wheel.
    registry.Register<ColorPanel>("ColorPanel")
        .Field("GetColor", &ColorPanel::GetColor)
        .Field("tip", &ColorPanel::tip)
        .Handler("ReadyToGet", &ColorPanel::ReadyToGet);
}
