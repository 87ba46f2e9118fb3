/*
 * Paints the small pictures of a "more games" display with cairo: a corner button and its halo, a
 * download pill, and a round logo and wide background for each game. The two functions outside the
 * unnamed namespace gather the results into lists of pictures, each tagged with an atlas and a
 * name. The kGames table drives the per-game art: each row holds an emblem function and three
 * colours, which Logo and GameBackground pass to the shared badge, emblem and text helpers.
 * Emblems draw in their own units about the origin, and Emblem maps them onto a canvas. Within a
 * picture, later calls paint over earlier ones, so the order of drawing is the order of depth.
 */
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <string>

namespace salonart {

namespace {

const Colour IconLine = Hex(0x7A4A63);

// A closed shape outlined in the game's plum, its outline outside the fill.
void Shape(cairo_t* cr, const std::function<void()>& path, const Colour& fill, double width = 5) {
    OutlinedPath(cr, path, fill, IconLine, width);
}

// Each game's emblem, drawn about (0, 0) to fit a square 200 wide (y down).
void PuppyInABubble(cairo_t* cr) {
    Shape(cr, [&] { Circle(cr, 0, 0, 92); }, Hex(0xDDF4FF, 0.9), 4);
    // Multiplying x by side mirrors one ear into two. They come before the head, which then covers
    // their inner edges.
    for (int side : {-1, 1})
        Shape(cr, [&] {
            cairo_move_to(cr, side * 30, -40);
            cairo_curve_to(cr, side * 70, -44, side * 74, 6, side * 60, 20);
            cairo_curve_to(cr, side * 48, 24, side * 38, -10, side * 30, -40);
            cairo_close_path(cr);
        }, Hex(0xB8875E));
    Shape(cr, [&] { Ellipse(cr, 0, 0, 50, 44); }, Hex(0xE9C49A));
    FillEllipse(cr, 0, 16, 24, 16, Hex(0xFFF6EA));
    for (int side : {-1, 1}) {
        FillEllipse(cr, side * 18, -6, 7, 8, Hex(0x3A2233));
        // The -2 is not multiplied by side, so both glints sit to the left of their eye's centre,
        // at x 16 and -20, as if lit from one direction.
        FillEllipse(cr, side * 18 - 2, -9, 2.5, 3, Hex(0xFFFFFF));
        FillEllipse(cr, side * 32, 12, 7, 4, Hex(0xFF8FA8, 0.7));
    }
    FillEllipse(cr, 0, 8, 8, 6, Hex(0x6B3A4E));
    FillEllipse(cr, -46, -50, 18, 10, Hex(0xFFFFFF, 0.8));
}

void Cupcake(cairo_t* cr) {
    Shape(cr, [&] {
        cairo_move_to(cr, -62, 10);
        cairo_line_to(cr, 62, 10);
        cairo_line_to(cr, 44, 86);
        cairo_line_to(cr, -44, 86);
        cairo_close_path(cr);
    }, Hex(0xFF9EC0));
    // The pleats converge as the case narrows: for i = 2 the line runs from x 48 at the top to 34
    // at the bottom, inside edges that go from 62 to 44. All five collect in one path for a single
    // stroke.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 24, 14);
        cairo_line_to(cr, i * 17, 82);
    }
    RoundStroke(cr, 4, Hex(0xFFFFFF, 0.7));
    Shape(cr, [&] {
        // The odd circles are raised by 6 for a wavy lower edge, giving centres (-52, 6), (-26,
        // 0), (0, 6) and so on. These and the three above share one path, so the frosting is
        // shaped as one piece.
        for (int i = 0; i < 5; ++i) Circle(cr, -52 + i * 26, 6 - (i % 2) * 6, 22);
        Circle(cr, -22, -26, 26);
        Circle(cr, 20, -26, 26);
        Circle(cr, 0, -52, 24);
    }, Hex(0xFFF3F8));
    Shape(cr, [&] { Circle(cr, 0, -82, 14); }, Hex(0xFF5C72), 4);
    FillEllipse(cr, -4, -86, 4, 3, Hex(0xFFFFFF));
    // The first entry spells out std::tuple so that the loop can deduce its element type; the bare
    // braces after it convert to that type.
    for (auto [x, y, c] : {std::tuple{-30.0, -20.0, 0x5EC8FF}, {18.0, -40.0, 0xFFC547}, {30.0, -8.0, 0x4FD6A4},
                           {-8.0, -2.0, 0xB57BFF}}) {
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x + 5, y + 4);
        RoundStroke(cr, 5, Hex(c));
    }
}

