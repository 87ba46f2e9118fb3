#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/SdlAccess.h"

#include <SDL.h>

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* captureTarget = nullptr;
    int captureWidth = 0, captureHeight = 0;
    bool sdlStarted = false;
    int width = 0, height = 0;
    std::deque<PointerEvent> pointerEvents;
    bool screenshotRequested = false;
    bool focusGained = false;
};

struct WindowAccess {
    static Window::Impl& Of(const Window& window) { return *window.impl; }
};

SDL_Window* SdlWindowOf(const Window& window) { return WindowAccess::Of(window).window; }
SDL_Renderer* RendererOf(const Window& window) { return WindowAccess::Of(window).renderer; }
std::deque<PointerEvent>& PointerEventsOf(Window& window) { return WindowAccess::Of(window).pointerEvents; }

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
        impl.captureWidth = width;
        impl.captureHeight = height;
    }
    return impl.captureTarget;
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
}

Window::Window() : impl(std::make_unique<Impl>()) {}

Window::~Window() {
    if (impl->renderer != nullptr) {
        ReleaseTexturesOf(impl->renderer);
        if (impl->captureTarget != nullptr) SDL_DestroyTexture(impl->captureTarget);
        SDL_DestroyRenderer(impl->renderer);
    }
    if (impl->window != nullptr) SDL_DestroyWindow(impl->window);
    if (impl->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowSettings& settings) {
    if (impl->window != nullptr) {
        Log::Warning("Window: already open");
        return false;
    }
    if (settings.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Otherwise SDL backs the window's surface with a GL texture, which
        // headless means a software GL stack loaded just to copy pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: the video system did not start: ") + SDL_GetError());
        return false;
    }
    impl->sdlStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen && !settings.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.headless) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("Window: no window could be made: ") + SDL_GetError());
        return false;
    }
    const Uint32 rendererFlags = settings.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
    if (impl->renderer == nullptr && !settings.headless) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Window: no renderer could be made: ") + SDL_GetError());
        return false;
    }
    SDL_GetWindowSize(impl->window, &impl->width, &impl->height);
    return true;
}

bool Window::IsOpen() const { return impl->renderer != nullptr; }

bool Window::PumpEvents() {
    SDL_Event event;
    bool keepGoing = true;
    const Uint32 ownId = impl->window != nullptr ? SDL_GetWindowID(impl->window) : 0;
    auto queue = [this](PointerEvent::Kind kind, int x, int y) {
        auto& events = impl->pointerEvents;
        // Only the newest position matters between two button changes.
        if (kind == PointerEvent::Move && !events.empty() && events.back().kind == PointerEvent::Move) events.pop_back();
        if (events.size() >= 1024) events.pop_front(); // nobody is reading them
        events.push_back({kind, Vec2(static_cast<float>(x), static_cast<float>(y))});
    };
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            keepGoing = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == ownId && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                impl->width = event.window.data1;
                impl->height = event.window.data2;
            }
            if (event.window.windowID == ownId && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                impl->focusGained = true;
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            impl->focusGained = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID == ownId && event.button.button == SDL_BUTTON_LEFT) {
                queue(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up, event.button.x,
                      event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.windowID == ownId && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
                impl->screenshotRequested = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == ownId) queue(PointerEvent::Move, event.motion.x, event.motion.y);
            break;
        default:
            break;
        }
    }
    return keepGoing;
}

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

bool Window::TakeScreenshotRequest() {
    const bool requested = impl->screenshotRequested;
    impl->screenshotRequested = false;
    return requested;
}

bool Window::TakeFocusGained() {
    const bool gained = impl->focusGained;
    impl->focusGained = false;
    return gained;
}

int Window::Width() const { return impl->width; }
int Window::Height() const { return impl->height; }

std::string Window::Describe() const {
    std::string text = std::string("video driver ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    SDL_RendererInfo info{};
    if (impl->renderer != nullptr && SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        text += std::string(", renderer ") + info.name;
    }
    return text;
}

Image Window::ReadPixels() const {
    Image image;
    if (impl->renderer == nullptr) return image;
    SDL_Texture* previous = SDL_GetRenderTarget(impl->renderer);
    SDL_SetRenderTarget(impl->renderer, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(impl->renderer, &width, &height);
    if (width > 0 && height > 0) {
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        SDL_RenderSetViewport(impl->renderer, nullptr);
        if (SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
            Log::Error(std::string("Window: reading the pixels failed: ") + SDL_GetError());
            image = {};
        }
    }
    SDL_SetRenderTarget(impl->renderer, previous);
    return image;
}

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
