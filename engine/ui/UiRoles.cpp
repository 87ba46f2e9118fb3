/*
 * Condenses what a component's class derives from into one byte of flags. The casts run once per
 * class on each thread, and later questions are answered from that thread's map without a lock.
 * RectOf uses the same flags to find an object's rectangle.
 */
#include "engine/ui/UiRoles.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widget.h"

#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

std::uint8_t RolesOf(const Component& component) {
    // Keyed by the class's type_info: one object per class in the program.
    thread_local std::unordered_map<const std::type_info*, std::uint8_t> known;
    const std::type_info* type = &typeid(component);
    if (auto it = known.find(type); it != known.end()) return it->second;
    const Component* c = &component;
    std::uint8_t roles = 0;
    // The tests are independent, so a class deriving from several of these types collects several
    // bits: a widget that is also a layout group gets 4 | 64 = 68.
    if (dynamic_cast<const RectTransform*>(c) != nullptr) roles |= kRectRole;
    if (dynamic_cast<const ContentSizeFitter*>(c) != nullptr) roles |= kFitterRole;
    if (dynamic_cast<const LayoutGroup*>(c) != nullptr) roles |= kLayoutRole;
    if (dynamic_cast<const ScrollRect*>(c) != nullptr) roles |= kScrollRole;
    if (dynamic_cast<const Pressable*>(c) != nullptr) roles |= kPressableRole;
    if (dynamic_cast<const CanvasGroup*>(c) != nullptr) roles |= kGroupRole;
    if (dynamic_cast<const Widget*>(c) != nullptr) roles |= kWidgetRole;
    if (dynamic_cast<const RectMask*>(c) != nullptr) roles |= kMaskRole;
    known.emplace(type, roles);
    return roles;
}

RectTransform* RectOf(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        // The static_cast is sound because the bit is set only where a dynamic_cast to
        // RectTransform succeeded.
        if (!c->IsDestroyed() && (RolesOf(*c) & kRectRole) != 0) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

} // namespace engine::ui
