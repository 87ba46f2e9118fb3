/*
 * Measures plain SDL drawing inside Google Benchmark loops, either as one picture stamped at fixed
 * corners or as a replay of a recorded list of engine draw calls. For a replay, CopyOut must run
 * first, while the engine's textures are still alive; it turns the calls into a DrawList that
 * holds its own pixels. BareSdlReplay then uploads those pixels through a BareSdl and issues the
 * calls in their recorded order, while CountDrawList reports on the same list without drawing.
 * BareSdl owns the window, the renderer and the uploaded textures, so texture pointers are good
 * only as long as that object lives. Uploads and conversions happen before the timed loop.
 */
#pragma once

// What the engine's frames are held against: the same quads drawn by SDL
// alone, on the same headless software renderer the engine uses, from
// textures in the renderer's own format (ARGB8888, as the engine uploads;
// any other format is converted pixel by pixel at every blit).
#include "engine/platform/Image.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <tuple>
#include <vector>

namespace salon_bench {

// A hidden window with the software renderer, as the engine's headless one.
class BareSdl {
public:
    // The hints come before SDL_InitSubSystem and SDL_CreateRenderer because SDL reads them while
    // choosing its drivers. A failure throws nothing: it marks the benchmark as skipped and leaves
    // the later members null, so callers test IsOpen before drawing.
    BareSdl(benchmark::State& state, int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no video");
            return;
        }
        // Set only after the subsystem has started, so the destructor's quit balances exactly one
        // successful init.
        video = true;
        window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (renderer == nullptr) state.SkipWithError("no renderer");
    }
    // Goes in reverse order of creation. Destroying a renderer also frees its textures, so
    // destroying them afterwards would touch freed memory. The null checks let a half-finished
    // constructor be cleaned up the same way.
    ~BareSdl() {
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would hold the same raw pointers and destroy them a second time.
    BareSdl(const BareSdl&) = delete;
    BareSdl& operator=(const BareSdl&) = delete;

    bool IsOpen() const { return renderer != nullptr; }
    SDL_Renderer* Renderer() const { return renderer; }

    // The picture (RGBA bytes) uploaded as ARGB8888, blending.
    SDL_Texture* Upload(const engine::Image& picture) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 picture.width, picture.height);
        // A failed texture is reported to the caller as null and never enters the owned list.
        if (texture == nullptr) return nullptr;
        // Both formats take 4 bytes a pixel, so the source's byte count fits the result and both
        // pitches are width * 4; a row of 100 pixels takes 400 bytes.
        std::vector<uint8_t> converted(picture.pixels.size());
        // RGBA32 names a byte order, R first in memory, whereas ARGB8888 names a packed 32-bit
        // value, which lies as B, G, R, A on a little-endian machine. That is why the bytes have
        // to be reordered and not just copied.
        SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                          picture.width * 4, SDL_PIXELFORMAT_ARGB8888, converted.data(), picture.width * 4);
        SDL_UpdateTexture(texture, nullptr, converted.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // From here the destructor frees the texture; callers only borrow the pointer they get.
        textures.push_back(texture);
        return texture;
    }

private:
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};

// The same picture blended at each corner, frame after frame.
inline void BareSdlFrames(benchmark::State& state, const engine::Image& picture, const std::vector<SDL_Point>& corners,
                          int width, int height) {
    BareSdl bare(state, width, height);
    // The constructor has already recorded the error, so leaving is enough.
    if (!bare.IsOpen()) return;
    SDL_Renderer* renderer = bare.Renderer();
    SDL_Texture* texture = bare.Upload(picture);
    std::vector<SDL_Rect> rects;
    // Built ahead of the timed loop, so that the measured time holds no vector growth.
    for (const SDL_Point corner : corners) rects.push_back({corner.x, corner.y, picture.width, picture.height});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 255, 240, 245, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& rect : rects) SDL_RenderCopy(renderer, texture, nullptr, &rect);
        SDL_RenderPresent(renderer);
    }
    // One item is one blitted quad: 10 corners over 1000 iterations count as 10000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size()));
}

