/*
 * Packs the pictures of one atlas into one or more textures and records where each picture landed.
 * PackAtlas first refuses the whole atlas if a picture is invalid or too large, then works in
 * rounds: it tries texture sizes from small to large, copies the placed pictures in with their
 * edges repeated, and hands those left over to the next round. The size check is what makes the
 * rounds end, since any box then fits an empty texture of full size. Placement is done by
 * stb_rect_pack with a stable sort, so the same input gives the same layout.
 */
#include "tools/salon-pack/AtlasPacker.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <tuple>

namespace {

// stb sorts with qsort, which may order rectangles of equal size differently
// from one C library to the next; a stable sort keeps every layout the same.
void StableSort(void* base, std::size_t count, std::size_t size, int (*compare)(const void*, const void*)) {
    // An insertion sort over raw bytes with the signature of qsort. Elements move just when the
    // left one compares strictly greater, so equal ones keep their order: with taller first,
    // heights 20a, 30, 20b become 30, 20a, 20b. The time grows with the square of the count.
    auto* bytes = static_cast<unsigned char*>(base);
    std::vector<unsigned char> held(size);
    for (std::size_t i = 1; i < count; ++i) {
        std::memcpy(held.data(), bytes + i * size, size);
        std::size_t j = i;
        for (; j > 0 && compare(bytes + (j - 1) * size, held.data()) > 0; --j) {
            std::memcpy(bytes + j * size, bytes + (j - 1) * size, size);
        }
        std::memcpy(bytes + j * size, held.data(), size);
    }
}

} // namespace

// These settings must come before the include, because the header reads them while its
// implementation is compiled.
#define STBRP_SORT StableSort
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace salonpack {

namespace {

// A rectangle to place: the picture's size plus the padding, and the picture's index in the
// caller's list.
struct Box {
    std::size_t source = 0;
    int width = 0;
    int height = 0;
};

// Places what fits of the boxes in one texture; was_packed tells which did.
std::vector<stbrp_rect> TryPack(const std::vector<Box>& boxes, int width, int height) {
    // One node for each column of width lets stb place boxes at exact pixels; with fewer it would
    // round widths up. The context points into this vector, so both have to live until packing is
    // done.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), width);
    std::vector<stbrp_rect> rects(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The id leads from a placed rectangle back to its box.
        rects[i].id = static_cast<int>(i);
        rects[i].w = boxes[i].width;
        rects[i].h = boxes[i].height;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    return rects;
}

// Texture sizes to try, smallest first; the chosen one is cropped afterwards.
std::vector<std::pair<int, int>> CandidateSizes(int maxSide) {
    // Sides double from 64, and maxSide itself comes last even if it is no power of two. For 256
    // they are 64, 128 and 256, which gives nine sizes.
    std::vector<int> sides;
    for (int side = 64; side < maxSide; side *= 2) sides.push_back(side);
    sides.push_back(maxSide);
    std::vector<std::pair<int, int>> sizes;
    for (int w : sides) {
        for (int h : sides) sizes.emplace_back(w, h);
    }
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const auto key = [](const std::pair<int, int>& s) {
            // Orders by area, then by the shorter longest side, then wider first: 128x128 comes
            // before 256x64, and 128x64 before 64x128.
            return std::make_tuple(std::int64_t{s.first} * s.second, std::max(s.first, s.second), -s.first);
        };
        return key(a) < key(b);
    });
    return sizes;
}

// Copies the picture with its left and top edges repeated `lead` pixels outward
// and its right and bottom edges `trail` pixels.
void Blit(const engine::Image& picture, engine::Image& texture, int left, int top, int lead, int trail) {
    const auto pixelAt = [](const engine::Image& image, int x, int y) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    };
    for (int y = -lead; y < picture.height + trail; ++y) {
        // Clamping maps positions outside the picture to its nearest edge pixel, and that is what
        // repeats the edges, corners included.
        const int sourceY = std::clamp(y, 0, picture.height - 1);
        for (int x = -lead; x < picture.width + trail; ++x) {
            const int sourceX = std::clamp(x, 0, picture.width - 1);
            std::memcpy(&texture.pixels[pixelAt(texture, left + lead + x, top + lead + y)],
                        &picture.pixels[pixelAt(picture, sourceX, sourceY)], 4);
        }
    }
}

} // namespace

