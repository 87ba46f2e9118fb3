/*
 * Packs small made-up pictures with PackAtlas and checks the layout by reading the pixels back.
 * Sources turns a list of sizes into named sprites through Picture, the tests pack them, and
 * ExpectSoundAtlas compares the result with the same sources, so a test must hand it the very list
 * it packed. Other cases pin the cropped size, the names of further textures and the refusals.
 */
#include "tools/salon-pack/AtlasPacker.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace salonpack {
namespace {

// Every pixel differs from its neighbours and from other sprites' pixels.
engine::Image Picture(int width, int height, int seed) {
    engine::Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(x * 7 + seed));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 13 + seed));
            image.pixels.push_back(static_cast<std::uint8_t>(seed * 31));
            image.pixels.push_back(255);
        }
    }
    return image;
}

// Does no bounds check, so callers must first know that x and y lie inside the image. In an image
// 10 wide, pixel 3,2 starts at byte (2 * 10 + 3) * 4 = 92.
const std::uint8_t* PixelAt(const engine::Image& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

bool SamePixel(const engine::Image& a, int ax, int ay, const engine::Image& b, int bx, int by) {
    return std::memcmp(PixelAt(a, ax, ay), PixelAt(b, bx, by), 4) == 0;
}

// Uses the index as the picture's seed, so two sprites of equal size still differ in their pixels
// and a mix-up between them shows.
std::vector<SpriteSource> Sources(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<SpriteSource> sources;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sources.push_back({"s" + std::to_string(i), Picture(sizes[i].first, sizes[i].second, static_cast<int>(i)), 0.5f,
                           0.5f, 100.0f});
    }
    return sources;
}

// Checks rectangles, gaps, pixels and the repeated edges of every sprite.
void ExpectSoundAtlas(const PackedAtlas& atlas, const std::vector<SpriteSource>& sources, const AtlasLimits& limits) {
    // Points into atlas.textures, so the atlas must outlive the map. A failed ASSERT here ends
    // only this function; the calling test runs on.
    std::map<std::string, const engine::Image*> textures;
    for (const AtlasTexture& texture : atlas.textures) {
        EXPECT_LE(texture.image.width, limits.maxSide);
        EXPECT_LE(texture.image.height, limits.maxSide);
        ASSERT_TRUE(texture.image.IsValid());
        textures[texture.name] = &texture.image;
    }
    ASSERT_EQ(atlas.sprites.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // Sprites are matched by index, so the packer must return them in source order, whatever
        // order it places them in.
        const auto& [name, info] = atlas.sprites[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(name, sources[i].name);
        // Checked first because operator[] on an unknown name would insert a null pointer, which
        // the next line dereferences.
        ASSERT_TRUE(textures.contains(info.textureName));
        const engine::Image& texture = *textures[info.textureName];
        const engine::Image& picture = sources[i].image;
        ASSERT_EQ(info.width, picture.width);
        ASSERT_EQ(info.height, picture.height);
        // The repeated edge is one pixel on each side, so it must fit too.
        ASSERT_GE(info.x, 1);
        ASSERT_GE(info.y, 1);
        ASSERT_LE(info.x + info.width + 1, texture.width);
        ASSERT_LE(info.y + info.height + 1, texture.height);
        // Runs one pixel past each side, where the clamp picks the nearest picture pixel: for a
        // picture 5 wide, x -1 maps to column 0 and x 5 to column 4. Corners clamp both ways.
        for (int y = -1; y <= picture.height; ++y) {
            for (int x = -1; x <= picture.width; ++x) {
                const int sx = std::clamp(x, 0, picture.width - 1);
                const int sy = std::clamp(y, 0, picture.height - 1);
                ASSERT_TRUE(SamePixel(texture, info.x + x, info.y + y, picture, sx, sy)) << "at " << x << "," << y;
            }
        }
        for (std::size_t j = i + 1; j < sources.size(); ++j) {
            const engine::SpriteInfo& other = atlas.sprites[j].second;
            if (other.textureName != info.textureName) continue;
            // Rectangles grown by their one-pixel edges must not meet: at least 2 pixels apart.
            const bool apart = info.x + info.width + 1 <= other.x - 1 || other.x + other.width + 1 <= info.x - 1 ||
                               info.y + info.height + 1 <= other.y - 1 || other.y + other.height + 1 <= info.y - 1;
            // For example, a sprite at x 1 and 30 wide ends at 32 with its edge, so a neighbour to
            // its right must start at x 33 or more.
            EXPECT_TRUE(apart) << name << " and " << atlas.sprites[j].first;
        }
    }
}

TEST(AtlasPacker, PlacesEverySpriteApartWithItsPixelsAndRepeatedEdges) {
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{5, 3}},
        {{1, 1}, {1, 1}, {2, 1}},
        {{40, 10}, {10, 40}, {17, 17}, {3, 29}, {29, 3}, {8, 8}},
        {{12, 12}, {12, 12}, {12, 12}, {12, 12}, {12, 12}, {12, 12}, {12, 12}},
    };
    const AtlasLimits limits;
    for (const auto& sizes : cases) {
        SCOPED_TRACE(sizes.size());
        const auto sources = Sources(sizes);
        const auto atlas = PackAtlas("test", sources, limits);
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->textures.size(), 1u);
        EXPECT_EQ(atlas->textures[0].name, "test");
        ExpectSoundAtlas(*atlas, sources, limits);
    }
}

