/*
 * Watches the scroll position of the ScrollView on its own object and lets the list wrap at an end
 * while no finger drags it, subscribing once the list has set isInitDone and unsubscribing on
 * destruction.
 */
#include "lists/LoopViewHelper.h"

#include "lists/ScrollView.h"

using namespace engine;

void LoopViewHelper::OnFirstEnabled() {
    ScrollView* list = GetComponent<ScrollView>();
    if (list == nullptr) return;
    view = list;
    content = list->content;
    viewport = list->ViewRect();
    layout = list->layout;
    StartRoutine(Attach());
}

Routine LoopViewHelper::Attach() {
    co_await Until([this] { return !view.IsAlive() || view->isInitDone; });
    ScrollView* list = view.Get();
    if (list == nullptr) co_return;
    loopItems = &list->loopItems;
    token = list->onValueChanged.Add(Delegate<void(Vec2)>::Bind(this, &LoopViewHelper::OnValueChanged));
}

void LoopViewHelper::OnDestroyed() {
    ScrollView* list = view.Get();
    if (list != nullptr && !token.IsNull()) list->onValueChanged.Remove(token);
    loopItems = nullptr;
}

void LoopViewHelper::OnValueChanged(Vec2 position) {
    ScrollView* list = view.Get();
    if (list == nullptr || list->isDrag) return;
    if (list->vertical && !list->horizontal) {
        // For a column, 0 is the bottom and so the list's end; for a row, 0 is the left and so its
        // start, which swaps the two calls.
        if (position.y <= 0) list->WrapFirstToBack();
        else if (position.y >= 1) list->WrapLastToFront();
        return;
    }
    if (position.x <= 0) list->WrapLastToFront();
    else if (position.x >= 1) list->WrapFirstToBack();
}
