#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Physics2D.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Camera;
class SceneObject;
class TriggerArea;
} // namespace engine

// What every touch message carries; positions are world points.
struct TouchEvent {
    engine::Vec2 pressPosition;                  // where the finger went down
    engine::Vec2 position;                       // where it is now
    engine::Vec2 detal;                          // movement since the previous message; zero until the first move
    engine::Ref<engine::SceneObject> pressObject;     // under the press, or none
    engine::Ref<engine::SceneObject> pointerOnObject; // under the finger now, or none
};

// Turns single-finger touches on the play area into the messages "OnDown",
// "OnMove", "OnClick", "OnClickNone" and "OnUp" (handlers by name, taking a
// TouchEvent) for the objects whose trigger areas are under the finger. A
// press that lands on a panel widget is not tracked at all; while two fingers
// touch, nothing happens. Messages go to messageReceiver alone when it is set.
class SpriteLayerInputManager : public engine::Component {
public:
    bool isCheckOnUGUI = true;                      // ignore presses that land on a widget
    uint32_t layerMask = engine::kAllLayers;        // layers searched for touched objects
    engine::Ref<engine::Camera> raycastCamera;      // none: the main camera when the component starts
    engine::Ref<engine::SceneObject> messageReceiver;
    float clickDelta = 0.5f;          // seconds: a click is released sooner than this
    float clickMoveValid = 10000;     // world units a click may move
    float clickNoneMoveValid = 10000; // world units a click on nothing may move

    // The touch in progress, if any.
    bool IsTouchDown() const { return m_isTouchDown; }

protected:
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Press(engine::Vec2 world);
    void MoveTo(engine::Vec2 world);
    void Release(engine::Vec2 world);
    engine::SceneObject* Hit(engine::Vec2 world);
    void Send(std::string_view message);

    TouchEvent m_event;
    bool m_isTouchDown = false;
    double m_touchTimeDelta = 0;
    engine::Ref<engine::TriggerArea> m_touchTarget;
};
