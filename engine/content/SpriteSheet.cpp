/*
 * Reads an XML texture atlas description into a list of named pixel rectangles, checked against
 * the size of the image they cut up. A document that can't be parsed or has the wrong root gives
 * none, while a bad element is logged and skipped so that the rest still load. An empty list is
 * therefore a valid result, distinct from none.
 */
#include "engine/content/SpriteSheet.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// A whole number written as digits (a trailing ".0" as some atlas tools write it is fine).
std::optional<int> WholeNumber(const pugi::xml_attribute& attribute) {
    if (!attribute) return std::nullopt;
    std::string_view text = attribute.value();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double value = 0;
    // from_chars ignores the locale, so the decimal point is a dot on any system.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12px", where the parse itself succeeds
    // after the 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", hence the finite test. "64.0" passes and gives 64;
    // "64.5" is refused.
    if (!std::isfinite(value) || std::floor(value) != value) return std::nullopt;
    // Must come before the cast, because converting a double outside int's range is undefined
    // behaviour.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<std::vector<SheetFrame>> ReadSpriteSheet(std::string_view xml, int imageWidth, int imageHeight,
                                                       std::string_view label) {
    pugi::xml_document document;
    // load_buffer parses its own copy, so the caller's text is left unchanged.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        Log::Warning("Sprite sheet " + std::string(label) + " is not readable XML: " + parsed.description());
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    // An empty document has a null root whose name is "", so it is refused here as well.
    if (std::string_view(root.name()) != "TextureAtlas") {
        Log::Warning("Sprite sheet " + std::string(label) + " has no \"TextureAtlas\" root element");
        return std::nullopt;
    }
    std::vector<SheetFrame> frames;
    int index = 0;
    for (const pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        // Counts from 1 and includes refused elements, so the number in a warning matches the
        // element's position under the root.
        ++index;
        const std::string name = element.attribute("name").value();
        const auto x = WholeNumber(element.attribute("x"));
        const auto y = WholeNumber(element.attribute("y"));
        const auto width = WholeNumber(element.attribute("width"));
        const auto height = WholeNumber(element.attribute("height"));
        const std::string where = "Sprite sheet " + std::string(label) + ", element " + std::to_string(index) +
                                  " (\"" + name + "\"): ";
        if (name.empty() || !x || !y || !width || !height) {
            Log::Warning(where + "needs a name and whole-number x, y, width and height; no sprite");
            continue;
        }
        // 64-bit sums: a huge x plus a huge width must not wrap into the image.
        const bool inside = *width > 0 && *height > 0 && *x >= 0 && *y >= 0 &&
                            int64_t{*x} + *width <= imageWidth && int64_t{*y} + *height <= imageHeight;
        // Far edges may touch the image border: in an image 100 wide, x 60 with width 40 ends at
        // 100 and passes, while x 61 ends at 101 and is skipped.
        if (!inside) {
            Log::Warning(where + "its rectangle is empty or leaves the " + std::to_string(imageWidth) + "x" +
                         std::to_string(imageHeight) + " image; no sprite");
            continue;
        }
        frames.push_back({name, *x, *y, *width, *height});
    }
    return frames;
}

} // namespace engine