// A frame's own draw list (engine::RenderSystem::LastFrameCalls) with the
// pictures it draws copied out of the engine's textures, so it outlives them.
struct DrawList {
    // Kept in drawing order, with the texture pointers cleared by CopyOut; pictureOf stands in for
    // them.
    std::vector<engine::DrawCall> calls;
    // One entry for each distinct combination of texture, region, size and greyness, however many
    // calls share it.
    std::vector<engine::Image> pictures;
    std::vector<int> pictureOf; // for each call, its picture (-1: none)
};

// Copies out the pictures of the calls while their textures are alive.
inline DrawList CopyOut(const std::vector<engine::DrawCall>& calls) {
    DrawList list;
    // Works on a copy, since the loop below clears the texture pointers and the caller's calls
    // must stay as they were.
    list.calls = calls;
    using Key = std::tuple<const engine::Texture*, int, int, int, int, int, int, bool>;
    // Maps what a picture is made from to its index in the list. Size and greyness are part of the
    // key, so one region drawn at two sizes gives two pictures.
    std::map<Key, int> known;
    for (engine::DrawCall& call : list.calls) {
        int index = -1;
        if (call.kind == engine::DrawCall::Kind::Copy && call.texture != nullptr) {
            const Key key{call.texture, call.region.x, call.region.y, call.region.width, call.region.height,
                          call.pictureWidth, call.pictureHeight, call.grey};
            // The index offered is the one the picture will get if it is pushed below. A first key
            // gets 0, a second gets 1, and a repeat of the first inserts nothing and gives back 0
            // with fresh false.
            auto [it, fresh] = known.try_emplace(key, static_cast<int>(list.pictures.size()));
            if (fresh) {
                engine::Image picture = engine::Resampled(call.texture->Pixels(), call.region, call.pictureWidth,
                                                          call.pictureHeight);
                if (call.grey) {
                    // Steps over whole 4-byte pixels and leaves the fourth byte, alpha, as it was.
                    // A pixel of 200, 100, 50 gives 59.8 + 58.7 + 5.7 = 124.2, cut to 124 in its
                    // three colour bytes.
                    for (size_t p = 0; p < picture.pixels.size(); p += 4) {
                        const auto y = static_cast<uint8_t>(0.299f * picture.pixels[p] +
                                                            0.587f * picture.pixels[p + 1] +
                                                            0.114f * picture.pixels[p + 2]);
                        picture.pixels[p] = picture.pixels[p + 1] = picture.pixels[p + 2] = y;
                    }
                }
                list.pictures.push_back(std::move(picture));
            }
            index = it->second;
        }
        call.texture = nullptr; // gone once the engine is
        // Pushed for calls without a picture too, so that pictureOf[i] always belongs to calls[i].
        list.pictureOf.push_back(index);
    }
    return list;
}

