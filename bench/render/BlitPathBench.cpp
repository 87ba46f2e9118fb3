// What each of the software renderer's blit paths costs per screen pixel,
// in bare SDL on a 1280x720 ARGB8888 surface: a plain blend, a stretch, a
// turn, a copy turned ahead and drawn upright, and a region of one colour
// stretched against the fill that now stands in for it. Each iteration draws
// the same count of sprites and flushes the queue (the software renderer
// draws at the flush); items are screen pixels covered, so the rates compare.

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Every path draws 200 sprites an iteration. At 128x128 that is 200 * 16,384 = 3,276,800 pixels,
// about 3.6 times the 921,600 of the screen, so the sprites overlap heavily.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSide = 128;
constexpr int kDraws = 200;
constexpr double kAngle = 30;

// A soft disc over a gradient: blended everywhere, no two rows alike.
std::vector<uint32_t> Picture(int side) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f);
            // Alpha falls from 1 to 0 over the disc's outer 8 pixels. With side 128, a distance of
            // 56 or less gives 1, 60 gives 0.5 (stored as 127), and 64 or more gives 0, which
            // leaves the square's corners clear.
            const float alpha = std::fmax(0.0f, std::fmin(1.0f, (side / 2.0f - d) / 8));
            const auto a = static_cast<uint32_t>(255 * alpha);
            // Packed as ARGB. Doubling x and y fits a byte only while side is at most 128 (127 * 2
            // = 254); at x = 128 the red value would be 256 and spill into the alpha bits.
            pixels[static_cast<size_t>(y) * side + x] = a << 24 | static_cast<uint32_t>(x * 2) << 16 |
                                                        static_cast<uint32_t>(y * 2) << 8 | 200u;
        }
    }
    return pixels;
}

// The picture turned by kAngle degrees into its bounding square, sampled
// bilinearly: what a copy turned ahead holds.
std::vector<uint32_t> Turned(const std::vector<uint32_t>& picture, int side, int& turnedSide) {
    const double radians = kAngle * 3.14159265358979323846 / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    // The bounding square of a turned square has side * (|cos| + |sin|) pixels a side: 128 *
    // (0.866 + 0.5) = 174.9, rounded up to 175. The caller needs this size for both the upload and
    // the draw.
    turnedSide = static_cast<int>(std::ceil(side * (std::fabs(c) + std::fabs(s))));
    std::vector<uint32_t> out(static_cast<size_t>(turnedSide) * turnedSide, 0);
    const double centre = turnedSide / 2.0, half = side / 2.0;
    for (int y = 0; y < turnedSide; ++y) {
        for (int x = 0; x < turnedSide; ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            // Works backwards: each output pixel's centre is turned by the opposite angle about
            // the middle to find its place in the picture, so no output pixel is left as a hole.
            // The last 0.5 goes from pixel centres back to array indices.
            const double sx = c * dx + s * dy + half - 0.5, sy = -s * dx + c * dy + half - 0.5;
            // Floor, not a plain cast, because places just outside the picture are negative: -0.3
            // must give index -1 and fraction 0.7, where a cast would give 0 and a negative
            // weight.
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            double sum[4] = {0, 0, 0, 0};
            // Bit 0 of k picks the column and bit 1 the row, so k = 2 is the lower left neighbour
            // with weight (1 - fx) * fy. The four weights add up to 1.
            for (int k = 0; k < 4; ++k) {
                const int px = x0 + (k & 1), py = y0 + (k >> 1);
                const double w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                // A neighbour outside the picture counts as clear black. Skipping it can only
                // lower the sums, so each stays within 255 and fits its byte after rounding.
                if (px < 0 || py < 0 || px >= side || py >= side) continue;
                const uint32_t p = picture[static_cast<size_t>(py) * side + px];
                for (int ch = 0; ch < 4; ++ch) sum[ch] += w * ((p >> (8 * ch)) & 255);
            }
            uint32_t pixel = 0;
            for (int ch = 0; ch < 4; ++ch) pixel |= static_cast<uint32_t>(std::lround(sum[ch])) << (8 * ch);
            out[static_cast<size_t>(y) * turnedSide + x] = pixel;
        }
    }
    return out;
}

// Owns the target and the renderer drawing into it, and frees the renderer first because it uses
// the target. Copying is deleted, as two owners would free the same pair. If either creation
// fails, renderer stays null, which callers check before drawing.
struct Surface {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    Surface() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (target != nullptr) renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~Surface() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (target != nullptr) SDL_FreeSurface(target);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The pixels must hold width * height entries, packed without row padding. The caller destroys
    // the texture, and must do so while this renderer still exists.
    SDL_Texture* Upload(const std::vector<uint32_t>& pixels, int width, int height, SDL_ScaleMode mode) const {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) return nullptr;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, mode);
        return texture;
    }
};

