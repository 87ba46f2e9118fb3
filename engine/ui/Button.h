#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Something the finger presses: takes presses and clicks, and shows its state
// (normal, pressed while the finger is down on it, disabled) by tinting its
// target widget and, if asked, by dipping its scale. The event system updates
// the look each frame, so a derived class needs no hook for it.
class Pressable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;
    // The widget that shows the state; nullptr: the widget on this object.
    Ref<Widget> targetWidget;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    // Scale while pressed, relative to the scale at the press; 1 leaves the scale alone.
    float pressedScale = 1;

    // Interactable, and no enclosing canvas group says otherwise.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;

    // Shows the state; called by the event system each frame.
    virtual void UpdateLook(bool pressed);

protected:
    // A click while interactable.
    virtual void Press() = 0;
    Widget* Target() const;

private:
    enum class Look { None, Normal, Pressed, Disabled };
    Look look = Look::None;
    Vec3 scaleBeforePress{1, 1, 1};
};

// Raises onClick when a press is released over it without a drag.
class Button : public Pressable {
public:
    Event<> onClick;

protected:
    void Press() override { onClick.Invoke(); }
};

} // namespace engine::ui
