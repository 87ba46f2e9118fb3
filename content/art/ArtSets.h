#pragma once

#include "engine/platform/Image.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace salonart {

// One generated picture: written to <atlas>/<name>.png and packed into that atlas.
struct Picture {
    std::string atlas;
    std::string name;
    engine::Image image;
    // Below 100 for a picture drawn smaller than it is shown (soft backdrops).
    float pixelsPerUnit = 100;
};

// The start animation, the start page's sign and buttons, the game-choice tiles.
std::vector<Picture> StartPictures();
// The grown-up gate, the settings page, the storage tip page and the rating page.
std::vector<Picture> PagePictures();
// The question page's sign on its ✕.
std::vector<Picture> ChoicePictures();
// The daily-bonus page.
std::vector<Picture> BonusPictures();
// The album, the shot page and the album button.
std::vector<Picture> PhotoPictures();
// The item lists: locks, frames and the list test scene's items.
std::vector<Picture> ListPictures();
// The dressing room's panel: list icons, category tabs, the reset entry, the photo set's buttons.
std::vector<Picture> DressPictures();
// The spa: its bathroom, tools, what they leave on the model, hoods and perfumes.
std::vector<Picture> SpaPictures();
// The hair salon: the salon, its tools, the perm machine and bottles, the panel's icons.
std::vector<Picture> CutPictures();
// The makeup table: its vanity, tools, lip tubes, category buttons and tool tray.
std::vector<Picture> MakeupPictures();
// The start page's more-games corner: the halo behind its button, the cells' download label.
std::vector<Picture> MorePictures();
// The built-in catalogue's pictures, by folder ("logo", "bg") of the resource store's "MoreImage/".
std::vector<Picture> MoreGamePictures();

// Paints the game's icon into a square `side` units wide.
void PaintIcon(cairo_t* cr, double side);

} // namespace salonart
