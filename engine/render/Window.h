#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Image.h"

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Window";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // No window on screen and no sound device: SDL's offscreen video with the
    // software renderer, and the dummy audio driver.
    bool headless = false;
};

enum class MouseAction { Press, Release, Move };

// The program's window and its renderer. Only this layer talks to SDL's video.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window; false (with one log line saying why) if it cannot.
    bool Open(const WindowSettings& settings);
    bool IsOpen() const;
    // Handles the system's events; returns false once the user asked to close.
    bool PumpEvents();
    void Clear(Color color);
    void Present();
    void SetTitle(const std::string& title);
    // True once after the screenshot key (F12) was pressed in the window. The
    // back key (Escape, or a phone's back key) reaches the game through Input.
    bool TakeScreenshotRequest();
    // True once after the window came back to the front: it gained the focus,
    // or the app returned to the foreground.
    bool TakeFocusGained();
    // The window's size in its own coordinates, as of the last PumpEvents.
    int Width() const;
    int Height() const;
    // A short description of the video driver and renderer, for the log.
    std::string Describe() const;
    // What the renderer last drew into the window (valid after Present only
    // with the software renderer, which headless always uses); empty without a renderer.
    Image ReadPixels() const;
    // Posts a mouse event (left button) at a window pixel, as if the system
    // had sent it; PumpEvents then handles it like a real one.
    void SimulateMouse(MouseAction action, Vec2 windowPixel);
    // Posts a touch of finger number finger at a window pixel, likewise. The
    // first finger down drives the pointer; the others are ignored until it lifts.
    void SimulateFinger(MouseAction action, int finger, Vec2 windowPixel);
    // Posts a press of the back key (Escape), likewise.
    void SimulateBackKey();
    // Resizes the window as a user's drag would (never below its minimum size).
    void SimulateResize(int width, int height);
    // Posts the system's "focus gained" (or, appForeground, "app entered the
    // foreground") event, which PumpEvents then handles like a real one.
    void SimulateFocusGained(bool appForeground = false);

private:
    friend struct WindowAccess;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