// The draw list drawn by SDL alone: the same pictures at the same sizes,
// blend modes, modulation, filtering, turns, flips and clips.
inline void BareSdlReplay(benchmark::State& state, const DrawList& list, int width, int height) {
    BareSdl bare(state, width, height);
    if (!bare.IsOpen()) return;
    SDL_Renderer* renderer = bare.Renderer();
    std::vector<SDL_Texture*> uploaded;
    // A failed upload leaves a null in its place, which keeps the indices in pictureOf in step
    // with this vector.
    for (const engine::Image& picture : list.pictures) uploaded.push_back(bare.Upload(picture));
    const std::vector<engine::DrawCall>& calls = list.calls;
    for (auto _ : state) {
        // The clip of the previous frame's last call is still set on the renderer, so each frame
        // begins by dropping it.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 255, 240, 245, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < calls.size(); ++i) {
            const engine::DrawCall& call = calls[i];
            const SDL_Rect clip{call.clip.x, call.clip.y, call.clip.width, call.clip.height};
            // Set for each call, since SDL keeps a clip until it is changed; null turns clipping
            // off.
            SDL_RenderSetClipRect(renderer, call.clipped ? &clip : nullptr);
            const SDL_FRect target{call.x, call.y, call.width, call.height};
            if (call.kind == engine::DrawCall::Kind::Fill) {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, call.r, call.g, call.b, call.a);
                SDL_RenderFillRectF(renderer, &target);
                continue;
            }
            if (call.kind == engine::DrawCall::Kind::TurnedFill) {
                SDL_Vertex vertices[4];
                for (int v = 0; v < 4; ++v) {
                    vertices[v].position = {call.corners[v].x, call.corners[v].y};
                    vertices[v].color = {call.r, call.g, call.b, call.a};
                    vertices[v].tex_coord = {0, 0};
                }
                // Two triangles share the diagonal from corner 0 to corner 2, so the four corners
                // have to run round the outline in order.
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
                continue;
            }
            SDL_Texture* texture = list.pictureOf[i] >= 0 ? uploaded[static_cast<size_t>(list.pictureOf[i])] : nullptr;
            // A Copy call that had no texture, or whose upload failed, draws nothing here but
            // still counts as an item below.
            if (texture == nullptr) continue;
            // Modulation, blend and scale modes stay on the texture, and several calls may share
            // one texture. The four are therefore set before each copy, or a call would inherit
            // the look of the one before.
            SDL_SetTextureColorMod(texture, call.r, call.g, call.b);
            SDL_SetTextureAlphaMod(texture, call.a);
            SDL_SetTextureBlendMode(texture, call.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture, call.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
            // Upright, unflipped pictures take SDL's plain copy, which skips the work of turning.
            if (call.angle == 0 && !call.flipX && !call.flipY) {
                SDL_RenderCopyF(renderer, texture, &source, &target);
            } else {
                // SDL measures the pivot from the target's top left corner, not from the screen's.
                const SDL_FPoint pivot{call.pivotX, call.pivotY};
                // The flags are separate bits, 1 and 2, so a picture flipped both ways gets 3; the
                // sum is an int and needs the cast back to the enum.
                const int flip = (call.flipX ? SDL_FLIP_HORIZONTAL : 0) | (call.flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer, texture, &source, &target, call.angle, &pivot,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        }
        SDL_RenderPresent(renderer);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls.size()));
}

// What the draw list holds, as the benchmark's counters.
inline void CountDrawList(benchmark::State& state, const DrawList& list, int width, int height) {
    int blended = 0, turned = 0, modulated = 0, filtered = 0;
    double pixels = 0;
    for (const engine::DrawCall& call : list.calls) {
        // Added before the kind is checked, so fills count as well. Clips and overlaps are
        // ignored, and the cast to double comes before the multiplication.
        pixels += static_cast<double>(call.width) * call.height;
        if (call.kind != engine::DrawCall::Kind::Copy) continue;
        blended += call.blended ? 1 : 0;
        turned += call.angle != 0 ? 1 : 0;
        // The conditional covers the whole chain of tests: a call counts once if any of its four
        // channels differs from 255.
        modulated += call.r != 255 || call.g != 255 || call.b != 255 || call.a != 255 ? 1 : 0;
        filtered += call.filtered ? 1 : 0;
    }
    state.counters["calls"] = static_cast<double>(list.calls.size());
    state.counters["blended"] = blended;
    state.counters["turned"] = turned;
    state.counters["modulated"] = modulated;
    state.counters["stretched"] = filtered;
    // Overdraw takes this above 1: on an 800 by 600 screen, two full-screen calls cover 960000
    // pixels and give 2.0.
    state.counters["screens_covered"] = pixels / (static_cast<double>(width) * height);
}

} // namespace salon_bench