// Where the draws go: spread over the screen, the same for every path.
SDL_FRect Spot(int i, float width, float height) {
    // The modulus keeps the whole box on screen, so it depends on the box's size: for 128x128, i =
    // 6 gives x = 1182 % 1152 = 30 and y = 678 % 592 = 86. A box as wide or as high as the screen
    // would divide by zero.
    const float x = static_cast<float>((i * 197) % (kWidth - static_cast<int>(width)));
    const float y = static_cast<float>((i * 113) % (kHeight - static_cast<int>(height)));
    return {x, y, width, height};
}

enum class Path { Plain, Stretched, TurnedBySdl, TurnedAhead };

void Draws(benchmark::State& state, Path path) {
    Surface surface;
    if (surface.renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const std::vector<uint32_t> picture = Picture(kSide);
    int turnedSide = 0;
    const std::vector<uint32_t> turned = Turned(picture, kSide, turnedSide);
    // Nearest for the two paths that draw texels one to one, linear for the two where SDL has to
    // resample.
    SDL_Texture* texture = path == Path::TurnedAhead
                               ? surface.Upload(turned, turnedSide, turnedSide, SDL_ScaleModeNearest)
                               : surface.Upload(picture, kSide, kSide,
                                                path == Path::Plain ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Summed over all iterations, so the total goes to the item count without multiplying by the
    // iterations.
    double pixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            switch (path) {
            case Path::Plain: {
                const SDL_FRect at = Spot(i, kSide, kSide);
                SDL_RenderCopyF(surface.renderer, texture, nullptr, &at);
                pixels += kSide * kSide;
                break;
            }
            case Path::Stretched: {
                const SDL_FRect at = Spot(i, kSide * 1.3f, kSide * 1.3f);
                SDL_RenderCopyF(surface.renderer, texture, nullptr, &at);
                pixels += at.w * at.h;
                break;
            }
            case Path::TurnedBySdl: {
                // The box is given unturned and SDL turns it about its middle, since the centre
                // argument is null. Turning keeps the area, so the count stays 128 * 128.
                const SDL_FRect at = Spot(i + 1, kSide, kSide);
                SDL_RenderCopyExF(surface.renderer, texture, nullptr, &at, kAngle, nullptr, SDL_FLIP_NONE);
                pixels += kSide * kSide;
                break;
            }
            case Path::TurnedAhead: {
                // The blit walks 175 * 175 = 30,625 pixels but counts 16,384, so the cost of the
                // clear corners shows up in this path's rate.
                const SDL_FRect at = Spot(i + 1, static_cast<float>(turnedSide), static_cast<float>(turnedSide));
                SDL_RenderCopyF(surface.renderer, texture, nullptr, &at);
                pixels += kSide * kSide; // the same sprite: its bounding square's corners are clear
                break;
            }
            }
        }
        SDL_RenderFlush(surface.renderer);
    }
    state.SetItemsProcessed(static_cast<int64_t>(pixels));
    SDL_DestroyTexture(texture);
}

void PlainBlend(benchmark::State& state) { Draws(state, Path::Plain); }
void StretchedBySdl(benchmark::State& state) { Draws(state, Path::Stretched); }
void TurnedBySdl(benchmark::State& state) { Draws(state, Path::TurnedBySdl); }
void TurnedAheadDrawnUpright(benchmark::State& state) { Draws(state, Path::TurnedAhead); }
BENCHMARK(PlainBlend)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StretchedBySdl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TurnedBySdl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TurnedAheadDrawnUpright)->Unit(benchmark::kMillisecond)->UseRealTime();

// The middle of the advert's card: 16x16 pixels of one colour stretched to
// 832x512 by SDL, against the fill that draws the same bytes.
void UniformRegion(benchmark::State& state, bool asFill) {
    Surface surface;
    if (surface.renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const std::vector<uint32_t> white(16 * 16, 0xffffffffu);
    SDL_Texture* texture = surface.Upload(white, 16, 16, SDL_ScaleModeLinear);
    // White times this colour gives exactly the colour the fill uses below.
    SDL_SetTextureColorMod(texture, 255, 252, 246);
    // Replaces the blend mode that Upload set, so the stretch overwrites the target just as the
    // fill does.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Centred on the screen: (1280 - 832) / 2 = 224 and (720 - 512) / 2 = 104.
    const SDL_FRect at{224, 104, 832, 512};
    for (auto _ : state) {
        if (asFill) {
            SDL_SetRenderDrawBlendMode(surface.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(surface.renderer, 255, 252, 246, 255);
            SDL_RenderFillRectF(surface.renderer, &at);
        } else {
            SDL_RenderCopyF(surface.renderer, texture, nullptr, &at);
        }
        SDL_RenderFlush(surface.renderer);
    }
    state.SetItemsProcessed(state.iterations() * 832 * 512);
    SDL_DestroyTexture(texture);
}
void UniformStretchedBySdl(benchmark::State& state) { UniformRegion(state, false); }
void UniformAsFill(benchmark::State& state) { UniformRegion(state, true); }
// Both cover 425,984 pixels an iteration, so their times compare directly as well as their rates.
BENCHMARK(UniformStretchedBySdl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UniformAsFill)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
