#pragma once

// A tinted or faded picture in the software renderer goes through SDL's
// general modulating blend, which costs about five times its plain one per
// pixel, clear pixels included. Drawn in pieces instead (its clear parts left
// out, its opaque parts copied with the tint and no blending, only the rest
// blended), it shows exactly the same pixels: the pieces take the same
// per-pixel arithmetic, where there is anything to do. Internal to engine/.

#include "engine/platform/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture;

struct AlphaSpans {
    enum class Kind : uint8_t { Solid, Edge }; // Solid: every pixel opaque; Edge: anything else
    struct Span {
        int x = 0, y = 0, width = 0, height = 0; // in the rectangle the spans were made for
        Kind kind = Kind::Edge;
    };
    std::vector<Span> spans; // the clear parts are left out
};

// Rows are taken this many at a time; a piece narrower than kMinSpan between
// two others joins its neighbours, since one more draw costs more than
// blending it.
constexpr int kSpanBand = 16;
constexpr int kMinSpan = 32;
// Pictures smaller than this are drawn whole: their pieces would cost more than they spare.
constexpr int kMinSpannedPixels = 64 * 64;

// The spans of the rectangle (inside the picture), counted from its top-left.
AlphaSpans SpansOf(const Image& picture, const PixelRect& rect);

// The picture a copy draws (the texture's region at width x height,
// mirrored by SDL's flip flags) and the rectangle of it drawn.
struct SpannedPicture {
    PixelRect region;
    int width = 0, height = 0;
    int mirror = 0;
    PixelRect source;
    bool operator==(const SpannedPicture&) const = default;
};

// The picture's spans once it has been asked for kSteadyPaints times over
// the same pixels and they were worked out off the frame; nullptr until then.
const AlphaSpans* SpansFor(const Texture& texture, const SpannedPicture& picture);
// Waits (at most maxSeconds) for the spans being worked out.
void WaitForSpans(double maxSeconds);

} // namespace engine
