#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/interaction/PressRouter.h"

namespace engine {

// Reports a tap on its object: when the finger goes down on the object (its
// trigger area, or its sprite when it has none) it raises onTouch with
// itself, at the press, so the handler can hand the finger to a drag.
class SpriteTouch : public Component, public PressTaker {
public:
    // Off: taps are ignored (and do not block what lies under the object).
    bool canTouch = true;
    Event<SpriteTouch*> onTouch;

    bool TakesPresses() const override { return canTouch; }

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
};

} // namespace engine