void FairyFlower(cairo_t* cr) {
    for (int side : {-1, 1}) {
        Shape(cr, [&] { Ellipse(cr, side * 46, -30, 44, 34); }, Hex(0xE4DBFF, 0.95), 4);
        Shape(cr, [&] { Ellipse(cr, side * 38, 22, 30, 22); }, Hex(0xD8F6E2, 0.95), 4);
    }
    cairo_move_to(cr, 0, 10);
    cairo_curve_to(cr, 4, 40, -4, 70, 0, 92);
    RoundStroke(cr, 7, Hex(0x4FB07A));
    Shape(cr, [&] {
        for (int i = 0; i < 5; ++i) {
            // Subtracting a quarter turn puts the first petal straight up, since y runs down: i =
            // 0 gives (0, -36), and the others follow at 72 degree steps.
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            Circle(cr, 26 * std::cos(a), -10 + 26 * std::sin(a), 18);
        }
    }, Hex(0xFF9EC0));
    // The petals are centred 26 out with radius 18, leaving a hole of radius 8 in the middle; this
    // disc of radius 14 covers it.
    Shape(cr, [&] { Circle(cr, 0, -10, 14); }, Hex(0xFFD45C), 4);
    for (auto [x, y] : {std::pair{-70.0, -76.0}, {72.0, -70.0}, {64.0, 60.0}}) {
        AddTwinklePath(cr, x, y, 12);
        SetColour(cr, Hex(0xFFE27A));
        cairo_fill(cr);
    }
}

void IceCream(cairo_t* cr) {
    Shape(cr, [&] {
        cairo_move_to(cr, -42, 0);
        cairo_line_to(cr, 42, 0);
        cairo_line_to(cr, 0, 94);
        cairo_close_path(cr);
    }, Hex(0xF2B868));
    // The waffle lines start and end well outside the cone (i = -4 begins at x -120), so they are
    // clipped to it. The triangle repeats the one above, and the two must change together. The
    // restore lifts the clip, or the scoops would be cut off too.
    cairo_save(cr);
    cairo_move_to(cr, -42, 0);
    cairo_line_to(cr, 42, 0);
    cairo_line_to(cr, 0, 94);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, i * 20 - 40, 0);
        cairo_line_to(cr, i * 20 + 40, 94);
        cairo_move_to(cr, i * 20 + 40, 0);
        cairo_line_to(cr, i * 20 - 40, 94);
    }
    RoundStroke(cr, 3, Hex(0xC98A4A));
    cairo_restore(cr);
    Shape(cr, [&] { Circle(cr, 0, -26, 40); }, Hex(0xFFB3CF));
    Shape(cr, [&] { Circle(cr, 0, -70, 32); }, Hex(0xB5E8D0));
    Shape(cr, [&] {
        cairo_move_to(cr, -40, -4);
        cairo_curve_to(cr, -30, 20, -18, 4, -8, 16);
        cairo_curve_to(cr, 4, 26, 14, 2, 40, -4);
        cairo_curve_to(cr, 20, -20, -20, -20, -40, -4);
        cairo_close_path(cr);
    }, Hex(0xFF9EC0), 3);
    Shape(cr, [&] { Circle(cr, 10, -100, 10); }, Hex(0xFF5C72), 3);
    FillEllipse(cr, -14, -80, 8, 5, Hex(0xFFFFFF, 0.8));
    FillEllipse(cr, -16, -38, 9, 6, Hex(0xFFFFFF, 0.8));
}

void BalletSlipper(cairo_t* cr) {
    // The ribbons are two open curves stroked before the slipper, so that the shoe lies over them
    // where they meet.
    cairo_move_to(cr, -20, 0);
    cairo_curve_to(cr, -60, -50, -20, -90, 10, -70);
    cairo_move_to(cr, 20, 0);
    cairo_curve_to(cr, 60, -60, 30, -96, 0, -80);
    RoundStroke(cr, 8, Hex(0xFF7FAA));
    Shape(cr, [&] {
        cairo_move_to(cr, -80, 30);
        cairo_curve_to(cr, -80, -4, -30, -6, 0, 4);
        cairo_curve_to(cr, 30, 14, 84, 14, 84, 44);
        cairo_curve_to(cr, 84, 74, 20, 74, -20, 66);
        cairo_curve_to(cr, -60, 60, -80, 54, -80, 30);
        cairo_close_path(cr);
    }, Hex(0xFFC3D9));
    Shape(cr, [&] { Ellipse(cr, 6, 30, 44, 16); }, Hex(0xFFF0F6), 3);
    Shape(cr, [&] {
        cairo_move_to(cr, 0, 8);
        cairo_curve_to(cr, -26, -10, -30, 20, 0, 8);
        cairo_curve_to(cr, 30, -6, 26, 26, 0, 8);
        cairo_close_path(cr);
    }, Hex(0xFF7FAA), 3);
    AddTwinklePath(cr, 62, -60, 16);
    SetColour(cr, Hex(0xFFE27A));
    cairo_fill(cr);
}

