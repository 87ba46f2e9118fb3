/*
 * Scales RGBA pictures one target pixel at a time. Each target pixel gathers weighted source
 * samples into four sums, by blending four neighbours or averaging a block, and the alpha weight
 * is then divided back out of the colours. ShrunkToHeight works out a size in proportion and hands
 * the whole picture to Resampled.
 */
#include "engine/platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

Image Resampled(const Image& image, const PixelRect& source, int width, int height) {
    Image out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    const float scaleX = static_cast<float>(source.width) / static_cast<float>(width);
    const float scaleY = static_cast<float>(source.height) / static_cast<float>(height);
    // Clamps to the source rectangle, not the image, so samples past an edge repeat its border
    // pixel and nothing outside the rectangle bleeds in.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, source.width - 1) + source.x;
        y = std::clamp(y, 0, source.height - 1) + source.y;
        return &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
    };
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            float sum[4] = {0, 0, 0, 0};
            float weights = 0;
            auto add = [&](const std::uint8_t* p, float w) {
                // Opaque 200 and fully transparent 0, each of weight 1, sum to 51000 with alpha
                // 255: the colour stays 51000 / 255 = 200 and alpha becomes 128.
                const float a = p[3] * w;
                sum[0] += p[0] * a;
                sum[1] += p[1] * a;
                sum[2] += p[2] * a;
                sum[3] += a;
                weights += w;
            };
            // If either axis shrinks, both take the averaging branch.
            if (scaleX <= 1 && scaleY <= 1) {
                // Maps pixel centre to pixel centre. Enlarging 2 pixels to 4, tx 0 gives 0.5 * 0.5
                // - 0.5 = -0.25; floor makes x0 -1 and wx 0.75, and the clamp turns -1 into 0.
                const float fx = (static_cast<float>(tx) + 0.5f) * scaleX - 0.5f;
                const float fy = (static_cast<float>(ty) + 0.5f) * scaleY - 0.5f;
                const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                const float wx = fx - static_cast<float>(x0), wy = fy - static_cast<float>(y0);
                add(at(x0, y0), (1 - wx) * (1 - wy));
                add(at(x0 + 1, y0), wx * (1 - wy));
                add(at(x0, y0 + 1), (1 - wx) * wy);
                add(at(x0 + 1, y0 + 1), wx * wy);
            } else {
                const int x0 = static_cast<int>(static_cast<float>(tx) * scaleX);
                const int y0 = static_cast<int>(static_cast<float>(ty) * scaleY);
                // Shrinking 5 pixels to 2 averages 0-1 and then 2-4. The max keeps at least one
                // pixel in the block, so weights is never zero below.
                const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<float>(tx + 1) * scaleX));
                const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<float>(ty + 1) * scaleY));
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) add(at(x, y), 1);
                }
            }
            std::uint8_t* o = &out.pixels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) * 4];
            // A fully transparent result keeps the zero colour it was created with, which avoids
            // dividing by zero.
            if (sum[3] > 0) {
                for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255.0f, sum[c] / sum[3] + 0.5f));
            }
            o[3] = static_cast<std::uint8_t>(std::min(255.0f, sum[3] / weights + 0.5f));
        }
    }
    return out;
}

Image ShrunkToHeight(Image image, int height) {
    if (height <= 0 || !image.IsValid() || image.height <= height) return image;
    // 300 x 200 shrunk to height 100 becomes 150 wide; the max keeps a very narrow picture from
    // rounding to width 0.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(image.width) * height / image.height)));
    return Resampled(image, {0, 0, image.width, image.height}, width, height);
}

} // namespace engine