TEST(AtlasPacker, CropsTheTextureToWhatItHolds) {
    const auto atlas = PackAtlas("one", Sources({{50, 20}}));
    ASSERT_TRUE(atlas);
    // 50 + 2 and 20 + 2: only the edge pixels are added, however large the cap is.
    EXPECT_EQ(atlas->textures[0].image.width, 52);
    EXPECT_EQ(atlas->textures[0].image.height, 22);
}

TEST(AtlasPacker, SpillsIntoNumberedTexturesAtTheSizeCap) {
    // 30 + 2 pixels a box: four fit in a 64-pixel texture, nine need three textures.
    const AtlasLimits limits{64, 2};
    // Nine boxes fill the textures as 4 + 4 + 1; the first texture keeps the plain name and the
    // later ones are numbered from 1.
    const auto sources = Sources(std::vector<std::pair<int, int>>(9, {30, 30}));
    const auto atlas = PackAtlas("big", sources, limits);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->textures.size(), 3u);
    EXPECT_EQ(atlas->textures[0].name, "big");
    EXPECT_EQ(atlas->textures[1].name, "big_1");
    EXPECT_EQ(atlas->textures[2].name, "big_2");
    ExpectSoundAtlas(*atlas, sources, limits);
}

TEST(AtlasPacker, RefusesWhatNoTextureCanHold) {
    const AtlasLimits limits{64, 2};
    struct Case {
        std::vector<std::pair<int, int>> sizes;
        bool packs;
    };
    // 62 + 2 is exactly 64 and still fits, while 63 + 2 is one too many in either direction. One
    // oversized sprite fails the whole atlas, and so does an empty list.
    const Case cases[] = {
        {{{62, 62}}, true}, {{{63, 10}}, false}, {{{10, 63}}, false}, {{{4, 4}, {70, 1}}, false}, {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes.empty() ? 0 : c.sizes.back().first);
        engine::LogCapture log;
        const auto atlas = PackAtlas("cap", Sources(c.sizes), limits);
        EXPECT_EQ(atlas.has_value(), c.packs);
        EXPECT_EQ(log.Lines(), c.packs ? 0 : 1) << log.Text();
        if (!c.packs) {
            EXPECT_TRUE(log.Contains("cap")) << log.Text();
        }
    }
}

} // namespace
} // namespace salonpack
