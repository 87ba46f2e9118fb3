#pragma once

#include "engine/content/PackageFile.h"
#include "engine/platform/Image.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace salonpack {

// One picture to place in an atlas, with the sprite settings it will carry.
struct SpriteSource {
    std::string name;
    engine::Image image;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
};

struct AtlasTexture {
    std::string name;
    engine::Image image;
};

struct PackedAtlas {
    std::vector<AtlasTexture> textures;
    // In the order the sources were given.
    std::vector<std::pair<std::string, engine::SpriteInfo>> sprites;
};

struct AtlasLimits {
    int maxSide = 4096;
    // Gap between neighbouring sprites; each sprite's edge pixels are repeated
    // into half of it so that filtering at the edge never samples a neighbour.
    int padding = 2;
};

// Packs the sprites into as few textures as it can, each at most maxSide a
// side and cropped to what it holds. Textures are named atlasName, then
// atlasName_1, atlasName_2 ...; none, with one log line, when a sprite cannot
// fit in a texture on its own or there are no sprites.
std::optional<PackedAtlas> PackAtlas(const std::string& atlasName, const std::vector<SpriteSource>& sprites,
                                     const AtlasLimits& limits = {});

} // namespace salonpack
