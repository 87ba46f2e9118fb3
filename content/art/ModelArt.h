#pragma once

#include "engine/platform/Image.h"

#include <string>
#include <vector>

namespace salonart {

struct NamedImage {
    std::string name;
    engine::Image image;
};

// Where a part's picture sits on the model, in pixels from the head's centre, y up
// (100 pixels make one unit); the model template places its objects by these numbers.
struct PartBox {
    double cx, cy;
    int width, height;
};

// Every picture of the model atlas: the figure, the face parts, the hair and the makeup families.
std::vector<NamedImage> ModelPictures();

} // namespace salonart
