/*
 * Decides whether a pressable may be pressed, passes an accepted click on to Press, and shows the
 * state by tint and scale. Canvas groups on the object and its parents take part: a live one can
 * switch interaction off or hold presses until a moment of unscaled time.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

#include "engine/core/Engine.h"

namespace engine::ui {

void HoldPresses(SceneObject& root, double seconds) {
    CanvasGroup* group = root.GetComponent<CanvasGroup>();
    if (group == nullptr) group = &root.AddComponent<CanvasGroup>();
    // Replaces the earlier moment, so a later call with fewer seconds can shorten a hold.
    group->pressesFrom = Engine::Current().Time().unscaledTime + seconds;
}

bool PressesHeld(const SceneObject& object) {
    const double now = Engine::Current().Time().unscaledTime;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsActiveAndEnabled() && group->pressesFrom > now) return true;
    }
    return false;
}

bool Pressable::IsInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsActiveAndEnabled() && !group->interactable) return false;
    }
    return true;
}

void Pressable::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Press();
}

Widget* Pressable::Target() const {
    if (Widget* target = targetWidget.Get()) return target;
    return GetComponent<Widget>();
}

void Pressable::UpdateLook(bool pressed) {
    const Look next = !IsInteractable() ? Look::Disabled : (pressed ? Look::Pressed : Look::Normal);
    // look starts as None, so the first call gets past this test and sets a tint.
    if (next == look) return;
    if (Widget* target = Target()) {
        target->SetStateTint(next == Look::Pressed ? pressedColor : (next == Look::Disabled ? disabledColor : normalColor));
    }
    if (pressedScale != 1) {
        SceneObject& self = Object();
        if (next == Look::Pressed) {
            // Taken at the press and put back on leaving Pressed: with pressedScale 0.9, a scale
            // of 2 dips to 1.8 and returns to exactly 2.
            scaleBeforePress = self.LocalScale();
            self.SetLocalScale(scaleBeforePress * pressedScale);
        } else if (look == Look::Pressed) {
            self.SetLocalScale(scaleBeforePress);
        }
    }
    look = next;
}

} // namespace engine::ui
