/*
 * Times a plain SDL frame: clear, copy one texture to every given corner at the picture's own
 * size, present. Everything costly to set up, from the hidden window to the list of rectangles, is
 * made once before the timed loop and released after it. A failure to get video or a renderer
 * marks the benchmark as skipped and returns early, undoing what was set up so far.
 */
#pragma once

// What the engine's frames are held against: the same textured quads drawn
// by SDL alone, on the same headless software renderer the engine uses.
#include "engine/platform/Image.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace salon_bench {

inline void BareSdlFrames(benchmark::State& state, const engine::Image& picture, const std::vector<SDL_Point>& corners,
                          int width, int height) {
    // The video driver is chosen when the subsystem starts, so the hints have to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // as the engine's headless window
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError("no renderer");
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // The surface borrows the picture's pixels without copying them, at four bytes a pixel. The
    // texture takes its own copy, so the surface can go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), picture.width,
                                                              picture.height, 32, picture.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> rects;
    for (const SDL_Point corner : corners) rects.push_back({corner.x, corner.y, picture.width, picture.height});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 255, 240, 245, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& rect : rects) SDL_RenderCopy(renderer, texture, nullptr, &rect);
        SDL_RenderPresent(renderer);
    }
    // An item is one quad, so 2,000 corners over 10 frames count as 20,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size()));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace salon_bench
