// The pictures of the grown-up gate, the settings page, the storage tip page and the rating page.
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <algorithm>
#include <cmath>

namespace salonart {

namespace {

constexpr std::uint32_t kPlum = 0x7A3D6B;

// A raised rounded tile: soft shadow, white rim, a light-to-deep face and a shine along the top.
void RaisedTile(cairo_t* cr, double x, double y, double w, double h, double radius, std::uint32_t light,
                std::uint32_t deep) {
    SoftRoundedShadow(cr, x + 2, y + 7, w - 4, h - 4, radius, 6, 0.28);
    const double rim = std::max(4.0, h * 0.06);
    RimmedRoundedPath(cr, x, y, w, h, radius, rim, Hex(0xFFFFFF));
    FillPathDown(cr, y + rim, y + h - rim, Hex(light), Hex(deep));
    SetColour(cr, Hex(0xFFFFFF, 0.45));
    RoundedRectPath(cr, x + rim + w * 0.12, y + rim + 5, w - 2 * rim - w * 0.24, h * 0.1, h * 0.05);
    cairo_fill(cr);
}

engine::Image Key(std::uint32_t light, std::uint32_t deep) {
    Canvas canvas(112, 112);
    RaisedTile(canvas.Context(), 6, 4, 100, 100, 30, light, deep);
    return canvas.ToImage();
}

// The delete key: a pink tile with a rounded back arrow.
engine::Image DeleteKey() {
    Canvas canvas(112, 112);
    cairo_t* cr = canvas.Context();
    RaisedTile(cr, 6, 4, 100, 100, 30, 0xFFC9DA, 0xFF8FB1);
    cairo_move_to(cr, 32, 54);
    cairo_line_to(cr, 48, 36);
    cairo_line_to(cr, 80, 36);
    cairo_line_to(cr, 80, 72);
    cairo_line_to(cr, 48, 72);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 6, Hex(0xFFFFFF));
    cairo_move_to(cr, 54, 46);
    cairo_line_to(cr, 70, 62);
    cairo_move_to(cr, 70, 46);
    cairo_line_to(cr, 54, 62);
    RoundStroke(cr, 6, Hex(0xFF8FB1));
    return canvas.ToImage();
}

// The check key: a green tile with a big tick.
engine::Image CheckKey() {
    Canvas canvas(112, 112);
    cairo_t* cr = canvas.Context();
    RaisedTile(cr, 6, 4, 100, 100, 30, 0xB4F5C0, 0x4CCB78);
    cairo_move_to(cr, 34, 56);
    cairo_line_to(cr, 50, 72);
    cairo_line_to(cr, 80, 38);
    RoundStroke(cr, 12, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// The slot the typed year shows in: a white inset with a lavender rim.
engine::Image DisplaySlot() {
    Canvas canvas(120, 110);
    cairo_t* cr = canvas.Context();
    RimmedRoundedPath(cr, 2, 2, 116, 106, 40, 6, Hex(0xC9B6F2));
    FillPathDown(cr, 8, 102, Hex(0xF1EAFF), Hex(0xFFFFFF));
    return canvas.ToImage();
}

// A plain card to stretch (sliced), without the confetti of page_card.
engine::Image Panel() {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.Context();
    SoftRoundedShadow(cr, 14, 20, 172, 166, 56, 10, 0.3);
    RimmedRoundedPath(cr, 12, 10, 176, 170, 58, 10, Hex(0xFFFFFF));
    FillPathDown(cr, 20, 170, Hex(0xFFEEF6), Hex(0xF1EBFF));
    return canvas.ToImage();
}

// A white pill that the templates tint; stretched sideways (sliced).
engine::Image Pill() {
    Canvas canvas(140, 100);
    cairo_t* cr = canvas.Context();
    SoftRoundedShadow(cr, 6, 10, 128, 86, 42, 5, 0.26);
    RimmedRoundedPath(cr, 4, 2, 132, 88, 44, 6, Hex(0xFFFFFF));
    FillPathDown(cr, 8, 84, Hex(0xFFFFFF), Hex(0xECEAF2));
    SetColour(cr, Hex(0xFFFFFF, 0.6));
    RoundedRectPath(cr, 30, 13, 80, 11, 5.5);
    cairo_fill(cr);
    return canvas.ToImage();
}

// A switch's track with its knob at one end.
engine::Image Switch(bool on) {
    Canvas canvas(150, 84);
    cairo_t* cr = canvas.Context();
    SoftRoundedShadow(cr, 6, 10, 138, 68, 34, 4, 0.22);
    RimmedRoundedPath(cr, 4, 4, 142, 72, 36, 6, Hex(0xFFFFFF));
    if (on) FillPathDown(cr, 10, 70, Hex(0x9BEFA9), Hex(0x3FC46A));
    else FillPathDown(cr, 10, 70, Hex(0xE4DDEE), Hex(0xC7BDD6));
    const double knobX = on ? 110 : 40;
    SoftDisc(cr, knobX, 44, 30, Hex(0x5A3D6E, 0.25), 0.7);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_arc(cr, knobX, 40, 25, 0, 2 * M_PI);
    cairo_fill(cr);
    FillEllipse(cr, knobX - 7, 31, 8, 5, Hex(on ? 0xD8F8DF : 0xF1ECF6));
    return canvas.ToImage();
}

// Icons: a filled shape with a plum outline on a soft round backdrop.
void IconBackdrop(cairo_t* cr, std::uint32_t colour) {
    SetColour(cr, Hex(colour));
    cairo_arc(cr, 40, 40, 38, 0, 2 * M_PI);
    cairo_fill(cr);
}

void FillAndOutline(cairo_t* cr, std::uint32_t fill) {
    SetColour(cr, Hex(fill));
    cairo_fill_preserve(cr);
    RoundStroke(cr, 3.5, Hex(kPlum));
}

engine::Image MusicIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    IconBackdrop(cr, 0xFFE3EE);
    cairo_move_to(cr, 33, 52);
    cairo_line_to(cr, 33, 22);
    cairo_line_to(cr, 58, 16);
    cairo_line_to(cr, 58, 46);
    RoundStroke(cr, 6, Hex(kPlum));
    FillEllipse(cr, 27, 54, 9, 7, Hex(0xFF7FAA));
    FillEllipse(cr, 52, 48, 9, 7, Hex(0xFF7FAA));
    cairo_move_to(cr, 33, 27);
    cairo_line_to(cr, 58, 21);
    RoundStroke(cr, 6, Hex(kPlum));
    return canvas.ToImage();
}

engine::Image SpeakerIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    IconBackdrop(cr, 0xDDF1FF);
    cairo_move_to(cr, 16, 32);
    cairo_line_to(cr, 28, 32);
    cairo_line_to(cr, 42, 19);
    cairo_line_to(cr, 42, 61);
    cairo_line_to(cr, 28, 48);
    cairo_line_to(cr, 16, 48);
    cairo_close_path(cr);
    FillAndOutline(cr, 0x8FD8FF);
    cairo_arc(cr, 44, 40, 11, -0.9, 0.9);
    RoundStroke(cr, 4, Hex(kPlum));
    cairo_arc(cr, 44, 40, 20, -0.9, 0.9);
    RoundStroke(cr, 4, Hex(kPlum));
    return canvas.ToImage();
}

// The voice switch: a smiling speech bubble.
engine::Image VoiceIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    IconBackdrop(cr, 0xFFF1CC);
    RoundedRectPath(cr, 14, 16, 52, 38, 16);
    cairo_move_to(cr, 26, 52);
    cairo_line_to(cr, 22, 64);
    cairo_line_to(cr, 38, 53);
    FillAndOutline(cr, 0xFFD27A);
    FillEllipse(cr, 32, 32, 3, 3.5, Hex(kPlum));
    FillEllipse(cr, 48, 32, 3, 3.5, Hex(kPlum));
    cairo_arc(cr, 40, 37, 9, 0.4, M_PI - 0.4);
    RoundStroke(cr, 3.5, Hex(kPlum));
    return canvas.ToImage();
}

