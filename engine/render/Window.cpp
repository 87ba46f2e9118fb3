#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool sdlStarted = false;
    int width = 0, height = 0;
};

Window::Window() : impl(std::make_unique<Impl>()) {}

Window::~Window() {
    if (impl->renderer != nullptr) SDL_DestroyRenderer(impl->renderer);
    if (impl->window != nullptr) SDL_DestroyWindow(impl->window);
    if (impl->sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowSettings& settings) {
    if (settings.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
    impl->width = settings.width;
    impl->height = settings.height;
    return true;
}

bool Window::IsOpen() const { return impl->renderer != nullptr; }

bool Window::PumpEvents() {
    SDL_Event event;
    bool keepGoing = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) keepGoing = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            impl->width = event.window.data1;
            impl->height = event.window.data2;
        }
    }
    return keepGoing;
}

void Window::Clear(Color color) {
    if (impl->renderer == nullptr) return;
    auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(impl->renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    SDL_RenderClear(impl->renderer);
}

void Window::Present() {
    if (impl->renderer != nullptr) SDL_RenderPresent(impl->renderer);
}

void Window::SetTitle(const std::string& title) {
    if (impl->window != nullptr) SDL_SetWindowTitle(impl->window, title.c_str());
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

} // namespace engine
