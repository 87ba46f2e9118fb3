// The pictures of the album, the shot page and the game choice's album button.
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <cmath>
#include <tuple>

namespace salonart {

namespace {

constexpr std::uint32_t kPlum = 0x7A3D6B;

// A big round badge in two shades, for the page's buttons; the icon goes on top.
void Badge(cairo_t* cr, double size, std::uint32_t light, std::uint32_t deep) {
    const double c = size / 2;
    BadgePath(cr, c, c - 3, c - 8, 7, 6, Hex(0x5A3D6E, 0.28));
    cairo_pattern_t* fill = cairo_pattern_create_radial(c - size * 0.12, c - size * 0.16, 4, c, c - 3, c - 14);
    const Colour a = Hex(light), b = Hex(deep);
    cairo_pattern_add_color_stop_rgb(fill, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, b.r, b.g, b.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    FillEllipse(cr, c - size * 0.12, c - size * 0.24, size * 0.16, size * 0.07, Hex(0xFFFFFF, 0.45));
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.8);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.7, cy - s * 1.1, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.1, cx + s * 1.3, cy, cx, cy + s * 0.8);
    cairo_close_path(cr);
}

// The game choice's album button: a photo book with a heart, on a lilac badge.
engine::Image AlbumButton() {
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.Context();
    Badge(cr, 160, 0xE9DDFF, 0xB79CF2);
    cairo_save(cr);
    cairo_translate(cr, 80, 78);
    cairo_rotate(cr, -0.08);
    // The book's cover and pages.
    RoundedRectPath(cr, -42, -36, 84, 72, 10);
    SetColour(cr, Hex(0xFF8FB1));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 4, Hex(kPlum));
    RoundedRectPath(cr, -32, -27, 64, 48, 6);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    RoundedRectPath(cr, -26, -21, 52, 36, 4);
    SetColour(cr, Hex(0xCDEBFF));
    cairo_fill(cr);
    FillEllipse(cr, -8, 13, 24, 8, Hex(0xB9F2C8));
    FillEllipse(cr, 14, -10, 6, 6, Hex(0xFFE066));
    HeartPath(cr, -6, -4, 9);
    SetColour(cr, Hex(0xFF7FAA));
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.ToImage();
}

// The play scenes' camera button: a round pink camera with a big lens, on a
// sunny badge, so it reads "take a photo" at a glance next to the next arrow.
engine::Image CameraButton() {
    Canvas canvas(140, 140);
    cairo_t* cr = canvas.Context();
    Badge(cr, 140, 0xFFF1B8, 0xFFC94D);
    RoundedRectPath(cr, 52, 34, 34, 16, 6);
    SetColour(cr, Hex(0xFF8FB1));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 4, Hex(kPlum));
    RoundedRectPath(cr, 28, 44, 84, 60, 14);
    SetColour(cr, Hex(0xFFB3CF));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 4, Hex(kPlum));
    cairo_arc(cr, 70, 74, 21, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 4, Hex(kPlum));
    cairo_arc(cr, 70, 74, 13, 0, 2 * M_PI);
    SetColour(cr, Hex(0x8FD8FF));
    cairo_fill(cr);
    FillEllipse(cr, 65, 69, 5, 3.5, Hex(0xFFFFFF, 0.85));
    FillEllipse(cr, 99, 55, 5, 5, Hex(0xFFE066));
    return canvas.ToImage();
}

// A white photo frame with a soft shadow; sliced around the photo.
engine::Image PhotoFrame() {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.Context();
    SoftRoundedShadow(cr, 8, 12, 104, 102, 18, 6, 0.3);
    RimmedRoundedPath(cr, 6, 4, 108, 108, 18, 12, Hex(0xFFFFFF));
    SetColour(cr, Hex(0xF6EEF8));
    cairo_fill(cr);
    return canvas.ToImage();
}

