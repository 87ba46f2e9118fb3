#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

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
        context.FillQuad(paint.quad, tint);
        return;
    }
    if (type == Type::Sliced) {
        context.DrawSliced(*sprite, paint.quad, borderLowerLeft, borderUpperRight, tint, material.get());
        return;
    }
    const Vec2 pixels = sprite->PixelSize();
    if (!preserveAspect || !(pixels.x > 0) || !(pixels.y > 0)) {
        context.DrawSprite(*sprite, paint.quad, tint, material.get());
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
    context.DrawSprite(*sprite, paint.canvas->ProjectRect(Object(), area), tint, material.get());
}

} // namespace engine::ui
