#pragma once

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

// UTF-8 text drawn in its rectangle. The text is rendered into a texture at
// the screen's pixel size, so it stays crisp at any window size, and rendered
// again only when the text, the font, the size, the rectangle or the
// alignment change. Characters the font lacks are drawn with an installed
// font that has them.
//
// A text too large for its rectangle is drawn smaller, down to minimumScale
// of its size: wider than the rectangle (unwrapped), with a word wider than
// the rectangle (wrapped, so that lines break only between words), or
// wrapped to more lines than the rectangle holds. Only what is still too
// wide at the smallest size breaks inside a word.
class Text : public Widget {
public:
    using FontResolver = std::function<std::shared_ptr<Font>(const std::string&)>;

    std::string text;
    // The font's resource name; empty: the default font.
    std::string font;
    // Height of a line in canvas units.
    int fontSize = 28;
    Alignment alignment = Alignment::MiddleCenter;
    // Breaks lines between words to fit the rectangle's width; off, a line runs past it.
    bool wrap = false;
    // Shrinks a text that does not fit its rectangle, down to minimumScale of fontSize.
    bool shrinkToFit = true;
    float minimumScale = 0.6f;

    // How font names become fonts (Font::Find by default); an empty resolver restores the default.
    static void SetFontResolver(FontResolver resolver);

    // The size the text needs, in canvas units (wrapped to the rectangle's width when wrap is on).
    Vec2 PreferredSize();
    // The texture of the last drawing, or nullptr.
    const std::shared_ptr<Texture>& RenderedTexture() const { return texture; }
    // The pixel size of the last drawing: fontSize on the screen, or less when shrunk to fit.
    int RenderedPixelSize() const { return renderedFittedSize; }
    void Draw(DrawContext& context, const WidgetPaint& paint) override;

private:
    Font* ResolveFont();
    // The rectangle in screen pixels; wrapping follows its width.
    bool EnsureTexture(int pixelSize, Vec2 box);
    // The largest size from pixelSize down to the smallest allowed at which the text fits the box.
    int FittingSize(const Font& face, int pixelSize, Vec2 box) const;
    // The face that draws this text: the font, or one that has the glyphs it lacks.
    const Font& Covering(const Font& face);

    std::shared_ptr<Font> resolvedFont;
    std::string resolvedName;
    bool resolved = false;

    std::shared_ptr<Font> coveringFont;
    const Font* coveredFace = nullptr;
    std::string coveredText;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> sprite;
    std::string renderedText;
    const Font* renderedFont = nullptr;
    int renderedPixelSize = 0;
    Vec2 renderedBox;
    bool renderedWrap = false;
    bool renderedShrink = false;
    float renderedMinimumScale = 0;
    int renderedFittedSize = 0;
    TextAlign renderedAlign = TextAlign::Left;
};

} // namespace engine::ui
