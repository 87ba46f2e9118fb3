#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

namespace salonart {

std::vector<Picture> PagePictures() {
    return {};
}

} // namespace salonart