// Draws `emblem` about (cx, cy) scaled to `size` (the drawings fit 200).
void Emblem(cairo_t* cr, void (*emblem)(cairo_t*), double cx, double cy, double size) {
    cairo_save(cr);
    // Translating before scaling keeps cx and cy in canvas pixels. With size 150 the scale is
    // 0.75, so a point 92 units from the emblem's centre lands 69 pixels from (cx, cy).
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 200, size / 200);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    emblem(cr);
    cairo_restore(cr);
}

// The maker's other games of the built-in catalogue (content/resources/MoreImage/more_googleplay.txt).
struct OtherGame {
    // Names both of the game's pictures, and its length goes into the seed of the background's
    // scatter.
    const char* mainID;
    const char* title;
    void (*emblem)(cairo_t*);
    std::uint32_t top;
    std::uint32_t bottom;
    // Colours the badge's lower end and the background's hills, and also feeds the scatter seed,
    // so changing it moves the discs and twinkles as well.
    std::uint32_t accent;
};

constexpr OtherGame kGames[] = {
    {"petbubbles", "Pet Bubbles", PuppyInABubble, 0xCDEFFF, 0xE4DBFF, 0x8FD3F4},
    {"cupcakeparty", "Cupcake Party", Cupcake, 0xFFE1EC, 0xFFF1CF, 0xFF9EC0},
    {"fairygarden", "Fairy Garden", FairyFlower, 0xD8F6E2, 0xF6E6FF, 0x9EDDB5},
    {"icecreamvan", "Ice Cream Van", IceCream, 0xFFF2C6, 0xD9F1FF, 0xFFC98F},
    {"balletstars", "Ballet Stars", BalletSlipper, 0xEADFFF, 0xFFDDE9, 0xC3A8F5},
};

// Text laid out y down at (cx, cy), its ink centred there; outlined when outline > 0.
void CentredText(cairo_t* cr, const char* text, const char* fontName, double size, double cx, double cy,
                 const Colour& colour, double outline = 0) {
    // A font map of its own, freed here, so that nothing holds cairo's caches at exit.
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(fontName);
    // An absolute size is in device units rather than points, and Pango counts in 1/PANGO_SCALE of
    // a unit, hence the factor.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout has taken its own copy, so the description can go now.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The ink rectangle is relative to the layout's origin, so its offset is taken off as well as
    // half its size. With cx 250, ink.x 3 and width 101, the origin is 196.5 and the ink spans
    // 199.5 to 300.5.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    if (outline > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        SetColour(cr, Hex(0xFFFFFF));
        // The white stroke straddles the glyph edges, and the path is kept so the fill can cover
        // its inner half. An outline of 12 therefore shows as a rim about 6 wide.
        cairo_stroke_preserve(cr);
        SetColour(cr, colour);
        cairo_fill(cr);
    } else {
        SetColour(cr, colour);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);
}

