#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace salon {

// What a child can touch on the screen now, as rectangles in screen pixels
// (origin bottom-left): the canvas's buttons and toggles and the items of its
// lists, clipped to their lists' viewports, that a finger at their middle
// would reach (not a page lying over them), and the play scene's tools, the
// pictures a finger picks up or taps, away from the model.
struct TouchRect {
    std::string name; // the object's path
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::vector<TouchRect> TouchableControls(engine::Engine& engine);

// The faults of the screen's layout as it is now, one line each: a control
// not wholly inside the screen with a finger's margin (16 pixels of the
// 1280x720 screen), two controls over each other, a control over the model's
// face or hands while she is in view. Controls wholly off the screen (a shelf
// not yet slid in) are not shown, so not faults.
std::vector<std::string> LayoutFaults(engine::Engine& engine);

} // namespace salon
