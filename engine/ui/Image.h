#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

#include <memory>

namespace engine::ui {

// A sprite drawn over its rectangle; without a sprite, a block of its colour.
class Image : public Widget {
public:
    enum class Type { Simple, Sliced };

    std::shared_ptr<Sprite> sprite;
    // nullptr draws plainly; a material's "_Gray" draws from grey (0) to colour (1).
    std::shared_ptr<Material> material;
    Type type = Type::Simple;
    // Sliced: the border in sprite pixels that keeps its size (left, bottom) and (right, top).
    Vec2 borderLowerLeft;
    Vec2 borderUpperRight;
    // Fits the sprite inside the rectangle at its own aspect, centred.
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels (one pixel a canvas unit).
    void SetNativeSize();
    void Draw(DrawContext& context, const WidgetPaint& paint) override;
};

} // namespace engine::ui
