/*
 * Follows one pointer from press to release and reports it to scene objects by message name.
 * OnFrame converts the pointer to a world point and calls Press, MoveTo or Release; each updates
 * m_event, searches with Hit and delivers through Send. m_event lives for the whole touch, because
 * Release compares against the press point and object stored in it. m_isTouchDown is set only by
 * an accepted press, so moves and releases without one are ignored.
 */
#include "input/SpriteLayerInputManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/Camera.h"
#include "input/InputUtil.h"

using namespace engine;

void SpriteLayerInputManager::OnFirstEnabled() {
    if (!raycastCamera) raycastCamera = Camera::Main();
}

void SpriteLayerInputManager::OnDisabled() {
    // A touch cut short by switching off is dropped, so no stale release comes later.
    m_isTouchDown = false;
    m_event = {};
    m_touchTarget = {};
}

void SpriteLayerInputManager::OnFrame() {
    const Input& input = Input::Get();
    if (input.TouchCount() > 1) return;
    Camera* camera = raycastCamera ? raycastCamera.Get() : Camera::Main();
    if (camera == nullptr) return;
    const Vec2 screen = input.PointerPosition();
    const Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    if (input.PointerWentDown()) {
        if (isCheckOnUGUI && InputUtil::CheckMouseOnUI()) return;
        m_isTouchDown = true;
        Press(world);
    } else {
        if (!m_isTouchDown) return;
        if (input.PointerWentUp()) {
            m_isTouchDown = false;
            Release(world);
        }
    }
    // If the pointer already counts as held on the press frame, OnMove follows OnDown at once with
    // a zero detal. After a release the flag is down, so no OnMove follows OnUp.
    if (m_isTouchDown && input.PointerHeld()) MoveTo(world);
}

SceneObject* SpriteLayerInputManager::Hit(Vec2 world) {
    TriggerArea* area = Physics2D::OverlapPoint(world, layerMask);
    m_touchTarget = area;
    return area != nullptr ? &area->Object() : nullptr;
}

void SpriteLayerInputManager::Press(Vec2 world) {
    m_touchTimeDelta = Time::RealTime();
    m_event = {};
    m_event.pressPosition = m_event.position = world;
    // A press on nothing sends no OnDown and leaves pressObject null, which Release later reads as
    // a press on empty space.
    if (SceneObject* object = Hit(world)) {
        m_event.pressObject = object;
        Send("OnDown");
    }
}

void SpriteLayerInputManager::MoveTo(Vec2 world) {
    // Taken before position is overwritten: from (1, 1) to (1.5, 1) it is (0.5, 0).
    m_event.detal = world - m_event.position;
    m_event.position = world;
    m_event.pointerOnObject = Hit(world);
    Send("OnMove");
}

void SpriteLayerInputManager::Release(Vec2 world) {
    m_event.position = world;
    SceneObject* object = Hit(world);
    // Straight distance between press and release, so a finger that wanders and returns still
    // counts as barely moved.
    const float distance = (m_event.position - m_event.pressPosition).Length();
    const double held = Time::RealTime() - m_touchTimeDelta;
    if (object != nullptr) {
        m_event.pointerOnObject = object;
        // All three limits must hold. With clickDelta 0.5, a release after 0.4 seconds on the
        // pressed object can click, while one after exactly 0.5 cannot; OnUp is sent either way.
        if (held < clickDelta && object == m_event.pressObject.Get() && distance < clickMoveValid) Send("OnClick");
    } else {
        // Tests the id and not Get(), so a pressed object destroyed since then is not mistaken for
        // a press on nothing.
        if (m_event.pressObject.Id().IsNull() && held < clickDelta && distance < clickNoneMoveValid) {
            Send("OnClickNone");
        }
        m_event.pointerOnObject = {};
    }
    Send("OnUp");
    // Cleared only after OnUp, since Send copies its argument from m_event.
    m_event = {};
    m_touchTarget = {};
    m_touchTimeDelta = 0;
}

void SpriteLayerInputManager::Send(std::string_view message) {
    HandlerArgument argument;
    argument.value = m_event;
    if (!messageReceiver.Id().IsNull()) {
        // A receiver that is gone receives nothing, and nobody receives in its place.
        if (SceneObject* receiver = messageReceiver.Get()) SendMessage(*receiver, message, argument);
        return;
    }
    // Without a receiver, a drag from one object onto another is told first to the object under
    // the finger, then to the pressed one. When both are the same object it hears the message
    // once.
    SceneObject* on = m_event.pointerOnObject.Get();
    if (on != nullptr) SendMessage(*on, message, argument);
    // Looked up after the first delivery, whose handlers may have destroyed it.
    SceneObject* pressed = m_event.pressObject.Get();
    if (pressed != nullptr && pressed != on && !pressed->IsDestroyed()) SendMessage(*pressed, message, argument);
}
