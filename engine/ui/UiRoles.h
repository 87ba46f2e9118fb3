#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class RectTransform;

// What the canvas's walks (layout, drawing, hit tests) look for in a
// component. Every frame they ask it of every component of the canvas;
// asked with dynamic_cast, three or four failed casts a component were most
// of a frame's layout, so the answer is worked out once per class.
enum UiRole : std::uint8_t {
    kRectRole = 1 << 0,      // RectTransform
    kFitterRole = 1 << 1,    // ContentSizeFitter
    kLayoutRole = 1 << 2,    // LayoutGroup
    kScrollRole = 1 << 3,    // ScrollRect
    kPressableRole = 1 << 4, // Pressable
    kGroupRole = 1 << 5,     // CanvasGroup
    kWidgetRole = 1 << 6,    // Widget
    kMaskRole = 1 << 7,      // RectMask
};

// The roles of the component's class (kept per class, for each thread).
std::uint8_t RolesOf(const Component& component);

// The component as T when its class has the role T stands for, else nullptr.
template <class T>
T* AsRole(Component* component, UiRole role) {
    return component != nullptr && (RolesOf(*component) & role) != 0 ? static_cast<T*>(component) : nullptr;
}

// The object's RectTransform, as GetComponent<RectTransform> finds it.
RectTransform* RectOf(const SceneObject& object);

} // namespace engine::ui