// A round badge with a soft gradient face, the game's look in the corner button and the cells.
void Badge(cairo_t* cr, double size, const Colour& top, const Colour& bottom) {
    // For a 256 canvas this gives centre 128 and radius 116; the 12 spare pixels leave room round
    // the face, which is drawn 3 higher than the centre.
    const double c = size / 2, radius = size / 2 - 12;
    BadgePath(cr, c, c - 3, radius, 9, 6, Hex(0x5A3D6E, 0.3));
    FillPathDown(cr, c - radius, c + radius, top, bottom);
    // A gloss over the upper half.
    cairo_save(cr);
    cairo_translate(cr, c, c - radius * 0.45);
    // A unit circle stretched into an ellipse, about 72 by 35 in radius for the 256 badge. The
    // path is not part of cairo's saved state, so it keeps this shape after the restore and can be
    // filled then.
    cairo_scale(cr, radius * 0.62, radius * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

engine::Image Logo(const OtherGame& game) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.Context();
    Badge(cr, 256, Mix(Hex(game.top), Hex(0xFFFFFF), 0.2), Hex(game.accent));
    Emblem(cr, game.emblem, 128, 130, 150);
    return canvas.ToImage();
}

// The corner button before any logo has come: four little game tiles.
engine::Image SpaceLogo() {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.Context();
    Badge(cr, 256, Hex(0xFFF3C4), Hex(0xFFB8D2));
    const std::uint32_t tiles[] = {0x8FD3F4, 0xFF9EC0, 0x9EDDB5, 0xC3A8F5};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer division the row, so i = 3 lands at (132,
        // 134). Tiles of 46 at steps of 54 span x 78 to 178, centred on 128.
        const double x = 78 + (i % 2) * 54, y = 80 + (i / 2) * 54;
        RoundedRectPath(cr, x, y, 46, 46, 13);
        SetColour(cr, Hex(tiles[i]));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_stroke(cr);
    }
    return canvas.ToImage();
}

engine::Image GameBackground(const OtherGame& game) {
    Canvas canvas(816, 460);
    cairo_t* cr = canvas.Context();
    RoundedRectPath(cr, 0, 0, 816, 460, 36);
    // This clip stays on for the rest of the canvas, so the hills and everything else end at the
    // card's rounded corners.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 816, 460);
    FillPathDown(cr, 0, 460, Hex(game.top), Hex(game.bottom));
    // The seed comes from the table row alone: "petbubbles" has 10 letters, giving 9770 plus its
    // accent value.
    Dice dice(static_cast<std::uint32_t>(std::string(game.mainID).size() * 977 + game.accent));
    for (int i = 0; i < 12; ++i) {
        SoftDisc(cr, dice.Between(20, 796), dice.Between(20, 300), dice.Between(14, 46),
                 Hex(0xFFFFFF, dice.Between(0.35, 0.65)), 0.7);
    }
    // Both hills are centred below the card, so only their tops show: this one rises to y 370 and
    // the next to 380, on a card 460 high.
    FillEllipse(cr, 200, 520, 420, 150, Mix(Hex(game.accent), Hex(0xFFFFFF), 0.45));
    FillEllipse(cr, 650, 540, 400, 160, Hex(game.accent));
    for (int i = 0; i < 5; ++i) {
        AddTwinklePath(cr, dice.Between(60, 760), dice.Between(40, 200), dice.Between(9, 16));
        SetColour(cr, Hex(0xFFF6B0));
        cairo_fill(cr);
    }
    SoftDisc(cr, 600, 250, 150, Hex(0xFFFFFF, 0.55), 0.5);
    Emblem(cr, game.emblem, 600, 250, 230);
    CentredText(cr, game.title, "DejaVu Sans Bold", 58, 250, 120, Hex(0xC2457F), 12);
    CentredText(cr, "Sunny", "DejaVu Sans Bold", 34, 250, 56, Hex(0xF29D38), 9);
    return canvas.ToImage();
}

// The halo behind the corner button.
engine::Image MoreRing() {
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.Context();
    SoftDisc(cr, 80, 80, 78, Hex(0xFFF6C8, 0.9), 0.62);
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3 - M_PI / 2;
        // Twinkles of size 8 on a circle of 70 reach 78, just inside the 80 pixel half-width. The
        // six gather in one path and are filled together after the loop.
        AddTwinklePath(cr, 80 + 70 * std::cos(angle), 80 + 70 * std::sin(angle), 8);
    }
    SetColour(cr, Hex(0xFFD45C));
    cairo_fill(cr);
    return canvas.ToImage();
}

// The cells' download label: a green pill with a down arrow on its left.
engine::Image DownloadPill() {
    Canvas canvas(220, 56);
    cairo_t* cr = canvas.Context();
    // A corner radius of 26 is half the height of 52, which makes the ends full semicircles. The
    // rim of 4 is why the gradient below runs from y 6 to 50.
    RimmedRoundedPath(cr, 2, 2, 216, 52, 26, 4, Hex(0xFFFFFF));
    FillPathDown(cr, 6, 50, Hex(0x8EE3A8), Hex(0x3FBF74));
    cairo_move_to(cr, 30, 16);
    cairo_line_to(cr, 30, 36);
    cairo_move_to(cr, 21, 28);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 39, 28);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_stroke(cr);
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> MorePictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"start", "more_ring", MoreRing()});
    pictures.push_back({"start", "btn_download", DownloadPill()});
    return pictures;
}

// Yields the fallback logo first, then a logo and a background for each table row, 11 pictures for
// five games. A game's two pictures share a name and differ only in atlas, so adding a row to
// kGames is enough to add both.
std::vector<Picture> MoreGamePictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"logo", "space", SpaceLogo()});
    for (const OtherGame& game : kGames) {
        pictures.push_back({"logo", game.mainID, Logo(game)});
        pictures.push_back({"bg", game.mainID, GameBackground(game)});
    }
    return pictures;
}

} // namespace salonart