// Delete: a pink bin with its lid, on a deep pink badge, unlike every other button.
engine::Image DeleteButton() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Context();
    Badge(cr, 128, 0xFF9FB8, 0xF0557F);
    cairo_move_to(cr, 42, 50);
    cairo_line_to(cr, 86, 50);
    cairo_line_to(cr, 81, 94);
    cairo_line_to(cr, 47, 94);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    for (double x : {56.0, 64.0, 72.0}) {
        cairo_move_to(cr, x, 58);
        cairo_line_to(cr, x, 86);
    }
    RoundStroke(cr, 4, Hex(0xF0557F));
    cairo_move_to(cr, 36, 42);
    cairo_line_to(cr, 92, 42);
    RoundStroke(cr, 7, Hex(0xFFFFFF));
    cairo_move_to(cr, 56, 36);
    cairo_line_to(cr, 72, 36);
    RoundStroke(cr, 7, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// Share: a picture flying out of a folder, on a sky-blue badge.
engine::Image ShareButton() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Context();
    Badge(cr, 128, 0xBDE8FF, 0x5BB8F0);
    RoundedRectPath(cr, 32, 56, 64, 40, 7);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_move_to(cr, 64, 78);
    cairo_line_to(cr, 64, 34);
    cairo_move_to(cr, 50, 46);
    cairo_line_to(cr, 64, 32);
    cairo_line_to(cr, 78, 46);
    RoundStroke(cr, 8, Hex(0xFFFFFF));
    cairo_move_to(cr, 64, 78);
    cairo_line_to(cr, 64, 40);
    RoundStroke(cr, 3, Hex(0x5BB8F0));
    return canvas.ToImage();
}

// Save: a heart going into a box, on a green badge.
engine::Image SaveButton() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Context();
    Badge(cr, 128, 0xB4F5C0, 0x3FC46A);
    HeartPath(cr, 64, 50, 15);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_move_to(cr, 38, 76);
    cairo_line_to(cr, 38, 90);
    cairo_line_to(cr, 90, 90);
    cairo_line_to(cr, 90, 76);
    RoundStroke(cr, 8, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// The game's one back button, at the size this page shows it.
engine::Image BackButton() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, 64, 64);
    cairo_scale(cr, 128 / 132.0, 128 / 132.0);
    BackBadge(cr);
    return canvas.ToImage();
}

// The tick over a saved photo's save button.
engine::Image SavedMark() {
    Canvas canvas(72, 72);
    cairo_t* cr = canvas.Context();
    BadgePath(cr, 36, 34, 30, 5, 4, Hex(0x5A3D6E, 0.25));
    SetColour(cr, Hex(0x3FC46A));
    cairo_fill(cr);
    cairo_move_to(cr, 22, 36);
    cairo_line_to(cr, 32, 46);
    cairo_line_to(cr, 50, 24);
    RoundStroke(cr, 8, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// The empty album: a smiling camera with twinkles, waiting for the first photo.
engine::Image EmptyAlbum() {
    Canvas canvas(320, 240);
    cairo_t* cr = canvas.Context();
    SoftDisc(cr, 160, 124, 118, Hex(0xFFF6B0, 0.8), 0.6);
    RoundedRectPath(cr, 120, 58, 50, 30, 10);
    SetColour(cr, Hex(0xFF8FB1));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 5, Hex(kPlum));
    RoundedRectPath(cr, 70, 78, 180, 120, 28);
    SetColour(cr, Hex(0xFFB3CF));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 5, Hex(kPlum));
    cairo_arc(cr, 160, 136, 42, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 5, Hex(kPlum));
    cairo_arc(cr, 160, 136, 28, 0, 2 * M_PI);
    SetColour(cr, Hex(0x8FD8FF));
    cairo_fill(cr);
    FillEllipse(cr, 150, 126, 8, 6, Hex(0xFFFFFF, 0.8));
    FillEllipse(cr, 222, 100, 9, 9, Hex(0xFFE066));
    for (auto [x, y, arm] : {std::tuple{44.0, 70.0, 16.0}, {274.0, 64.0, 12.0}, {264.0, 196.0, 14.0}}) {
        AddTwinklePath(cr, x, y, arm);
    }
    SetColour(cr, Hex(0xFFD27A));
    cairo_fill(cr);
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> PhotoPictures() {
    // What only the album shows sits in the game choice's atlas, which opens it;
    // what the play scenes' shot page shares with it is common.
    std::vector<Picture> pictures;
    const auto add = [&pictures](const char* atlas, const char* name, engine::Image image) {
        pictures.push_back({atlas, name, std::move(image)});
    };
    add("choosegame", "btn_album", AlbumButton());
    add("choosegame", "btn_photo_delete", DeleteButton());
    add("choosegame", "photo_empty", EmptyAlbum());
    add("common", "photo_frame", PhotoFrame());
    add("common", "btn_photo_share", ShareButton());
    add("common", "btn_photo_save", SaveButton());
    add("common", "btn_photo_back", BackButton());
    add("common", "photo_saved", SavedMark());
    add("common", "btn_camera", CameraButton());
    return pictures;
}

} // namespace salonart
