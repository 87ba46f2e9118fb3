/*
 * Answers whether the panel takes a press, at the current pointer or at a given point on one
 * canvas, with isOnUI overriding both.
 */
#include "input/InputUtil.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"

bool InputUtil::CheckMouseOnUI() {
    if (isOnUI) return true;
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    return events != nullptr && events->IsPointerOverWidget();
}

bool InputUtil::CheckOnCanvas(const engine::ui::Canvas& canvas, engine::Vec2 screenPosition) {
    if (isOnUI) return true;
    engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    if (events == nullptr || !events->Enabled()) return false;
    const engine::ui::Widget* hit = events->Raycast(screenPosition);
    // A widget of another canvas on top gives false, even when this canvas has one beneath it.
    return hit != nullptr && engine::ui::Canvas::Of(hit->Object()) == &canvas;
}
