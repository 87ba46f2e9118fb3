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

// A rectangle of pixels inside a picture (x, y from its top-left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The source rectangle (inside the image) resampled to width x height (both
// positive): bilinear when enlarging, an average over each target pixel's
// footprint when shrinking, with colours weighted by alpha so transparent
// pixels do not darken soft edges.
Image Resampled(const Image& image, const PixelRect& source, int width, int height);

// The image at most `height` pixels tall: itself when it already is (or for a
// height that is not positive), else shrunk with its width in proportion.
Image ShrunkToHeight(Image image, int height);

} // namespace engine
