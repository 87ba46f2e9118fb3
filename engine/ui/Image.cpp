#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::ui {

namespace {

// An upright quad moved to whole pixels, so edges stay sharp and the pieces
// of a sliced image meet without seams.
ScreenQuad Snapped(const ScreenQuad& quad) {
    const Vec2 low = quad.corners[0], high = quad.corners[2];
    const bool upright = std::fabs(quad.corners[1].x - low.x) < 0.01f && std::fabs(quad.corners[3].y - low.y) < 0.01f;
    if (!upright) return quad;
    const float x0 = std::round(low.x), y0 = std::round(low.y), x1 = std::round(high.x), y1 = std::round(high.y);
    return {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}};
}

} // namespace

void Image::SetNativeSize() {
    if (!sprite) {
        Log::Warning("Image \"" + Object().Name() + "\": no sprite, so no native size");
        return;
    }
    GetRectTransform().SetSize(sprite->PixelSize());
}

void Image::Draw(DrawContext& context, const WidgetPaint& paint) {
    const Color tint = DrawColor(paint.alpha);
    if (!(tint.a > 0)) return;
    if (!sprite) {
        context.FillQuad(Snapped(paint.quad), tint);
        return;
    }
    if (type == Type::Sliced) {
        // A sprite pixel of the border is a canvas unit of the rectangle, so the
        // corners grow and shrink with the screen (and with the widget's scale).
        const float width = GetRectTransform().Rect().width;
        const Vec2 bottomEdge = paint.quad.corners[3] - paint.quad.corners[0];
        const float scale = width > 0 ? bottomEdge.Length() / width : 1.0f;
        context.DrawSliced(*sprite, Snapped(paint.quad), borderLowerLeft, borderUpperRight, scale, tint, material.get());
        return;
    }
    const Vec2 pixels = sprite->PixelSize();
    if (!preserveAspect || !(pixels.x > 0) || !(pixels.y > 0)) {
        context.DrawSprite(*sprite, Snapped(paint.quad), tint, material.get());
        return;
    }
    UiRect area = GetRectTransform().Rect();
    const float aspect = pixels.x / pixels.y;
    if (area.width > area.height * aspect) {
        const float width = area.height * aspect;
        area.x += (area.width - width) * 0.5f;
        area.width = width;
    } else {
        const float height = area.width / aspect;
        area.y += (area.height - height) * 0.5f;
        area.height = height;
    }
    context.DrawSprite(*sprite, Snapped(paint.canvas->ProjectRect(Object(), area)), tint, material.get());
}

} // namespace engine::ui
