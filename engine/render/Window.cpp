/*
 * Makes an SDL window with its renderer and turns SDL's event queue into state the game can
 * collect. Open creates both; PumpEvents then drains the queue into Impl, where pointer events,
 * back presses, focus gains and screenshot requests wait until something takes them. A frame runs
 * Clear, drawing, ReadPixels if wanted, then Present. The Simulate methods go through SDL as well,
 * so made-up input travels the same path as real input and shows after the next PumpEvents. The
 * free functions reach the same Impl through WindowAccess.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Below this the game's screen is too small to touch anything on it.
constexpr int kMinimumWidth = 480;
// Open lowers both limits to the size the window is made with: a 320 x 240 window gets the minimum
// 320 x 240, not 480 x 270.
constexpr int kMinimumHeight = 270;

} // namespace

// The SDL pointers here are owned by the window and freed in ~Window; callers that get one from
// the functions below only borrow it.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* captureTarget = nullptr;
    // The size captureTarget was made with, compared on the next request to decide whether it can
    // be reused.
    int captureWidth = 0, captureHeight = 0;
    // Set once SDL_InitSubSystem has succeeded, so the destructor quits the video system only if
    // this window started it.
    bool sdlStarted = false;
    // In window coordinates, not output pixels: finger positions are scaled by these first and go
    // through ToOutput afterwards.
    int width = 0, height = 0;
    std::deque<PointerEvent> pointerEvents;
    int backPresses = 0;
    bool screenshotRequested = false;

    // A point in window coordinates as a pixel of what the renderer draws into:
    // the same unless the window has more pixels than points (high density).
    Vec2 ToOutput(float x, float y) const {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        // Each axis is scaled on its own. With a window 800 points wide and an output of 1600
        // pixels, x = 100 becomes 200. Without a renderer, or when its size can't be read, the
        // point is returned unscaled.
        Vec2 pixel(x, y);
        if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return pixel;
        if (windowWidth > 0 && outputWidth != windowWidth) {
            pixel.x *= static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
        }
        if (windowHeight > 0 && outputHeight != windowHeight) {
            pixel.y *= static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
        }
        return pixel;
    }
    bool focusGained = false;
    // The finger that drives the pointer, from its touch until it lifts: a
    // palm or a second hand on the screen meanwhile never moves a tool.
    std::optional<std::pair<SDL_TouchID, SDL_FingerID>> pointerFinger;
};

// The one way from a Window to its Impl for the free functions below. Constness does not pass
// through the pointer, so even a const Window yields an Impl that can be changed.
struct WindowAccess {
    static Window::Impl& Of(const Window& window) { return *window.impl; }
};

SDL_Window* SdlWindowOf(const Window& window) { return WindowAccess::Of(window).window; }
SDL_Renderer* RendererOf(const Window& window) { return WindowAccess::Of(window).renderer; }
// This is the live queue, not a copy: what the reader removes is gone, and PumpEvents appends at
// the back.
std::deque<PointerEvent>& PointerEventsOf(Window& window) { return WindowAccess::Of(window).pointerEvents; }

// Uses up one press per call, so two presses pumped together give true, true, then false.
bool TakeBackPress(Window& window) {
    int& presses = WindowAccess::Of(window).backPresses;
    if (presses == 0) return false;
    --presses;
    return true;
}

// Keeps a single off-screen target and reuses it while the size stays the same. Asking for another
// size destroys the former one, so a pointer from an earlier call must not be kept. A reused
// target still holds what was last drawn into it.
SDL_Texture* CaptureTargetOf(Window& window, int width, int height) {
    auto& impl = WindowAccess::Of(window);
    if (impl.renderer == nullptr) return nullptr;
    if (impl.captureTarget != nullptr && (impl.captureWidth != width || impl.captureHeight != height)) {
        SDL_DestroyTexture(impl.captureTarget);
        impl.captureTarget = nullptr;
    }
    if (impl.captureTarget == nullptr) {
        impl.captureTarget =
            SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (impl.captureTarget == nullptr) {
            Log::Error(std::string("Window: no off-screen target could be made: ") + SDL_GetError());
            return nullptr;
        }
        // Recorded only after the texture exists; after a failure captureTarget stays null and the
        // next call tries again.
        impl.captureWidth = width;
        impl.captureHeight = height;
    }
    return impl.captureTarget;
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
}

Window::Window() : impl(std::make_unique<Impl>()) {}

// The order matters: textures belong to the renderer and have to go before it, the renderer draws
// into the window and goes before that, and the video system is quit last.
Window::~Window() {
    if (impl->renderer != nullptr) {
        ReleaseTexturesOf(impl->renderer);
        if (impl->captureTarget != nullptr) SDL_DestroyTexture(impl->captureTarget);
        SDL_DestroyRenderer(impl->renderer);
    }
    if (impl->window != nullptr) SDL_DestroyWindow(impl->window);
    if (impl->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On failure it returns false and leaves whatever was already made in impl, for the destructor to
// free.
bool Window::Open(const WindowSettings& settings) {
    if (impl->window != nullptr) {
        Log::Warning("Window: already open");
        return false;
    }
    // Touches are read as fingers (the first one is the pointer), not as the mouse SDL would make of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#if defined(__EMSCRIPTEN__)
    // In a page, headless only means no sound: the page's canvas is the one screen there is.
    if (settings.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
#else
    // SDL picks its video driver when the subsystem starts and its render driver when the renderer
    // is made, so these hints have to be set before either.
    if (settings.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Otherwise SDL backs the window's surface with a GL texture, which
        // headless means a software GL stack loaded just to copy pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: the video system did not start: ") + SDL_GetError());
        return false;
    }
    impl->sdlStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#if defined(__EMSCRIPTEN__)
    // The canvas fills the page at the device's own pixel density, following
    // the page's size as the browser's window changes or the device turns.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = settings.width, height = settings.height;
    if (settings.fullscreen && !settings.headless) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nobody resizes the window to the screen,
        // yet SDL reports the screen's size; made at that size, it truly is.
        SDL_Rect display{};
        // The display's position is taken along with its size, since its origin need not be (0, 0)
        // on a desktop with several screens. If the bounds can't be read, the size from the
        // settings stands.
        if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
            x = display.x;
            y = display.y;
            width = display.w;
            height = display.h;
        }
    }
    if (settings.headless) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("Window: no window could be made: ") + SDL_GetError());
        return false;
    }
    // A size asked for explicitly stays possible, even below the usual minimum.
    SDL_SetWindowMinimumSize(impl->window, std::min(kMinimumWidth, width), std::min(kMinimumHeight, height));
    // With PRESENTVSYNC, Present may wait for the display's refresh and so paces the caller's
    // loop; a headless window has no such wait.
    const Uint32 rendererFlags = settings.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
    // A machine without a usable accelerated renderer still gets a picture, drawn on the CPU and
    // without the vsync request.
    if (impl->renderer == nullptr && !settings.headless) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Window: no renderer could be made: ") + SDL_GetError());
        return false;
    }
    // The size is read back because the system may grant another one than was asked for; later
    // changes arrive as events in PumpEvents.
    SDL_GetWindowSize(impl->window, &impl->width, &impl->height);
    return true;
}

// The renderer is the last thing Open makes, so having one means that all the steps before it
// succeeded.
bool Window::IsOpen() const { return impl->renderer != nullptr; }

// Empties SDL's queue and returns false if a quit request was in it. Events after the quit are
// still handled, and the request isn't remembered, so the caller has to act on that one result.
bool Window::PumpEvents() {
    SDL_Event event;
    bool keepGoing = true;
    const Uint32 ownId = impl->window != nullptr ? SDL_GetWindowID(impl->window) : 0;
    // Shared by mouse and fingers, and the place where window coordinates become output pixels.
    // Down, Move, Move, Up is stored as Down, the second Move, Up, so a drag keeps its end point
    // and its button changes.
    auto queue = [this](PointerEvent::Kind kind, int x, int y) {
        auto& events = impl->pointerEvents;
        // Only the newest position matters between two button changes.
        if (kind == PointerEvent::Move && !events.empty() && events.back().kind == PointerEvent::Move) events.pop_back();
        if (events.size() >= 1024) events.pop_front(); // nobody is reading them
        events.push_back({kind, impl->ToOutput(static_cast<float>(x), static_cast<float>(y)), 0});
    };
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            keepGoing = false;
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes by the user and by the program alike, so
            // SimulateResize is noticed here too.
            if (event.window.windowID == ownId && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                impl->width = event.window.data1;
                impl->height = event.window.data2;
            }
            if (event.window.windowID == ownId && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                impl->focusGained = true;
            }
            break;
        // This event concerns the whole app and carries no window id, so there is nothing to
        // compare with ownId.
        case SDL_APP_DIDENTERFOREGROUND:
            impl->focusGained = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            // An id of 0 means SDL named no window for the touch; it is accepted, while touches on
            // other windows are dropped.
            if (touch.windowID != 0 && touch.windowID != ownId) break;
            const std::pair<SDL_TouchID, SDL_FingerID> finger{touch.touchId, touch.fingerId};
            // The finger is claimed before the check below, so its own Down passes. With no finger
            // claimed the comparison fails, so a stray motion or lift is ignored.
            if (event.type == SDL_FINGERDOWN && !impl->pointerFinger) impl->pointerFinger = finger;
            if (impl->pointerFinger != finger) break;
            // Fingers come in shares of the window; the pointer in its pixels.
            const int x = static_cast<int>(std::lround(touch.x * static_cast<float>(impl->width)));
            // A share of 0.25 in a window 720 high gives 180, which queue then turns into output
            // pixels.
            const int y = static_cast<int>(std::lround(touch.y * static_cast<float>(impl->height)));
            queue(event.type == SDL_FINGERDOWN   ? PointerEvent::Down
                  : event.type == SDL_FINGERUP ? PointerEvent::Up
                                               : PointerEvent::Move,
                  x, y);
            // Given up only after the Up is queued. A second finger still resting on the screen
            // does not take over; the next pointer starts with a new touch.
            if (event.type == SDL_FINGERUP) impl->pointerFinger.reset();
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The mouse SDL would make of a touch is left out: the fingers are read above.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.windowID == ownId && event.button.button == SDL_BUTTON_LEFT) {
                queue(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up, event.button.x,
                      event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped so that holding Escape counts as one back press rather than
            // closing page after page.
            if (event.key.windowID != ownId || event.key.repeat != 0) break;
            if (event.key.keysym.sym == SDLK_F12) impl->screenshotRequested = true;
            // A few kept are plenty: a page closes per press, and nobody may be reading.
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && impl->backPresses < 8) {
                ++impl->backPresses;
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are queued whether or not a button is held, so a reader has to follow Down and
            // Up itself to tell a drag from hovering.
            if (event.motion.windowID == ownId && event.motion.which != SDL_TOUCH_MOUSEID) {
                queue(PointerEvent::Move, event.motion.x, event.motion.y);
            }
            break;
        default:
            break;
        }
    }
    return keepGoing;
}

// Clears whichever render target is current, which is the window only while no capture target is
// set.
void Window::Clear(Color color) {
    if (impl->renderer == nullptr) return;
    SetDrawColor(impl->renderer, color);
    SDL_RenderClear(impl->renderer);
}

void Window::Present() {
    if (impl->renderer != nullptr) SDL_RenderPresent(impl->renderer);
}

void Window::SetTitle(const std::string& title) {
    if (impl->window != nullptr) SDL_SetWindowTitle(impl->window, title.c_str());
}

// Reading resets the flag, so several F12 presses between two calls give a single screenshot.
bool Window::TakeScreenshotRequest() {
    const bool requested = impl->screenshotRequested;
    impl->screenshotRequested = false;
    return requested;
}

// Gaining window focus and the app returning to the foreground set the same flag, so both together
// are reported once.
bool Window::TakeFocusGained() {
    const bool gained = impl->focusGained;
    impl->focusGained = false;
    return gained;
}

// Changes only in Open and PumpEvents, so after a resize the old size is returned until the events
// are pumped.
int Window::Width() const { return impl->width; }
int Window::Height() const { return impl->height; }

std::string Window::Describe() const {
    // SDL returns null here while no video driver is running, and a std::string must not be built
    // from null.
    std::string text = std::string("video driver ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    SDL_RendererInfo info{};
    if (impl->renderer != nullptr && SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        text += std::string(", renderer ") + info.name;
    }
    return text;
}

// Reads the window's own picture as RGBA bytes, whatever target is set at the time, and returns an
// empty image on failure. Call it before Present, since SDL does not define the back buffer's
// contents afterwards.
Image Window::ReadPixels() const {
    Image image;
    if (impl->renderer == nullptr) return image;
    // Remembered so that a caller in the middle of drawing off-screen finds its target set again
    // at the end.
    SDL_Texture* previous = SDL_GetRenderTarget(impl->renderer);
    SDL_SetRenderTarget(impl->renderer, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(impl->renderer, &width, &height);
    if (width > 0 && height > 0) {
        image.width = width;
        image.height = height;
        // Four bytes per pixel with no padding between rows: 1920 x 1080 takes 8,294,400 bytes in
        // rows of 7,680. Widening to size_t first keeps the product from overflowing int.
        image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // With no rectangle given, SDL reads the current viewport; a smaller one left set would
        // fill only part of the buffer.
        SDL_RenderSetViewport(impl->renderer, nullptr);
        if (SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
            Log::Error(std::string("Window: reading the pixels failed: ") + SDL_GetError());
            // Drops the buffer along with its size, so a failed read can't pass for a blank
            // picture.
            image = {};
        }
    }
    SDL_SetRenderTarget(impl->renderer, previous);
    return image;
}

// The position is in window coordinates, before ToOutput, and fractions are cut off: 10.9 becomes
// 10. The zeroed event leaves `which` at 0, so PumpEvents doesn't discard it as a touch-made
// mouse.
void Window::SimulateMouse(MouseAction action, Vec2 windowPixel) {
    if (impl->window == nullptr) return;
    SDL_Event event{};
    const Uint32 id = SDL_GetWindowID(impl->window);
    const int x = static_cast<int>(windowPixel.x), y = static_cast<int>(windowPixel.y);
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = id;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = id;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// Turns the position into a share of the window, which PumpEvents multiplies back: 320 in a width
// of 1280 is sent as 0.25 and read as 320. The size check prevents a division by zero. A finger
// moves the pointer only if its press came while no other finger held it.
void Window::SimulateFinger(MouseAction action, int finger, Vec2 windowPixel) {
    if (impl->window == nullptr || impl->width <= 0 || impl->height <= 0) return;
    SDL_Event event{};
    event.type = action == MouseAction::Press     ? SDL_FINGERDOWN
                 : action == MouseAction::Release ? SDL_FINGERUP
                                                  : SDL_FINGERMOTION;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.windowID = SDL_GetWindowID(impl->window);
    event.tfinger.x = windowPixel.x / static_cast<float>(impl->width);
    event.tfinger.y = windowPixel.y / static_cast<float>(impl->height);
    event.tfinger.pressure = action == MouseAction::Release ? 0.0f : 1.0f;
    SDL_PushEvent(&event);
}

// The zeroed event has repeat 0, so it counts as a fresh press, and TakeBackPress reports it after
// the next PumpEvents.
void Window::SimulateBackKey() {
    if (impl->window == nullptr) return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(impl->window);
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
}

void Window::SimulateResize(int width, int height) {
    if (impl->window != nullptr) SDL_SetWindowSize(impl->window, width, height);
}

// Chooses which of the two events to send; PumpEvents sets the same flag for both, so
// TakeFocusGained can't tell them apart.
void Window::SimulateFocusGained(bool appForeground) {
    if (impl->window == nullptr) return;
    SDL_Event event{};
    if (appForeground) {
        event.type = SDL_APP_DIDENTERFOREGROUND;
    } else {
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(impl->window);
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    }
    SDL_PushEvent(&event);
}

} // namespace engine
