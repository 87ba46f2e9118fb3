/*
 * Turns list items, panel controls and pictures of the play area into hand moves in screen
 * coordinates, and gives an empty optional when no screen position is found. The item hints ask
 * ScrollView for the item and aim at the object the list lays out, which is the background if
 * there is one. AddIdleHint joins the parts: the hint component gets the caller's move function,
 * and each list's tapped-to-drag event shows a move built by DragItemHint.
 */
#include "lists/ListHints.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollView.h"

#include <cmath>
#include <vector>

using namespace engine;

std::optional<HintMove> TapItemHint(ScrollView& list, int item) {
    // Items count from 1; GetItem logs a number out of range and returns nullptr, which ends here
    // as no hint.
    ScrollItem* shown = list.GetItem(item);
    const auto at = shown != nullptr ? ScreenCentreOf(shown->LaidOut()) : std::nullopt;
    if (!at) return std::nullopt;
    return HintMove::Tap(*at, &list.Object());
}

std::optional<HintMove> DragItemHint(ScrollView& list, int item, Vec2 to) {
    ScrollItem* shown = list.GetItem(item);
    const auto from = shown != nullptr ? ScreenCentreOf(shown->LaidOut()) : std::nullopt;
    if (!from) return std::nullopt;
    return HintMove::Drag(*from, to, &list.Object());
}

std::optional<HintMove> ShownListHint(SceneObject& lists, Vec2 to) {
    std::vector<ScrollView*> all;
    lists.GetComponentsInChildren(all);
    for (ScrollView* list : all) {
        if (!list->Object().ActiveInHierarchy()) continue;
        auto move = list->canClick ? TapItemHint(*list, 1) : DragItemHint(*list, 1, to);
        // A list whose first item gives no touchable move is passed over, so a later list can
        // still supply the hint.
        if (move && HintTouchable(*move)) return move;
    }
    return std::nullopt;
}

std::optional<HintMove> CarryHint(SceneObject& control, Vec2 to) {
    const auto from = ScreenCentreOf(control);
    if (!from) return std::nullopt;
    HintMove move = HintMove::Drag(*from, to, &control);
    const auto* image = control.GetComponent<ui::Image>();
    const ui::Canvas* canvas = ui::Canvas::Of(control);
    if (image != nullptr && image->sprite && canvas != nullptr) {
        const auto corners = ui::RectTransform::On(control).GetWorldCorners();
        const Vec2 a = canvas->WorldToScreen(corners[0]);
        const Vec2 b = canvas->WorldToScreen(corners[2]);
        move.carried = image->sprite;
        // The absolute difference keeps the size positive whichever way the screen axes run:
        // corners at (100, 300) and (180, 240) give 80 by 60.
        move.carriedSize = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    return move;
}

std::optional<HintMove> CarryPictureHint(SceneObject& picture, Vec2 to) {
    const auto from = ScreenCentreOf(picture);
    if (!from) return std::nullopt;
    // Unlike CarryHint, this drag names no target object, only its two points.
    HintMove move = HintMove::Drag(*from, to);
    const auto* renderer = picture.GetComponent<SpriteRenderer>();
    const Camera* camera = Camera::Main();
    if (renderer != nullptr && renderer->sprite && camera != nullptr) {
        const auto bounds = renderer->GetBounds();
        // Half the size either side of the centre gives two opposite corners: centre x 2 and width
        // 1 give 1.5 and 2.5.
        const Vec3 a = camera->WorldToScreenPoint(bounds.center - bounds.size * 0.5f);
        const Vec3 b = camera->WorldToScreenPoint(bounds.center + bounds.size * 0.5f);
        move.carried = renderer->sprite;
        move.carriedSize = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    return move;
}

std::optional<Vec2> ModelHeadOnScreen(const Component* playRoot) {
    SceneObject* model = playRoot != nullptr ? playRoot->Object().FindDescendant("model") : nullptr;
    SceneObject* head = model != nullptr ? model->FindDescendant("head") : nullptr;
    return head != nullptr ? ScreenCentreOf(*head) : std::nullopt;
}

std::optional<HintMove> FirstTappable(SceneObject* parent, const char* skip) {
    // The null test sits in the loop condition, so a missing parent falls through to the empty
    // result.
    for (size_t i = 0; parent != nullptr && i < parent->ChildCount(); ++i) {
        SceneObject* child = parent->Child(i);
        if (skip != nullptr && child->Name() == skip) continue;
        if (auto move = TapHintOn(child); move && HintTouchable(*move)) return move;
    }
    return std::nullopt;
}

IdleHint& AddIdleHint(SceneObject& panel, std::function<std::optional<HintMove>()> next,
                      std::function<std::optional<Vec2>()> her) {
    IdleHint& hint = panel.AddComponent<IdleHint>();
    hint.nextMove = std::move(next);
    std::vector<ScrollView*> lists;
    panel.GetComponentsInChildren(lists, true);
    // The handlers hold a Ref, not the reference, so a tap that comes after the hint is destroyed
    // finds nullptr and does nothing.
    const Ref<IdleHint> shower = &hint;
    for (ScrollView* list : lists) {
        list->OnItemTappedToDrag.Add([shower, her](ScrollView* tapped, int item) {
            IdleHint* idle = shower.Get();
            // Asked at the moment of the tap, so the drag ends where the target is then, not where
            // it was when the panel was made.
            const auto to = her ? her() : std::nullopt;
            if (idle == nullptr || tapped == nullptr || !to) return;
            if (auto move = DragItemHint(*tapped, item, *to)) idle->Show(std::move(*move));
        });
    }
    return hint;
}
