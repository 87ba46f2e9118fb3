/*
 * Carries an object with the pointer from press to release. While idle, OnFrame asks the press
 * router whether a new press landed on this object and calls Begin; while dragging, it calls
 * Follow or End each frame. OnPointerDown is a second way into Begin. The dragging flag is updated
 * before the begin and end events go out, so their handlers see the new state.
 */
#include "engine/interaction/SpriteDrag.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

Input* InputOf(const Component& component) {
    Scene* scene = component.Object().GetScene();
    return scene != nullptr ? &scene->GetEngine().Get<Input>() : nullptr;
}

} // namespace

void SpriteDrag::OnEnabled() {
    if (PressRouter* router = PressRouter::Of(*this)) router->Add(this);
}

void SpriteDrag::OnDisabled() {
    if (PressRouter* router = PressRouter::Of(*this, false)) router->Remove(this);
    if (!dragging) return;
    dragging = false;
    if (Object().IsDestroyed()) {
        Log::Warning("SpriteDrag: \"" + Object().Path() + "\" was destroyed during its drag; the drag ends");
    } else {
        Log::Debug("SpriteDrag: \"" + Object().Path() + "\" was disabled during its drag; the drag ends");
    }
}

void SpriteDrag::OnPointerDown() {
    if (!canDrag || dragging) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("SpriteDrag: \"" + Object().Path() + "\" is not active; it cannot start a drag");
        return;
    }
    Begin();
}

void SpriteDrag::Begin() {
    // A begin handler may destroy this component, so the handle is checked before any member is
    // read again.
    Ref<SpriteDrag> self(this);
    dragging = true;
    grabOffset = {};
    if (keepGrabOffset) {
        const Input* input = InputOf(*this);
        if (const Camera* camera = Camera::Main(); camera != nullptr && input != nullptr) {
            const Vec2 finger = input->PointerPosition();
            // An object at (5, 2) pressed at (4, 1) gets offset (1, 1); with the finger at (6, 3)
            // Follow puts it at (7, 4).
            grabOffset = Object().Position().XY() - camera->ScreenToWorldPoint({finger.x, finger.y, 0}).XY();
        }
    }
    onBeginDrag.Invoke(this);
    // Without an offset the object jumps under the finger at once; this first move raises no
    // onDrag.
    if (self.IsAlive() && dragging && !keepGrabOffset) Follow();
}

void SpriteDrag::End() {
    dragging = false;
    onEndDrag.Invoke(this);
}

bool SpriteDrag::Follow() {
    const Camera* camera = Camera::Main();
    const Input* input = InputOf(*this);
    if (camera == nullptr || input == nullptr) {
        if (!reportedNoCamera) {
            Log::Warning("SpriteDrag: there is no main camera; \"" + Object().Path() + "\" cannot follow the finger");
            reportedNoCamera = true;
        }
        return false;
    }
    const Vec2 finger = input->PointerPosition();
    const Vec2 world = camera->ScreenToWorldPoint({finger.x, finger.y, 0}).XY() + grabOffset;
    const Vec3 now = Object().Position();
    // Reporting no move keeps onDrag quiet while the finger rests.
    if (world.x == now.x && world.y == now.y) return false;
    Object().SetPosition({world.x, world.y, now.z});
    return true;
}

void SpriteDrag::OnFrame() {
    const Input* input = InputOf(*this);
    if (input == nullptr) return;
    if (!dragging) {
        if (!canDrag || !input->PointerWentDown()) return;
        PressRouter* router = PressRouter::Of(*this);
        if (router != nullptr && router->PressedObject() == &Object()) Begin();
        return;
    }
    // The release frame does not follow, so the object stays where the last held frame left it.
    if (!canDrag || !input->PointerHeld()) {
        End();
        return;
    }
    if (Follow()) onDrag.Invoke(this);
}

} // namespace engine