engine::Image GlobeIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, 40, 40, 30, 0, 2 * M_PI);
    FillAndOutline(cr, 0x8FD8FF);
    // Two green lands, clipped to the globe.
    cairo_save(cr);
    cairo_arc(cr, 40, 40, 28, 0, 2 * M_PI);
    cairo_clip(cr);
    FillEllipse(cr, 30, 30, 13, 9, Hex(0x7ED99A));
    FillEllipse(cr, 52, 54, 12, 8, Hex(0x7ED99A));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_scale(cr, 12, 30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    RoundStroke(cr, 3, Hex(kPlum, 0.8));
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 70, 40);
    RoundStroke(cr, 3, Hex(kPlum, 0.8));
    return canvas.ToImage();
}

engine::Image StarIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    StarPath(cr, 40, 42, 32, 15);
    FillAndOutline(cr, 0xFFE066);
    FillEllipse(cr, 33, 34, 5, 3.5, Hex(0xFFFFFF, 0.8));
    return canvas.ToImage();
}

engine::Image ShieldIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 40, 10);
    cairo_curve_to(cr, 52, 17, 60, 18, 66, 18);
    cairo_curve_to(cr, 66, 46, 58, 62, 40, 72);
    cairo_curve_to(cr, 22, 62, 14, 46, 14, 18);
    cairo_curve_to(cr, 20, 18, 28, 17, 40, 10);
    cairo_close_path(cr);
    FillAndOutline(cr, 0xB9F2C8);
    // A little heart in the middle: what is kept safe.
    cairo_move_to(cr, 40, 54);
    cairo_curve_to(cr, 24, 44, 28, 28, 40, 36);
    cairo_curve_to(cr, 52, 28, 56, 44, 40, 54);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFF7FAA));
    cairo_fill(cr);
    return canvas.ToImage();
}

