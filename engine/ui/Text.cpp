/*
 * Draws a string as one textured quad, rendering it anew when something it depends on has changed.
 * Draw turns the font size and rectangle into screen pixels and hands them to EnsureTexture, which
 * finds the font, swaps in a covering face if glyphs are missing, picks a fitting size and
 * renders. Font lookup, covering face and texture each have their own cache with its own key, so
 * an input that affects one of them must be part of that key. Draw then converts the texture's
 * size back to canvas units to align it.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

Text::FontResolver& Resolver() {
    // Created on first use, so a resolver can be set even while other static objects are being
    // initialized.
    static Text::FontResolver resolver;
    return resolver;
}

TextAlign LineAlign(Alignment alignment) {
    const float x = AlignmentFractions(alignment).x;
    return x < 0.25f ? TextAlign::Left : (x > 0.75f ? TextAlign::Right : TextAlign::Center);
}

} // namespace

void Text::SetFontResolver(FontResolver resolver) { Resolver() = std::move(resolver); }

Font* Text::ResolveFont() {
    // A failed lookup is remembered as well, so the warning appears once for a font name rather
    // than at every drawing. The name is the whole key: a new resolver is consulted when the name
    // next changes.
    if (resolved && resolvedName == font) return resolvedFont.get();
    resolved = true;
    resolvedName = font;
    const FontResolver& resolver = Resolver();
    if (resolver) resolvedFont = resolver(font);
    else resolvedFont = font.empty() ? Font::Default() : Font::Find(font);
    if (!resolvedFont) Log::Warning("Text \"" + Object().Name() + "\": no font for \"" + font + "\", so nothing is drawn");
    return resolvedFont.get();
}

bool Text::EnsureTexture(int pixelSize, Vec2 box) {
    const Font* face = ResolveFont();
    if (face == nullptr) return false;
    const TextAlign align = LineAlign(alignment);
    // Only what the drawing depends on: a rectangle growing under an unwrapped
    // text that need not fit it draws nothing new.
    if (!shrinkToFit) box = {wrap ? box.x : 0, 0};
    // Compares the requested size and font, not the shrunken size or covering face, since those
    // two are results of this key.
    if (face == renderedFont && pixelSize == renderedPixelSize && box == renderedBox && wrap == renderedWrap &&
        shrinkToFit == renderedShrink && minimumScale == renderedMinimumScale && align == renderedAlign &&
        text == renderedText) {
        // A rendering that gave no texture is not tried again until an input changes.
        return sprite != nullptr;
    }
    renderedFont = face;
    renderedPixelSize = pixelSize;
    renderedBox = box;
    renderedWrap = wrap;
    renderedShrink = shrinkToFit;
    renderedMinimumScale = minimumScale;
    renderedAlign = align;
    renderedText = text;
    const Font& drawing = Covering(*face);
    renderedFittedSize = shrinkToFit ? FittingSize(drawing, pixelSize, box) : pixelSize;
    // Zero stands for no wrapping, so a wrapped text in a very narrow box is kept at a width of at
    // least 1.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(box.x)) : 0;
    texture = drawing.RenderText(text, renderedFittedSize, align, wrapWidth);
    sprite = texture ? Sprite::FromTexture(texture, 1) : nullptr;
    return sprite != nullptr;
}

int Text::FittingSize(const Font& face, int pixelSize, Vec2 box) const {
    if (!(box.x >= 1)) return pixelSize; // no rectangle to fit (yet)
    const int wrapWidth = wrap ? static_cast<int>(box.x) : 0;
    const auto fits = [&](int size) {
        // Wrapped, a word wider than the line would be broken inside; unwrapped,
        // a pixel of slack keeps a rectangle sized to the text from shrinking it.
        if (wrap && face.WidestUnbreakable(text, size) > static_cast<float>(wrapWidth)) return false;
        const Vec2 measured = face.MeasureText(text, size, wrapWidth);
        if (!wrap && measured.x > box.x + 1) return false;
        // A single line may stand out of a low rectangle, as it always has.
        return measured.y <= box.y + 1 || measured.y <= static_cast<float>(face.LineHeight(size));
    };
    // The full size is tried first, as most of the search can then be skipped. Expects pixelSize
    // to be at least 1, which Draw ensures, or the clamp below would have its limits reversed.
    if (fits(pixelSize)) return pixelSize;
    const float least = std::clamp(minimumScale, 0.0f, 1.0f);
    const int smallest = std::clamp(static_cast<int>(std::ceil(static_cast<float>(pixelSize) * least)), 1, pixelSize);
    int best = smallest;
    // A binary search, which assumes that a size below a fitting one fits too. From 40 with a
    // scale of 0.5 it searches 21 to 39; if 33 is the largest that fits, it tries 30, 35, 32, 33
    // and 34. The smallest size is returned untested when nothing larger fits.
    for (int low = smallest + 1, high = pixelSize - 1; low <= high;) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

const Font& Text::Covering(const Font& face) {
    // An empty coveringFont is a cached answer too: the face has the glyphs, or no other was
    // found, and the face itself is used. The returned reference may point into coveringFont, so
    // it must not be kept past a call with another text or face.
    if (&face == coveredFace && text == coveredText) return coveringFont ? *coveringFont : face;
    coveredFace = &face;
    coveredText = text;
    coveringFont.reset();
    // A script the font lacks (Chinese in a Latin face) is drawn with an installed face that has it.
    if (!face.HasGlyphs(text)) coveringFont = Font::FindCovering(face.Pattern(), text);
    return coveringFont ? *coveringFont : face;
}

Vec2 Text::PreferredSize() {
    const Font* face = ResolveFont();
    if (face == nullptr || text.empty()) return {};
    // Measured at fontSize without the canvas scale, so the result is in canvas units and takes no
    // account of shrinking.
    const int wrapWidth = wrap ? static_cast<int>(GetRectTransform().Size().x) : 0;
    return Covering(*face).MeasureText(text, fontSize, wrapWidth);
}

void Text::Draw(DrawContext& context, const WidgetPaint& paint) {
    if (text.empty() || fontSize <= 0) return;
    const Color tint = DrawColor(paint.alpha);
    if (!(tint.a > 0)) return;
    const float scale = paint.canvas->ScaleFactor();
    const UiRect area = GetRectTransform().Rect();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    // Whole pixels keep changes of the rectangle within the same pixel from rendering the text
    // again.
    if (!EnsureTexture(pixelSize, {std::floor(area.width * scale), std::floor(area.height * scale)})) return;

    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    const Vec2 align = AlignmentFractions(alignment);
    // The alignment fraction shares out the free space. At scale 2, a texture 300 pixels wide is
    // 150 units; in an area of 200 a fraction of 0.5 moves it in by 25. For a text larger than its
    // area the space is negative, so it sticks out on both sides when centered.
    const UiRect block{area.x + (area.width - width / scale) * align.x, area.y + (area.height - height / scale) * align.y,
                       width / scale, height / scale};
    ScreenQuad quad = paint.canvas->ProjectRect(Object(), block);

    // Drawn at its own pixel size on whole pixels, glyphs are copied, not resampled.
    const Vec2 low = quad.corners[0];
    const Vec2 high = quad.corners[2];
    const bool upright = std::fabs(quad.corners[1].x - low.x) < 0.01f && std::fabs(quad.corners[3].y - low.y) < 0.01f;
    // A rotated, flipped or scaled text fails this test and keeps its projected corners. Otherwise
    // one corner is rounded and the texture's size added, because rounding the corners separately
    // could change the size by a pixel.
    if (upright && std::fabs(high.x - low.x - width) < 1 && std::fabs(high.y - low.y - height) < 1) {
        const float x = std::round(low.x);
        const float y = std::round(low.y);
        quad = {{{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}}};
    }
    context.DrawSprite(*sprite, quad, tint);
}

} // namespace engine::ui
