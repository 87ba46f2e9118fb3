#pragma once

#include "engine/core/Math.h"

// A point on the screen (pixels) as a world point on the play plane (z = 0), through the
// main camera; the origin when there is no main camera.
engine::Vec3 ScreenToPlayPlane(engine::Vec3 screen);
