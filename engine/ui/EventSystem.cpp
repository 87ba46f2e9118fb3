/*
 * Turns the pointer into press, release, click and drag calls on components during the Input
 * phase. OnPhase settles the canvases first, so hit tests read fresh rectangles, then dispatches
 * the pointer, then steps scroll rects and updates the look of pressables. One press is tracked at
 * a time: Press picks its targets, and Move and Release talk to those rather than to whatever lies
 * under the pointer by then. A handler may end the press by calling back into the system, so
 * pressing is tested again after handler calls that have more work behind them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <initializer_list>

namespace engine::ui {

namespace {

bool Live(const Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

// The nearest live component of the handler kind on the object or its parents.
template <class Handler>
Component* FindHandler(SceneObject* from) {
    // Starting at the object itself lets a hit on a label inside a button reach the button. A null
    // start gives nullptr, which is how a press on empty space ends up without targets.
    for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (Live(c) && dynamic_cast<Handler*>(c) != nullptr) return c;
        }
    }
    return nullptr;
}

template <class Handler>
Handler* As(const Ref<Component>& target) {
    Component* c = target.Get();
    // Checked at each use, because a target can be disabled or destroyed while the finger is still
    // down.
    return Live(c) ? dynamic_cast<Handler*>(c) : nullptr;
}

// True when one of the components became active and enabled in the frame or later.
bool ShownSince(uint64_t frame, std::initializer_list<const Component*> components) {
    for (const Component* c : components) {
        if (c != nullptr && c->EnabledFrame() >= frame) return true;
    }
    return false;
}

bool Inside(const ScreenQuad& quad, Vec2 p) {
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = quad.corners[i];
        const Vec2 b = quad.corners[(i + 1) % 4];
        // The sign tells on which side of the edge the point lies. For corners (0,0), (0,2),
        // (2,2), (2,0), the point (1,1) gives -2 four times and is inside; (3,1) gives -6 on the
        // first edge and 2 on the third and is outside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++positive;
        else if (cross < 0) ++negative;
    }
    // Accepting either sign makes the winding irrelevant, so mirrored quads work. Zeros are points
    // in line with an edge and are ignored, but four zeros, as from a quad shrunk to a point,
    // count as a miss.
    return positive + negative > 0 && (positive == 0 || negative == 0);
}

// Tests the same upright bounding box that Canvas::DrawNode clips to, so under a rotated mask the
// pointer reaches what is visible.
bool InsideBox(const ScreenQuad& quad, Vec2 p) {
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const Vec2& c : quad.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

// The last raycast target hit in hierarchy order below node: the topmost one.
Widget* RaycastTree(const Canvas& canvas, SceneObject& node, Vec2 point) {
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return nullptr;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* group = AsRole<CanvasGroup>(node.ComponentAt(i), kGroupRole);
        // Cuts off the whole subtree, including widgets on the group's own object.
        if (Live(group) && !group->blocksRaycasts) return nullptr;
    }
    Widget* best = nullptr;
    if (const RectTransform* rect = RectOf(node)) {
        const UiRect area = rect->Rect();
        const ScreenQuad quad = canvas.ProjectRect(node, area);
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (!Live(c)) continue;
            if (auto* widget = AsRole<Widget>(c, kWidgetRole)) {
                if (widget->raycastTarget && !area.IsEmpty() && Inside(quad, point)) best = widget;
            } else if ((RolesOf(*c) & kMaskRole) != 0) {
                // Returning here skips the children, which the mask hides at this point.
                if (area.IsEmpty() || !InsideBox(quad, point)) return best;
            }
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        // Later children are drawn over earlier ones and over the node's own widgets, so a later
        // hit replaces the earlier one.
        if (Widget* hit = RaycastTree(canvas, *node.Child(i), point)) best = hit;
    }
    return best;
}

} // namespace

EventSystem::EventSystem(Engine& owner) : engine(&owner) {}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Get() {
    Engine& current = Engine::Current();
    current.Get<Input>(); // first, so that the event system reads this frame's pointer
    return current.Get<EventSystem>();
}

EventSystem* EventSystem::Find() {
    Engine* current = Engine::CurrentOrNull();
    return current != nullptr ? current->Find<EventSystem>() : nullptr;
}

void EventSystem::SetEnabled(bool value) {
    if (value == enabled) return;
    enabled = value;
    // The press ends silently: its targets get neither OnPointerUp nor OnEndDrag.
    if (!enabled) CancelPress();
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (canvas == nullptr) return;
    // Removing the canvas before appending it avoids duplicates and moves a canvas added again to
    // the end, which is the front among equal sorting orders. Dead references are dropped along
    // the way.
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c.IsAlive() || c.Get() == canvas; });
    canvases.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c.IsAlive() || c.Get() == canvas; });
}

Widget* EventSystem::Raycast(Vec2 screen) {
    // Top first: higher sorting orders, then the later canvas of equal orders.
    raycastOrder.assign(canvases.rbegin(), canvases.rend());
    const auto order = [](const Ref<Canvas>& c) { return c.IsAlive() ? c->sortingOrder : 0; };
    // An insertion sort: stable, and it needs no memory for the few canvases there are.
    for (size_t i = 1; i < raycastOrder.size(); ++i) {
        // The strict comparison keeps equal orders in place. Canvases A, B, C added with orders 0,
        // 5, 0 start reversed as C, B, A and end as B, C, A.
        for (size_t j = i; j > 0 && order(raycastOrder[j - 1]) < order(raycastOrder[j]); --j) {
            std::swap(raycastOrder[j - 1], raycastOrder[j]);
        }
    }
    for (const Ref<Canvas>& ref : raycastOrder) {
        Canvas* canvas = ref.Get();
        if (!Live(canvas)) continue;
        if (Widget* hit = RaycastTree(*canvas, canvas->Object(), screen)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverWidget() {
    if (!enabled) return false;
    const Input* pointer = engine->Find<Input>();
    return pointer != nullptr && Raycast(pointer->PointerPosition()) != nullptr;
}

bool EventSystem::IsPressing(const Component& component) const { return pressing && pressTarget.Get() == &component; }

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Layout runs even while input is disabled, since StepCanvases below uses the lists it fills.
    SettleCanvases();
    if (enabled) Dispatch();
    StepCanvases();
}

void EventSystem::SettleCanvases() {
    // Works on a copy, so canvases may register or leave during the calls below. StepCanvases
    // walks the same copy; a canvas added during dispatch is first stepped in the next Input
    // phase.
    settled = canvases;
    for (const Ref<Canvas>& ref : settled) {
        if (Canvas* canvas = ref.Get(); Live(canvas)) canvas->UpdateLayout();
    }
}

void EventSystem::Dispatch() {
    const Input* pointer = engine->Find<Input>();
    if (pointer == nullptr) return;
    const Vec2 position = pointer->PointerPosition();
    const bool wentDown = pointer->PointerWentDown();
    if (wentDown) Press(position, pointer->PointerPressFrame());
    if (!pressing) return;
    // A tap that goes down and up within one frame gets both Press and Release here. A pointer
    // that is no longer held also counts as released, so a press cannot stay stuck when no release
    // was reported.
    if (pointer->PointerWentUp() || !pointer->PointerHeld()) Release(position);
    else if (!wentDown) Move(position);
}

void EventSystem::Press(Vec2 position, uint64_t madeInFrame) {
    if (pressing) CancelPress();
    Widget* hit = Raycast(position);
    SceneObject* hitObject = hit != nullptr ? &hit->Object() : nullptr;
    data = {};
    data.position = position;
    data.pressPosition = position;
    data.currentObject = hitObject;
    pressing = true;
    clickEligible = true;
    // The three targets are searched for separately from the same hit, so a button inside a scroll
    // area can take the press and the click while the area takes the drag.
    pressTarget = FindHandler<PointerDownHandler>(hitObject);
    clickTarget = FindHandler<PointerClickHandler>(hitObject);
    dragTarget = FindHandler<DragHandler>(hitObject);
    if (hit != nullptr && (ShownSince(madeInFrame, {hit, pressTarget.Get(), clickTarget.Get(), dragTarget.Get()}) ||
                           PressesHeld(*hitObject))) {
        // Made before what it hits was ever drawn, or while its page is still
        // settling (the second tap of the double tap that opened it): it presses
        // nothing, neither here nor under it.
        clickEligible = false;
        pressTarget = {};
        clickTarget = {};
        dragTarget = {};
        // pressing stays true with empty targets, so the rest of this touch is followed to its
        // release without calling anyone.
        return;
    }
    // The object that takes the press is reported in preference to the one hit, which may be a
    // child of it.
    const Component* taker = pressTarget.Get() != nullptr ? pressTarget.Get() : clickTarget.Get();
    data.pressedObject = taker != nullptr ? &taker->Object() : hitObject;

    if (auto* down = As<PointerDownHandler>(pressTarget)) down->OnPointerDown(data);
    if (!pressing) return;
    if (auto* drag = As<DragHandler>(dragTarget)) drag->OnPotentialDrag(data);
}

void EventSystem::Move(Vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    // A pointer at rest causes no raycast and no OnDrag.
    if (data.delta == Vec2{}) return;
    Widget* hit = Raycast(position);
    data.currentObject = hit != nullptr ? &hit->Object() : nullptr;

    // Measured from where the press began, not from the last position: were the threshold 10,
    // steps of 4 in one direction would start the drag on the third, at 12. A drag rules out the
    // click for good, even if the finger returns.
    if (!data.dragging && dragTarget.IsAlive() && (position - data.pressPosition).Length() > dragThreshold) {
        data.dragging = true;
        clickEligible = false;
        // The drag takes the touch: whatever else was pressed lets go, without a click.
        if (pressTarget.IsAlive() && !(pressTarget == dragTarget)) {
            if (auto* up = As<PointerUpHandler>(pressTarget)) up->OnPointerUp(data);
            if (!pressing) return;
            pressTarget = {};
            data.pressedObject = {};
        }
        if (auto* drag = As<DragHandler>(dragTarget)) drag->OnBeginDrag(data);
        if (!pressing) return;
    }
    if (data.dragging) {
        if (auto* drag = As<DragHandler>(dragTarget)) drag->OnDrag(data);
    }
}

void EventSystem::Release(Vec2 position) {
    // Delivers the last movement first, so a drag can still begin, or get its final OnDrag, in the
    // frame of the release.
    if (position != data.position) Move(position);
    if (!pressing) return;
    data.delta = {};
    Widget* hit = Raycast(position);
    SceneObject* hitObject = hit != nullptr ? &hit->Object() : nullptr;
    data.currentObject = hitObject;

    if (auto* up = As<PointerUpHandler>(pressTarget)) up->OnPointerUp(data);
    if (!pressing) return;
    // Compares handlers rather than hit widgets: pressing a button's label and releasing on its
    // background still clicks, while releasing over another button does not.
    if (clickEligible && clickTarget.IsAlive() && FindHandler<PointerClickHandler>(hitObject) == clickTarget.Get()) {
        if (auto* click = As<PointerClickHandler>(clickTarget)) click->OnPointerClick(data);
        if (!pressing) return;
    }
    if (data.dragging) {
        if (auto* drag = As<DragHandler>(dragTarget)) drag->OnEndDrag(data);
    }
    CancelPress();
}

void EventSystem::CancelPress() {
    // data.position and data.currentObject are left as they were; only what belongs to the press
    // is cleared.
    pressing = false;
    clickEligible = false;
    pressTarget = {};
    clickTarget = {};
    dragTarget = {};
    data.dragging = false;
    data.pressedObject = {};
}

void EventSystem::StepCanvases() {
    const auto delta = static_cast<float>(engine->Time().unscaledDeltaTime);
    for (size_t c = 0; c < settled.size(); ++c) {
        Canvas* canvas = settled[c].Get();
        if (!Live(canvas)) continue;
        // Copied: a value-changed handler may rebuild the canvas's lists.
        stepping.assign(canvas->ScrollRects().begin(), canvas->ScrollRects().end());
        for (ScrollRect* scroll : stepping) {
            // Checked again for each one, since an earlier Step may have disabled it.
            if (!scroll->IsDestroyed() && scroll->IsActiveAndEnabled()) scroll->Step(delta);
        }
        for (Pressable* pressable : canvas->Pressables()) {
            if (pressable->IsDestroyed() || !pressable->IsActiveAndEnabled()) continue;
            bool over = false;
            // The pressed look needs the pointer over the pressable or something below it. Sliding
            // off shows the normal look and sliding back the pressed one, unless a drag by another
            // component has taken the press away.
            for (const SceneObject* o = data.CurrentObject(); o != nullptr && !over; o = o->Parent()) {
                over = o == &pressable->Object();
            }
            pressable->UpdateLook(IsPressing(*pressable) && over);
        }
    }
}

} // namespace engine::ui
