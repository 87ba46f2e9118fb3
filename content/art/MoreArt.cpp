/*
 * Paints, with cairo and Pango, the pictures that present a small table of other games: a logo and
 * a wide background for each, plus a general logo, a halo and a download label. Each painter makes
 * its own canvas, draws from back to front and returns the finished image, so no drawing state
 * passes from one picture to the next. The two functions at the end collect the results for
 * callers, and one of them walks the table, handing each row to both the logo and the background
 * painter.
 */
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace salonart {

namespace {

// The maker's other games of the built-in catalogue (content/resources/MoreImage/more_googleplay.txt).
struct OtherGame {
    // Names both of the game's pictures, and its length goes into the seed for the background's
    // scatter.
    const char* mainID;
    const char* title;
    const char* glyph;
    // 0xRRGGBB. The background fades from top to bottom, while the logo fades from a lightened top
    // to accent and leaves bottom unused.
    std::uint32_t top;
    std::uint32_t bottom;
    std::uint32_t accent;
};

constexpr OtherGame kGames[] = {
    {"petbubbles", "Pet Bubbles", "🐶", 0xCDEFFF, 0xE4DBFF, 0x8FD3F4},
    {"cupcakeparty", "Cupcake Party", "🧁", 0xFFE1EC, 0xFFF1CF, 0xFF9EC0},
    {"fairygarden", "Fairy Garden", "🧚", 0xD8F6E2, 0xF6E6FF, 0x9EDDB5},
    {"icecreamvan", "Ice Cream Van", "🍦", 0xFFF2C6, 0xD9F1FF, 0xFFC98F},
    {"balletstars", "Ballet Stars", "🩰", 0xEADFFF, 0xFFDDE9, 0xC3A8F5},
};

// Text laid out y down at (cx, cy), its ink centred there; outlined when outline > 0.
void CentredText(cairo_t* cr, const char* text, const char* fontName, double size, double cx, double cy,
                 const Colour& colour, double outline = 0) {
    // A font map of its own, freed here, so that nothing holds cairo's caches at exit.
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    // Brings the context in line with cr's transformation and font options, so the layout is
    // measured as it will be drawn.
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(fontName);
    // An absolute size is in device units, so the text does not scale with the font map's
    // resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so this one can go at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The ink box is measured from the layout's origin, so its offset is taken off too: with cx
    // 250, ink.x 4 and ink.width 100 the origin is 196 and the ink runs from 200 to 300.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    if (outline > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        SetColour(cr, Hex(0xFFFFFF));
        // The stroke straddles the letter edges and the fill then covers its inner half, so an
        // outline of 12 shows about 6 pixels. Preserving the path leaves it there for that fill.
        cairo_stroke_preserve(cr);
        SetColour(cr, colour);
        cairo_fill(cr);
    } else {
        SetColour(cr, colour);
        // Emoji need this branch: showing the layout keeps a colour font's own colours, which a
        // filled path would lose.
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);
}

// A round badge with a soft gradient face, the game's look in the corner button and the cells.
void Badge(cairo_t* cr, double size, const Colour& top, const Colour& bottom) {
    // For size 256 this gives centre 128 and radius 116, so the gradient below runs from y 12 to
    // 244.
    const double c = size / 2, radius = size / 2 - 12;
    BadgePath(cr, c, c - 3, radius, 9, 6, Hex(0x5A3D6E, 0.3));
    FillPathDown(cr, c - radius, c + radius, top, bottom);
    // A gloss over the upper half.
    cairo_save(cr);
    cairo_translate(cr, c, c - radius * 0.45);
    cairo_scale(cr, radius * 0.62, radius * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its stretched shape after the restore, so the unit circle is filled as a wide
    // ellipse.
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

engine::Image Logo(const OtherGame& game) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.Context();
    Badge(cr, 256, Mix(Hex(game.top), Hex(0xFFFFFF), 0.2), Hex(game.accent));
    CentredText(cr, game.glyph, "Noto Color Emoji", 118, 128, 134, Hex(0x000000));
    return canvas.ToImage();
}

// The corner button before any logo has come: four little game tiles.
engine::Image SpaceLogo() {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.Context();
    Badge(cr, 256, Hex(0xFFF3C4), Hex(0xFFB8D2));
    const std::uint32_t tiles[] = {0x8FD3F4, 0xFF9EC0, 0x9EDDB5, 0xC3A8F5};
    for (int i = 0; i < 4; ++i) {
        // Column from i % 2, row from i / 2. A step of 54 leaves 8 pixels between tiles 46 wide; i
        // = 3 lands at (132, 134).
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
    // Stays in force for the rest of the drawing, so whatever is painted later is cut to the
    // rounded corners.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 816, 460);
    FillPathDown(cr, 0, 460, Hex(game.top), Hex(game.bottom));
    // The seed comes from the row alone. Three of the IDs have 11 letters, so it is the accent
    // that tells their seeds apart.
    Dice dice(static_cast<std::uint32_t>(std::string(game.mainID).size() * 977 + game.accent));
    for (int i = 0; i < 12; ++i) {
        SoftDisc(cr, dice.Between(20, 796), dice.Between(20, 300), dice.Between(14, 46),
                 Hex(0xFFFFFF, dice.Between(0.35, 0.65)), 0.7);
    }
    FillEllipse(cr, 200, 520, 420, 150, Mix(Hex(game.accent), Hex(0xFFFFFF), 0.45));
    FillEllipse(cr, 650, 540, 400, 160, Hex(game.accent));
    for (int i = 0; i < 5; ++i) {
        AddTwinklePath(cr, dice.Between(60, 760), dice.Between(40, 200), dice.Between(9, 16));
        SetColour(cr, Hex(0xFFF6B0));
        cairo_fill(cr);
    }
    // Shares its centre with the glyph and must be drawn before it to lie behind.
    SoftDisc(cr, 600, 250, 150, Hex(0xFFFFFF, 0.55), 0.5);
    CentredText(cr, game.glyph, "Noto Color Emoji", 190, 600, 250, Hex(0x000000));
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
        // Steps of 60 degrees starting at the top, as y runs down: i = 0 gives the point (80, 10).
        const double angle = i * M_PI / 3 - M_PI / 2;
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
    RimmedRoundedPath(cr, 2, 2, 216, 52, 26, 4, Hex(0xFFFFFF));
    // The gradient spans the pill inside its rim: 2 + 4 = 6 down to 54 - 4 = 50.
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
    // Shaft and head are two subpaths of one stroke, with the round caps and joins applying to
    // both.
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

// The general logo comes first, then a logo and a background per table row, 11 pictures for five
// games. Both pictures of a game carry the same name, so only the first field tells them apart.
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
