#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine::ui {

class Canvas;
class ScrollRect;
class Widget;

// Turns the primary pointer into widget events. A subsystem, created with the
// first canvas; it runs right after Input in the input phase of each frame:
// it settles every canvas's layout, finds the topmost raycast target under
// the pointer (canvases by sorting order, then hierarchy order, later on
// top), and sends press, release, click and drag events to the nearest
// handlers in the widget's parents. Then it steps the scroll rects and
// updates the looks of buttons and toggles.
//
// A press that moves more than dragThreshold pixels becomes a drag of the
// nearest drag handler; the press of anything else under the finger is then
// cancelled (it gets its release, never a click). A click needs the release
// over the pressed handler. While switched off nothing gets any event and no
// widget counts as under the pointer.
//
// A press made before the widget it hits (or the handler it would reach) was
// first drawn, that is in the frame the widget became active and enabled or
// earlier (see Input::PointerPressFrame), presses nothing: no handler gets it,
// it does not fall through to what lies under, and its release clicks nothing.
// So does a press under a canvas group whose pressesFrom lies ahead
// (HoldPresses: a page that just opened on a tap).
class EventSystem final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Pointer; }
    explicit EventSystem(Engine& owner);
    ~EventSystem() override;
    // The current engine's event system, made (after Input) if there is none.
    static EventSystem& Get();
    // The event system, or nullptr when no canvas has made one.
    static EventSystem* Find();

    // Screen pixels a press may move and still be a press.
    float dragThreshold = 5;

    // Off freezes every widget: no events at all until switched on again.
    void SetEnabled(bool value);
    bool Enabled() const { return enabled; }
    // True when a raycast target is under the pointer now.
    bool IsPointerOverWidget();
    // The topmost raycast target at a screen point, or nullptr.
    Widget* Raycast(Vec2 screen);
    // The pointer as last reported to handlers.
    const PointerEventData& Pointer() const { return data; }
    // True while this component holds the current press.
    bool IsPressing(const Component& component) const;

    // Registration by the canvases themselves.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    void OnPhase(FramePhase phase) override;

private:
    void SettleCanvases();
    void Dispatch();
    void Press(Vec2 position, uint64_t madeInFrame);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void CancelPress();
    void StepCanvases();

    Engine* engine;
    bool enabled = true;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Canvas>> settled;      // this frame's canvases, as settled
    std::vector<Ref<Canvas>> raycastOrder; // top first
    std::vector<ScrollRect*> stepping;

    PointerEventData data;
    bool pressing = false;
    bool clickEligible = false;
    Ref<Component> pressTarget;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
};

} // namespace engine::ui
