#pragma once

#include "engine/render/Window.h"

#include <string>

namespace salon_test {

// Opens a hidden window on SDL's offscreen driver and software renderer at 1280x720.
inline bool OpenHeadless(engine::Window& window, const std::string& title = "test") {
    engine::WindowSettings settings;
    settings.title = title;
    settings.headless = true;
    return window.Open(settings);
}

} // namespace salon_test