engine::Image DocumentIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 18, 12);
    cairo_line_to(cr, 50, 12);
    cairo_line_to(cr, 62, 24);
    cairo_line_to(cr, 62, 68);
    cairo_line_to(cr, 18, 68);
    cairo_close_path(cr);
    FillAndOutline(cr, 0xE6DBFF);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 27, 34 + i * 11);
        cairo_line_to(cr, 53, 34 + i * 11);
    }
    RoundStroke(cr, 4, Hex(0xA98BE0));
    return canvas.ToImage();
}

// The tip page's picture: a photo with a heart, going into a little box.
engine::Image PhotoIcon() {
    Canvas canvas(150, 150);
    cairo_t* cr = canvas.Context();
    SoftDisc(cr, 75, 75, 74, Hex(0xFFF6B0, 0.9), 0.6);
    cairo_save(cr);
    cairo_translate(cr, 75, 62);
    cairo_rotate(cr, -0.12);
    RoundedRectPath(cr, -42, -40, 84, 76, 10);
    FillAndOutline(cr, 0xFFFFFF);
    RoundedRectPath(cr, -34, -32, 68, 50, 6);
    SetColour(cr, Hex(0xCDEBFF));
    cairo_fill(cr);
    FillEllipse(cr, -10, 18, 30, 12, Hex(0xB9F2C8));
    cairo_move_to(cr, 8, 6);
    cairo_curve_to(cr, -6, -4, -2, -22, 8, -14);
    cairo_curve_to(cr, 18, -22, 22, -4, 8, 6);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFF7FAA));
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, 34, 96, 82, 40, 12);
    FillAndOutline(cr, 0xFFB3CF);
    cairo_move_to(cr, 58, 112);
    cairo_line_to(cr, 92, 112);
    RoundStroke(cr, 5, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// The tip page's Next: a white arrow for a green pill.
engine::Image NextIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 14, 40);
    cairo_line_to(cr, 62, 40);
    cairo_move_to(cr, 44, 22);
    cairo_line_to(cr, 62, 40);
    cairo_line_to(cr, 44, 58);
    RoundStroke(cr, 12, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// The rating page's picture: five stars on an arc, the middle one biggest and
// smiling, with twinkles around: "stars in the store" at a glance.
engine::Image RatingStars() {
    Canvas canvas(460, 200);
    cairo_t* cr = canvas.Context();
    SoftDisc(cr, 230, 100, 98, Hex(0xFFF6B0, 0.85), 0.5);
    struct Star {
        double x, y, outer;
    };
    const Star stars[] = {{62, 128, 34}, {142, 92, 44}, {230, 76, 60}, {318, 92, 44}, {398, 128, 34}};
    for (const Star& s : stars) {
        SoftDisc(cr, s.x, s.y + 8, s.outer * 1.05, Hex(0xC98A2B, 0.25), 0.6);
        StarPath(cr, s.x, s.y, s.outer, s.outer * 0.48);
        cairo_set_line_width(cr, 4);
        FillAndOutline(cr, 0xFFD84D);
        FillEllipse(cr, s.x - s.outer * 0.25, s.y - s.outer * 0.22, s.outer * 0.16, s.outer * 0.1, Hex(0xFFFFFF, 0.8));
    }
    // The middle star's face.
    FillEllipse(cr, 218, 80, 5, 6.5, Hex(kPlum));
    FillEllipse(cr, 242, 80, 5, 6.5, Hex(kPlum));
    FillEllipse(cr, 208, 94, 7, 4, Hex(0xFF8FB1, 0.8));
    FillEllipse(cr, 252, 94, 7, 4, Hex(0xFF8FB1, 0.8));
    cairo_arc(cr, 230, 88, 10, 0.35, M_PI - 0.35);
    RoundStroke(cr, 4, Hex(kPlum));
    const double twinkles[][3] = {{30, 60, 12}, {104, 30, 10}, {360, 30, 10}, {432, 62, 12}, {230, 176, 9}};
    for (const auto& t : twinkles) AddTwinklePath(cr, t[0], t[1], t[2]);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    return canvas.ToImage();
}

// "Not now" on the rating page: a friendly clock, for later.
engine::Image LaterIcon() {
    Canvas canvas(80, 80);
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, 40, 42, 30, 0, 2 * M_PI);
    FillAndOutline(cr, 0xFFFFFF);
    for (int i = 0; i < 12; i += 3) {
        const double angle = i * M_PI / 6;
        FillEllipse(cr, 40 + 22 * std::cos(angle), 42 + 22 * std::sin(angle), 3, 3, Hex(0xA98BE0));
    }
    cairo_move_to(cr, 40, 42);
    cairo_line_to(cr, 40, 26);
    cairo_move_to(cr, 40, 42);
    cairo_line_to(cr, 52, 48);
    RoundStroke(cr, 5, Hex(kPlum));
    FillEllipse(cr, 40, 42, 4, 4, Hex(0xFF7FAA));
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> PagePictures() {
    std::vector<Picture> pictures;
    const auto add = [&pictures](const char* name, engine::Image image) {
        pictures.push_back({"common", name, std::move(image)});
    };
    add("key_pad", Key(0xFFF4C9, 0xFFD98A));
    add("key_delete", DeleteKey());
    add("key_check", CheckKey());
    add("gate_display", DisplaySlot());
    add("page_panel", Panel());
    add("btn_pill", Pill());
    add("switch_on", Switch(true));
    add("switch_off", Switch(false));
    add("icon_music", MusicIcon());
    add("icon_sound", SpeakerIcon());
    add("icon_voice", VoiceIcon());
    add("icon_globe", GlobeIcon());
    add("icon_star", StarIcon());
    add("icon_shield", ShieldIcon());
    add("icon_document", DocumentIcon());
    add("icon_photo", PhotoIcon());
    add("icon_next", NextIcon());
    // The rating page only ever opens over the start page: its pictures ride in
    // the start scene's atlas, which has the room the common one (loaded by every scene) lacks.
    pictures.push_back({"start", "rate_stars", RatingStars()});
    pictures.push_back({"start", "icon_later", LaterIcon()});
    return pictures;
}

} // namespace salonart
