#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

namespace salonart {

std::vector<Picture> StartPictures() {
    return {};
}

} // namespace salonart
