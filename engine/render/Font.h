#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };

// A font face found through fontconfig, rendering UTF-8 text into textures.
class Font {
public:
    // The installed font that best matches a fontconfig pattern (a family such
    // as "DejaVu Sans", or "WenQuanYi Micro Hei"); a name fontconfig cannot
    // resolve falls back to the default font, logged once per name.
    static std::shared_ptr<Font> Find(const std::string& pattern);
    // The default font (a sans face covering Latin and Cyrillic).
    static std::shared_ptr<Font> Default();
    // Find(pattern) when it has every glyph of the text, else the installed
    // font fontconfig picks for those characters (CJK in a Latin face, say).
    static std::shared_ptr<Font> FindCovering(const std::string& pattern, std::string_view utf8);
    ~Font();

    const std::string& Pattern() const { return pattern; }
    const std::string& FilePath() const { return filePath; }

    // Text drawn white on transparent (tint it when drawing), lines broken at
    // "\n" and, when wrapWidth > 0, between words to fit that many pixels.
    // Invalid UTF-8 is drawn with replacement characters and logged once.
    // nullptr for empty text.
    std::shared_ptr<Texture> RenderText(std::string_view utf8, int pixelSize, TextAlign align = TextAlign::Left,
                                        int wrapWidth = 0) const;
    // The size in pixels RenderText would produce.
    Vec2 MeasureText(std::string_view utf8, int pixelSize, int wrapWidth = 0) const;
    // The width in pixels of the widest piece of the text that a line must not
    // break inside: a word between spaces; an ideograph, kana or Hangul
    // syllable is a piece of its own, since those scripts break anywhere.
    float WidestUnbreakable(std::string_view utf8, int pixelSize) const;
    // The height in pixels of a text of one line.
    int LineHeight(int pixelSize) const;
    // True when the font has a glyph for every character of the text.
    bool HasGlyphs(std::string_view utf8) const;

    struct Impl;

private:
    Font() = default;
    // The one Font of a face file, made on first use.
    static std::shared_ptr<Font> Shared(const std::string& file, int faceIndex, const std::string& pattern);
    std::string pattern;
    std::string filePath;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
