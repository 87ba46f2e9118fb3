/*
 * Registers the component with the press router on enabling and, in each frame update while
 * touchable, raises onTouch if the router names this object as pressed.
 */
#include "engine/interaction/SpriteTouch.h"

#include "engine/core/SceneObject.h"

namespace engine {

void SpriteTouch::OnEnabled() {
    if (PressRouter* router = PressRouter::Of(*this)) router->Add(this);
}

void SpriteTouch::OnDisabled() {
    if (PressRouter* router = PressRouter::Of(*this, false)) router->Remove(this);
}

void SpriteTouch::OnFrame() {
    if (!canTouch) return;
    PressRouter* router = PressRouter::Of(*this);
    if (router != nullptr && router->PressedObject() == &Object()) onTouch.Invoke(this);
}

} // namespace engine
