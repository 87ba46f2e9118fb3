#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sprite of a sheet: its name as written and its rectangle in image
// pixels, counted from the image's top-left corner as the description gives it.
struct SheetFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// Reads a sprite-sheet description: a root element "TextureAtlas" whose child
// elements each name one sprite with the attributes "name", "x", "y", "width"
// and "height" (whole numbers, pixels, origin top-left). Only frames that lie
// wholly inside an image of the given size are returned, in file order; an
// element with a missing or unreadable attribute, a size that is not positive
// or a rectangle leaving the image is skipped with one log line naming
// `label`. None (one log line) when the text is not such a description.
std::optional<std::vector<SheetFrame>> ReadSpriteSheet(std::string_view xml, int imageWidth, int imageHeight,
                                                       std::string_view label);

} // namespace engine