std::optional<PackedAtlas> PackAtlas(const std::string& atlasName, const std::vector<SpriteSource>& sprites,
                                     const AtlasLimits& limits) {
    if (sprites.empty()) {
        engine::Log::Error("atlas " + atlasName + " has no pictures");
        return std::nullopt;
    }
    // Splits the padding, with the odd pixel going right and down: a padding of 3 gives 1 and 2. A
    // picture 10 wide then takes 13 columns, and its own pixels start at the second.
    const int lead = limits.padding / 2;
    const int trail = limits.padding - lead;
    const int largest = limits.maxSide - limits.padding;
    for (const SpriteSource& sprite : sprites) {
        if (!sprite.image.IsValid() || sprite.image.width > largest || sprite.image.height > largest) {
            engine::Log::Error("atlas " + atlasName + ": sprite " + sprite.name + " is " +
                               std::to_string(sprite.image.width) + "x" + std::to_string(sprite.image.height) +
                               ", but a texture holds sprites of at most " + std::to_string(largest) + "x" +
                               std::to_string(largest));
            return std::nullopt;
        }
    }

    PackedAtlas atlas;
    std::vector<engine::SpriteInfo> infos(sprites.size());
    std::vector<std::size_t> remaining(sprites.size());
    std::iota(remaining.begin(), remaining.end(), std::size_t{0});
    const auto sizes = CandidateSizes(limits.maxSide);
    while (!remaining.empty()) {
        std::vector<Box> boxes;
        std::int64_t area = 0;
        int widest = 0;
        int tallest = 0;
        for (std::size_t index : remaining) {
            const Box box{index, sprites[index].image.width + limits.padding,
                          sprites[index].image.height + limits.padding};
            area += std::int64_t{box.width} * box.height;
            widest = std::max(widest, box.width);
            tallest = std::max(tallest, box.height);
            boxes.push_back(box);
        }
        std::vector<stbrp_rect> placed;
        for (const auto& [w, h] : sizes) {
            // Skips sizes that cannot work, by total area or by the largest box, before the
            // costlier packing is tried.
            if (std::int64_t{w} * h < area || w < widest || h < tallest) continue;
            auto rects = TryPack(boxes, w, h);
            if (std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; })) {
                placed = std::move(rects);
                break;
            }
        }
        // Nothing holds them all: fill a full-size texture and spill the rest into the next.
        if (placed.empty()) placed = TryPack(boxes, limits.maxSide, limits.maxSide);

        AtlasTexture texture;
        // The first texture has the atlas's plain name and later ones are numbered from 1:
        // "model", "model_1", "model_2".
        texture.name = atlas.textures.empty() ? atlasName : atlasName + "_" + std::to_string(atlas.textures.size());
        for (const stbrp_rect& rect : placed) {
            if (!rect.was_packed) continue;
            // Crops the texture to the far edges of the placed boxes, padding included, so its
            // sides need not match any candidate size.
            texture.image.width = std::max(texture.image.width, rect.x + rect.w);
            texture.image.height = std::max(texture.image.height, rect.y + rect.h);
        }
        // Starts fully transparent, so space between boxes stays empty. The size has to be final
        // here, as Blit works out its offsets from the width.
        texture.image.pixels.assign(
            static_cast<std::size_t>(texture.image.width) * static_cast<std::size_t>(texture.image.height) * 4, 0);
        std::vector<std::size_t> spilled;
        for (const stbrp_rect& rect : placed) {
            const std::size_t index = boxes[static_cast<std::size_t>(rect.id)].source;
            if (!rect.was_packed) {
                spilled.push_back(index);
                continue;
            }
            const SpriteSource& sprite = sprites[index];
            Blit(sprite.image, texture.image, rect.x, rect.y, lead, trail);
            // Stored under the picture's index in the input, whichever texture it went to. The
            // position skips the lead, so it names the picture's own first pixel and not the
            // repeated edge.
            infos[index] = engine::SpriteInfo{texture.name,        rect.x + lead, rect.y + lead, sprite.image.width,
                                              sprite.image.height, sprite.pivotX, sprite.pivotY, sprite.pixelsPerUnit};
        }
        // Keeps the next round in the order of the input, on which the layout of equal boxes
        // depends.
        std::sort(spilled.begin(), spilled.end());
        remaining = std::move(spilled);
        atlas.textures.push_back(std::move(texture));
    }
    // Each picture has been placed exactly once by now, so all infos are filled, and the result
    // follows the order of the input.
    for (std::size_t i = 0; i < sprites.size(); ++i) atlas.sprites.emplace_back(sprites[i].name, std::move(infos[i]));
    return atlas;
}

} // namespace salonpack
