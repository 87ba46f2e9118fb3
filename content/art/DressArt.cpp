// The dressing room's panel: list icons made from the garments she wears, the category tabs,
// the reset entry and the buttons of the photo set.
#include "content/art/ArtSets.h"
#include "content/art/ModelArt.h"
#include "content/art/Painting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace salonart {

namespace {

const Colour Ink = Hex(0x7A4A63);
const Colour Shadow = Hex(0x5A3D6E, 0.25);
constexpr int IconSide = 96;
// The panel's buttons and tabs are shown at a size the layout gives them, so they can be drawn
// smaller: the dressing room's atlas shares its memory budget with the model's.
constexpr double ButtonRes = 0.6;
// Backdrops are soft, large shapes; drawn at this share of the screen they fill.
constexpr double RoomRes = 0.4;

// A straight-RGBA picture as a cairo surface (premultiplied), for drawing one picture into another.
cairo_surface_t* SurfaceOf(const engine::Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* in = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const unsigned a = in[3];
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Draws the picture fitted into the box centred at (cx, cy), mirrored if asked.
void Place(cairo_t* cr, const engine::Image& image, double cx, double cy, double boxW, double boxH, bool mirror) {
    if (!image.IsValid()) return;
    const double scale = std::min(boxW / image.width, boxH / image.height);
    cairo_surface_t* surface = SurfaceOf(image);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_set_source_surface(cr, surface, -image.width / 2.0, -image.height / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

// A list icon of a pair: the garment as she wears it, twice, the right one mirrored.
engine::Image Icon(const std::string& family, const engine::Image& image) {
    Canvas canvas(IconSide, IconSide);
    cairo_t* cr = canvas.Context();
    const double c = IconSide / 2.0, room = IconSide - 14;
    if (family == "shoes") {
        Place(cr, image, c - 26, c + 6, room / 2, room * 0.6, false);
        Place(cr, image, c + 26, c + 6, room / 2, room * 0.6, true);
    } else {
        Place(cr, image, c - 27, c, room / 2, room, false);
        Place(cr, image, c + 27, c, room / 2, room, true);
    }
    return canvas.ToImage();
}

// A round badge button with the face filled from a light top to a deeper bottom.
void Badge(cairo_t* cr, double radius, std::uint32_t light, std::uint32_t deep) {
    BadgePath(cr, 0, 0, radius, 7, 5, Shadow);
    FillPathDown(cr, -radius, radius, Hex(light), Hex(deep));
}

Picture Draw(const char* name, int side, const std::function<void(cairo_t*)>& paint) {
    const int drawn = static_cast<int>(std::ceil(side * ButtonRes));
    Canvas canvas(drawn, drawn);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, drawn / 2.0, drawn / 2.0);
    cairo_scale(cr, ButtonRes, ButtonRes);
    paint(cr);
    return {"dressup", name, canvas.ToImage()};
}

void WhiteShape(cairo_t* cr, const Colour& edge) {
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Save: a big tick, the look is done.
void SaveButton(cairo_t* cr) {
    Badge(cr, 58, 0x9BEFB6, 0x3FBF70);
    cairo_move_to(cr, -28, 2);
    cairo_line_to(cr, -8, 22);
    cairo_line_to(cr, 30, -22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x2E8C55));
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

// Home: back to the game choice.
void HomeButton(cairo_t* cr) {
    Badge(cr, 58, 0xFFC3D9, 0xFF7FAA);
    cairo_move_to(cr, 0, -32);
    cairo_line_to(cr, 32, -4);
    cairo_line_to(cr, 22, -4);
    cairo_line_to(cr, 22, 28);
    cairo_line_to(cr, 6, 28);
    cairo_line_to(cr, 6, 10);
    cairo_line_to(cr, -6, 10);
    cairo_line_to(cr, -6, 28);
    cairo_line_to(cr, -22, 28);
    cairo_line_to(cr, -22, -4);
    cairo_line_to(cr, -32, -4);
    cairo_close_path(cr);
    WhiteShape(cr, Hex(0xD0577F));
}

// Next background: a little framed landscape.
void BackgroundButton(cairo_t* cr) {
    Badge(cr, 58, 0xA8DDFF, 0x4FA8E8);
    RoundedRectPath(cr, -34, -26, 68, 52, 8);
    WhiteShape(cr, Hex(0x2F7DBF));
    cairo_move_to(cr, -28, 20);
    cairo_line_to(cr, -8, -4);
    cairo_line_to(cr, 4, 8);
    cairo_line_to(cr, 14, -2);
    cairo_line_to(cr, 28, 20);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x6CCB7A));
    cairo_fill(cr);
    FillEllipse(cr, 16, -12, 7, 7, Hex(0xFFC94A));
}

// Next pet: a paw.
void PetButton(cairo_t* cr) {
    Badge(cr, 58, 0xFFE29A, 0xFFB03F);
    const Colour paw = Hex(0xFFFFFF);
    Ellipse(cr, 0, 12, 20, 16);
    for (const double x : {-22.0, -8.0, 8.0, 22.0}) Ellipse(cr, x, std::abs(x) > 15 ? -8 : -20, 8, 10);
    SetColour(cr, paw);
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xC77A1E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Next effect: a magic burst of twinkles.
void EffectButton(cairo_t* cr) {
    Badge(cr, 58, 0xE3C8FF, 0xA877F0);
    AddTwinklePath(cr, -6, 4, 26);
    WhiteShape(cr, Hex(0x7B4FC4));
    AddTwinklePath(cr, 22, -20, 11);
    AddTwinklePath(cr, 20, 24, 8);
    SetColour(cr, Hex(0xFFF3A0));
    cairo_fill(cr);
}

// The reset entry: take it off.
void ResetEntry(cairo_t* cr) {
    RimmedRoundedPath(cr, -56, -46, 112, 92, 24, 6, Hex(0xFFFFFF));
    FillPathDown(cr, -40, 40, Hex(0xFFF0F5), Hex(0xFFD6E4));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    cairo_move_to(cr, -20, -20);
    cairo_line_to(cr, 20, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Hex(0xFF6F91));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// A category tab; the lit one sticks out towards its list.
Picture Tab(const char* name, std::uint32_t light, std::uint32_t deep) {
    Canvas canvas(static_cast<int>(std::ceil(150 * ButtonRes)), static_cast<int>(std::ceil(116 * ButtonRes)));
    cairo_t* cr = canvas.Context();
    cairo_scale(cr, ButtonRes, ButtonRes);
    SoftRoundedShadow(cr, 6, 10, 140, 100, 40, 6, 0.25);
    RimmedRoundedPath(cr, 4, 4, 142, 104, 42, 6, Hex(0xFFFFFF));
    FillPathDown(cr, 10, 102, Hex(light), Hex(deep));
    return {"dressup", name, canvas.ToImage()};
}


// A picture of the whole 1280 x 720 screen, drawn at `res` of its size and shown full screen.
Picture Backdrop(const std::string& name, double res, const std::function<void(cairo_t*)>& paint) {
    Canvas canvas(static_cast<int>(std::lround(1280 * res)), static_cast<int>(std::lround(720 * res)));
    cairo_t* cr = canvas.Context();
    cairo_scale(cr, res, res);
    paint(cr);
    return {"dressup", name, canvas.ToImage(), static_cast<float>(100 * res)};
}

void Rect(cairo_t* cr, double x, double y, double w, double h, const Colour& colour) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// The dressing room: striped wallpaper, a wooden floor with a round rug where she stands,
// an arched mirror behind her, curtains and a rail of little dresses at the side.
void DressingRoom(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1280, 560);
    FillPathDown(cr, 0, 560, Hex(0xF4E8FF), Hex(0xE6D6FB));
    for (int x = 0; x < 1280; x += 64) Rect(cr, x, 0, 26, 560, Hex(0xFFFFFF, 0.35));
    Rect(cr, 0, 540, 1280, 22, Hex(0xFFFFFF));
    cairo_rectangle(cr, 0, 560, 1280, 160);
    FillPathDown(cr, 560, 720, Hex(0xF2C9A0), Hex(0xE0A97A));
    for (int x = -40; x < 1300; x += 120) {
        cairo_move_to(cr, x, 560);
        cairo_line_to(cr, x - 60, 720);
        SetColour(cr, Hex(0xC98B5E, 0.4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The mirror, gold-framed, behind her.
    const double mx = 550, top = 70, w = 330, bottom = 545;
    for (const auto& [inset, colour] : {std::pair{0.0, Hex(0xF2C46B)}, std::pair{14.0, Hex(0xDDF3FF)}}) {
        cairo_new_path(cr);
        cairo_arc(cr, mx, top + w / 2, w / 2 - inset, M_PI, 2 * M_PI);
        cairo_line_to(cr, mx + w / 2 - inset, bottom);
        cairo_line_to(cr, mx - w / 2 + inset, bottom);
        cairo_close_path(cr);
        SetColour(cr, colour);
        cairo_fill(cr);
    }
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, mx - 90 + i * 50, 200);
        cairo_line_to(cr, mx - 20 + i * 50, 130);
        SetColour(cr, Hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    FillEllipse(cr, mx, 640, 300, 58, Hex(0xFF9FC3));
    FillEllipse(cr, mx, 636, 250, 44, Hex(0xFFC7DC));
    // Curtains at the left edge, tied back.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side * 70.0;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + 120, 0);
        cairo_curve_to(cr, x0 + 60, 200, x0 + 50, 330, x0 + 90, 560);
        cairo_line_to(cr, x0, 560);
        cairo_close_path(cr);
        SetColour(cr, Hex(side == 0 ? 0xFF8FB8 : 0xFFB0CD));
        cairo_fill(cr);
    }
    FillEllipse(cr, 110, 330, 22, 14, Hex(0xFFE07A));
    // A rail of little dresses.
    Rect(cr, 190, 150, 220, 10, Hex(0xB9A4D6));
    for (const double x : {195.0, 405.0}) Rect(cr, x - 5, 150, 10, 400, Hex(0xB9A4D6));
    const std::uint32_t dresses[] = {0x8FD3F4, 0xFFE07A, 0xB58CFF, 0x7ED9A8};
    for (int i = 0; i < 4; ++i) {
        const double x = 235 + i * 48;
        cairo_move_to(cr, x - 10, 170);
        cairo_line_to(cr, x + 10, 170);
        cairo_line_to(cr, x + 26, 290 + 12 * (i % 2));
        cairo_line_to(cr, x - 26, 290 + 12 * (i % 2));
        cairo_close_path(cr);
        SetColour(cr, Hex(dresses[i]));
        cairo_fill(cr);
        FillEllipse(cr, x, 166, 6, 6, Hex(0x9A86B8));
    }
    // A garland of little stars along the top.
    Dice dice(720);
    for (int x = 160; x < 1280; x += 70) {
        const double y = 30 + 18 * std::sin(x / 90.0);
        AddTwinklePath(cr, x, y, 12);
        SetColour(cr, Hex(dice.Between(0, 1) < 0.5 ? 0xFFE07A : 0xFFFFFF));
        cairo_fill(cr);
    }
}

} // namespace

std::vector<Picture> DressPictures() {
    std::vector<Picture> out;
    // Skirts, crowns and wands are listed by the very pictures she wears. Shoes and wings
    // come as pairs, and a single small shoe would not read in a list, so theirs are drawn
    // from the same pictures, side by side.
    const std::map<std::string, std::string> families = {{"shoes_", "shoes"}, {"wing_", "wing"}};
    for (const ModelPicture& picture : ModelPictures()) {
        if (picture.atlas != "dressup") continue;
        const size_t underscore = picture.name.find('_');
        if (underscore == std::string::npos) continue;
        const auto family = families.find(picture.name.substr(0, underscore + 1));
        if (family == families.end()) continue;
        out.push_back({"dressup", "ui_" + picture.name, Icon(family->second, picture.image)});
    }
    out.push_back(Backdrop("bg_dressup", RoomRes, DressingRoom));
    out.push_back(Tab("dress_tab", 0xEFE3FF, 0xD2BDF5));
    out.push_back(Tab("dress_tab_on", 0xFFE3EE, 0xFFB3CF));
    out.push_back(Draw("dress_reset", 124, ResetEntry));
    out.push_back(Draw("dress_btn_save", 132, SaveButton));
    out.push_back(Draw("dress_btn_home", 132, HomeButton));
    out.push_back(Draw("dress_btn_bg", 132, BackgroundButton));
    out.push_back(Draw("dress_btn_pet", 132, PetButton));
    out.push_back(Draw("dress_btn_effect", 132, EffectButton));
    return out;
}

} // namespace salonart
