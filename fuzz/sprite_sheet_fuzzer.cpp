// Feeds arbitrary text to the sprite-sheet reader over an image whose size is
// given by the input's first line ("WIDTHxHEIGHT", as the seeds write it) and
// aborts if a frame comes out that an engine sprite could not be cut from.
#include "engine/content/SpriteSheet.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int width = 64, height = 64;
    std::sscanf(text.c_str(), "%dx%d", &width, &height);
    const size_t lineEnd = text.find('\n');
    const std::string_view xml = lineEnd == std::string::npos ? std::string_view(text)
                                                              : std::string_view(text).substr(lineEnd + 1);
    const auto frames = engine::ReadSpriteSheet(xml, width, height, "fuzz");
    if (!frames) return 0;
    for (const engine::SheetFrame& f : *frames) {
        if (f.name.empty() || f.width <= 0 || f.height <= 0 || f.x < 0 || f.y < 0) std::abort();
        if (int64_t{f.x} + f.width > width || int64_t{f.y} + f.height > height) std::abort();
    }
    return 0;
}
