#pragma once

#include "engine/core/Math.h"

namespace engine::ui {
class Canvas;
}

// Whether the pointer is over a panel widget, for code that must leave such
// presses to the panel.
class InputUtil {
public:
    // When set, every question answers true (nothing in the game sets it).
    static inline bool isOnUI = false;

    // isOnUI, or else whether a widget is under the pointer (false without a UI event system).
    static bool CheckMouseOnUI();
    // isOnUI, or else whether the topmost widget at the screen point belongs to the canvas.
    static bool CheckOnCanvas(const engine::ui::Canvas& canvas, engine::Vec2 screenPosition);
};
