/*
 * Computes a widget's final drawing colour; the inherited alpha scales only the alpha channel.
 */
#include "engine/ui/Widget.h"

namespace engine::ui {

Color Widget::DrawColor(float inheritedAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * inheritedAlpha};
}

} // namespace engine::ui
