#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace salonart {

// Where a part's picture sits on the model, in pixels from the head's centre, y up
// (100 pixels make one unit); the model template places its objects by these numbers.
struct PartBox {
    double cx, cy;
    int width, height;
};

// One drawn picture of the model or of what she wears. Pictures are trimmed to
// their ink, so the box centre moves off the middle: pivotY keeps it where the
// template expects it (x stays centred, so mirrored right-hand parts still line up).
struct ModelPicture {
    std::string atlas;
    std::string name;
    engine::Image image;
    float pivotY = 0.5f;
    // Below 100 for parts drawn smaller than 100 pixels a unit, at the size a scene shows them.
    float pixelsPerUnit = 100;
    // The drawing ran over the edge of its part box and was cut off there.
    bool clipped = false;
};

// Every picture of the model, her hair and makeup families ("model", loaded with every scene),
// the spa's hair ("spa"), and the dressing room's garments, pets and effects ("dressup").
std::vector<ModelPicture> ModelPictures();

// The n-th of the bright colours the item families take in turn (0xRRGGBB), so pictures
// of an item drawn elsewhere (a lipstick's tube) wear the colour of the item itself.
std::uint32_t ItemRgb(int i);

// The common "Model" template as JSON text, its objects placed by the same part boxes the art draws in.
std::string ModelTemplateJson();

} // namespace salonart
