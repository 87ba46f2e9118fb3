#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

namespace salonart {

std::vector<Picture> BonusPictures() {
    return {};
}

} // namespace salonart
