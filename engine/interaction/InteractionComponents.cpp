/*
 * Ties template names to class members through member pointers. The strings are the names
 * templates use, so a C++ member can be renamed by changing only its pointer, while changing a
 * string breaks the templates that use it.
 */
#include "engine/interaction/InteractionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"

namespace engine {

void RegisterInteractionComponents(ComponentRegistry& registry) {
    registry.Register<SpriteDrag>("SpriteDrag")
        .Field("canDrag", &SpriteDrag::canDrag)
        .Field("keepGrabOffset", &SpriteDrag::keepGrabOffset)
        .Field("onBeginDrag", &SpriteDrag::onBeginDrag)
        .Field("onDrag", &SpriteDrag::onDrag)
        .Field("onEndDrag", &SpriteDrag::onEndDrag)
        .Handler("OnPointerDown", &SpriteDrag::OnPointerDown);
    registry.Register<SpriteTouch>("SpriteTouch")
        .Field("canTouch", &SpriteTouch::canTouch)
        .Field("onTouch", &SpriteTouch::onTouch);
    // DrawAt and DrawAtPixel need a point and are not bound; the three handlers here take no
    // argument, so painting itself is started from code.
    registry.Register<BrushPainter>("BrushPainter")
        .Field("sourceTexture", &BrushPainter::sourceTexture)
        .Field("brushSize", &BrushPainter::brushSize)
        .Field("hardness", &BrushPainter::hardness)
        .Field("pixelsPerUnit", &BrushPainter::pixelsPerUnit)
        .Handler("Init", &BrushPainter::Init)
        .Handler("Reset", &BrushPainter::Reset)
        .Handler("EndLine", &BrushPainter::EndLine);
}

} // namespace engine
