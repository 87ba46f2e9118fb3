#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the drawing and the hit tests of its object's descendants to its
// rectangle (on the screen, the rectangle's bounding box). A scroll
// viewport carries one, so that what is scrolled out of view can be neither
// seen nor pressed.
class RectMask final : public Component {};

} // namespace engine::ui
