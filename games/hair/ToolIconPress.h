#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

// A panel icon that answers the finger going down on it, not its release:
// a hand tool leaves the strip the moment it is touched.
class ToolIconPress : public engine::Component, public engine::ui::PointerDownHandler {
public:
    engine::Event<> onPointerDown;

    void OnPointerDown(engine::ui::PointerEventData&) override { onPointerDown.Invoke(); }
};
