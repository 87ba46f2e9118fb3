// Any bytes as a PNG (a photo in the album, a picture of a downloaded game):
// decoded within small limits, a picture comes out whole and within them.
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    engine::PngLimits limits;
    limits.maxSide = 2048;
    limits.maxPixels = std::size_t{1} << 20;
    limits.maxFileBytes = std::size_t{1} << 16;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto image = engine::DecodePng(bytes, limits);
    // The header check never refuses what decodes: it is the same check, earlier.
    std::string why;
    const bool within = engine::PngHeaderWithin(bytes, limits, why);
    if (!image) return 0;
    if (!within) std::abort();
    if (image->width <= 0 || image->height <= 0 || image->width > limits.maxSide || image->height > limits.maxSide)
        std::abort();
    const std::size_t pixels = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
    if (pixels > limits.maxPixels || image->pixels.size() != pixels * 4) std::abort();
    return 0;
}
