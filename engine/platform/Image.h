#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// RGBA, 8 bits a channel, rows top to bottom, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // True when the size is positive and pixels holds exactly width * height * 4 bytes.
    bool IsValid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

} // namespace engine
