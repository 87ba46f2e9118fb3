/*
 * Paints the pictures for the start page, the game-choice page and the intro as cairo shapes.
 * StartPictures runs the builders one after another; a builder opens a Canvas, draws from back to
 * front and returns an Image, which is stored with a group and a name. The fill and stroke helpers
 * share one contract: the caller lays down a path, the helper colours it and leaves no path
 * behind, so the next shape starts fresh. PaintIcon stands apart, drawing on a context its caller
 * owns.
 */
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace salonart {

namespace {

// The game's name in each language's own words and script.
struct SignText {
    // Becomes the end of the picture's name, so the German row is stored as logo_German.
    const char* language;
    // Goes to Pango, which expects UTF-8, so this source has to be saved and compiled in that
    // encoding.
    const char* name;
    // A Pango font description without a size; Sign sets the size itself while it searches for one
    // that fits.
    const char* font;
};

constexpr SignText kSigns[] = {
    {"English", "Sunny Salon", "DejaVu Sans Bold"},
    {"German", "Sonnensalon", "DejaVu Sans Bold"},
    {"French", "Salon Soleil", "DejaVu Sans Bold"},
    {"Dutch", "Zonnige Salon", "DejaVu Sans Bold"},
    {"Spanish", "Salón Soleado", "DejaVu Sans Bold"},
    {"Portuguese", "Salão Ensolarado", "DejaVu Sans Bold"},
    {"Italian", "Salone del Sole", "DejaVu Sans Bold"},
    {"ChineseSimplified", "阳光沙龙", "WenQuanYi Micro Hei Bold"},
    {"ChineseTraditional", "陽光沙龍", "WenQuanYi Micro Hei Bold"},
    {"Russian", "Солнечный салон", "DejaVu Sans Bold"},
    {"Japanese", "サニーサロン", "WenQuanYi Micro Hei Bold"},
    {"Korean", "햇살 살롱", "WenQuanYi Micro Hei Bold"},
};

// cairo_fill clears the path once it is painted. With a path left over, the next cairo_arc would
// be joined to it by a straight line and both would be painted together.
void FillWith(cairo_t* cr, const Colour& colour) {
    SetColour(cr, colour);
    cairo_fill(cr);
}

// cairo centres the line on the path, so a width of 6 reaches 3 units outside the shape and 3
// inside. The round caps matter for open arcs such as the sun's eyes and smile. The path is gone
// afterwards, so a second stroke needs it laid down again.
void StrokeWith(cairo_t* cr, const Colour& colour, double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The current path with a halo of `halo` around it, filled with `fill` over the halo.
void HaloFill(cairo_t* cr, const Colour& halo, double width, const Colour& fill) {
    // The halo is stroked first and the path kept, so the fill then hides the inner half of the
    // line. What shows is half the width: 8 gives a rim of 4.
    SetColour(cr, halo);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillWith(cr, fill);
}

// The current path filled, then outlined on top.
void FillOutlined(cairo_t* cr, const Colour& fill, const Colour& outline, double width) {
    // The outline goes on second and lies over the edge of the fill, so its whole width stays
    // visible, unlike the line in HaloFill.
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    StrokeWith(cr, outline, width);
}

// A vertical gradient from light to deep, filling the current path.
void FillDown(cairo_t* cr, double top, double bottom, std::uint32_t light, std::uint32_t deep) {
    FillPathDown(cr, top, bottom, Hex(light), Hex(deep));
}

// A round button: soft shadow, white rim, a radial fill from light to deep and a gloss on top.
void RoundBase(cairo_t* cr, double size, std::uint32_t light, std::uint32_t deep) {
    // The disc sits 3% above the middle to leave room for the shadow. For size 120 the centre is
    // at y 56.4 with radius 51.6, and the shadow is centred at 62.4 with radius 57.6, which ends
    // exactly at the lower edge, 120. Symbols drawn on the button have to use this raised centre,
    // not half the size.
    const double cx = size / 2, cy = size / 2 - size * 0.03, radius = size * 0.43;
    SoftDisc(cr, cx, cy + size * 0.05, radius + size * 0.05, Hex(0x5A3D6E, 0.28), 0.82);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    const double inner = radius - size * 0.045;
    const Colour a = Hex(light), b = Hex(deep);
    // The small inner circle lies up and to the left of the big one, which puts the lightest spot
    // there and makes the disc look domed.
    cairo_pattern_t* fill =
        cairo_pattern_create_radial(cx - inner * 0.3, cy - inner * 0.35, inner * 0.1, cx, cy, inner);
    cairo_pattern_add_color_stop_rgb(fill, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, b.r, b.g, b.b);
    cairo_set_source(cr, fill);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this drops just the one returned
    // by the create call.
    cairo_pattern_destroy(fill);
    // A unit circle under an uneven scale gives the gloss its ellipse. Points are transformed as
    // they are added and the path is not part of the saved state, so the shape survives the
    // restore and is filled in plain units.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - inner * 0.5);
    cairo_scale(cr, inner * 0.62, inner * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

// A smiling sun with rosy cheeks; rays optional (the intro turns its rays separately).
void SunFace(cairo_t* cr, double cx, double cy, double radius, bool rays) {
    // Rays come before the disc so that it covers their inner ends. Their bases sit at 1.05 of the
    // radius and their halo reaches in to 1.0, while the disc's outline reaches out to 1.04, so no
    // gap shows between them.
    if (rays) {
        for (int i = 0; i < 12; ++i) {
            const double angle = i * M_PI / 6;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, angle);
            cairo_move_to(cr, radius * 1.05, -radius * 0.2);
            cairo_line_to(cr, radius * 1.5, 0);
            cairo_line_to(cr, radius * 1.05, radius * 0.2);
            cairo_close_path(cr);
            // Restoring here undoes the turn before the next ray, so the angles do not add up; the
            // ray's path keeps the place it was given.
            cairo_restore(cr);
            HaloFill(cr, Hex(0xF08A3C), radius * 0.1, Hex(i % 2 == 0 ? 0xFFC43D : 0xFFA94D));
        }
    }
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35, radius * 0.1, cx, cy,
                                                        radius);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(fill, 1, 1.0, 0.76, 0.22);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    StrokeWith(cr, Hex(0xF08A3C), radius * 0.08);
    // Eyes closed in a smile, cheeks, a wide smile.
    for (int side : {-1, 1}) {
        // With y pointing down, angles between pi and two pi run over the top of a circle, so the
        // eyes are upward arches. The mouth further down uses 0.15 to 0.85 pi, the lower side, and
        // so curves as a smile.
        cairo_arc(cr, cx + side * radius * 0.36, cy - radius * 0.08, radius * 0.14, M_PI * 1.1, M_PI * 1.9);
        StrokeWith(cr, Hex(0x8A4A2A), radius * 0.08);
        FillEllipse(cr, cx + side * radius * 0.58, cy + radius * 0.2, radius * 0.16, radius * 0.1, Hex(0xFF8FA8, 0.75));
    }
    cairo_arc(cr, cx, cy + radius * 0.1, radius * 0.34, M_PI * 0.15, M_PI * 0.85);
    StrokeWith(cr, Hex(0x8A4A2A), radius * 0.08);
}

// The sign: the name with a deep outline, a white rim and a warm gradient. Its sun and twinkles are
// pictures of their own beside it on the page, so twelve signs stay small.
engine::Image Sign(const SignText& sign) {
    constexpr int kWidth = 640, kHeight = 250;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();

    // A font map of its own, released below, so nothing of the text outlives the drawing.
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    // The context is matched to the canvas's transformation and font options before the layout
    // exists, so measuring and drawing agree.
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, sign.name, -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    const int maxWidth = 600, maxHeight = 210;
    pango_layout_set_width(layout, maxWidth * PANGO_SCALE);
    // The biggest size at which the name fits, broken at a space if it must be.
    int size = 118;
    int height = 0;
    for (; size > 30; size -= 2) {
        PangoFontDescription* font = pango_font_description_from_string(sign.font);
        // An absolute size counts in device units rather than points, so the result does not
        // depend on a resolution setting. The layout keeps its own copy of the description, which
        // is why it can be freed at once.
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        height = logical.height;
        // Scripts such as Chinese and Japanese may break between any two characters, so a name
        // without a space could pass as two lines at a large size. Counting that as a misfit makes
        // the size go on shrinking until the name stands on one line.
        const bool wordBroken = pango_layout_get_line_count(layout) > 1 && std::string(sign.name).find(' ') ==
                                                                                 std::string::npos;
        // Width is checked on the ink, the marks really painted, and height on the logical box,
        // which also centres the text below. Sizes are tried from 118 downwards in steps of 2, and
        // the first that passes is the biggest.
        if (ink.x >= 0 && ink.x + ink.width <= maxWidth && height <= maxHeight && !wordBroken) break;
    }
    const double left = (kWidth - maxWidth) / 2.0, top = (kHeight - height) / 2.0 - 4;

    cairo_save(cr);
    cairo_translate(cr, left, top + 8);
    pango_cairo_layout_path(cr, layout);
    // The shadow is the lettering stroked once, 8 units lower and a little wider than the outline,
    // so it peeks out below. It has to come first, as everything after it paints over it.
    StrokeWith(cr, Hex(0x5A3D6E, 0.25), size * 0.34);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, left, top);
    pango_cairo_layout_path(cr, layout);
    // Wide strokes go under narrow ones. At size 100 the pink line reaches 15 units out from the
    // letters and the white one 8, which leaves 7 units of pink around the white rim. The layout
    // path is laid down anew each time because a stroke uses it up.
    StrokeWith(cr, Hex(0xC2417A), size * 0.3);
    pango_cairo_layout_path(cr, layout);
    StrokeWith(cr, Hex(0xFFFFFF), size * 0.16);
    pango_cairo_layout_path(cr, layout);
    // The last path outlives the restore, and the gradient is then given in canvas units, the ones
    // in which top was worked out.
    cairo_restore(cr);
    FillDown(cr, top + height * 0.1, top + height * 0.9, 0xFFD54A, 0xFF6F9E);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);

    return canvas.ToImage();
}

// A smiling sun alone in a square picture `side` pixels wide (the sign's has rays; the intro's turn behind it).
engine::Image SunPicture(int side, double radius, bool rays) {
    Canvas canvas(side, side);
    // Rays reach 1.5 times the radius, so the side must leave room for them: radius 52 gives tips
    // at 78, plus their halo, within the 90 available in a picture 180 wide. Without rays, radius
    // 150 and its outline end at 156 of 165.
    SunFace(canvas.Context(), side / 2.0, side / 2.0, radius, rays);
    return canvas.ToImage();
}

} // namespace

// The game's icon: the sun with its rays on a rounded tile of the start page's sky, for a square `side`
// units wide. Drawn as paths only, so the same drawing serves the PNG sizes and the SVG.
void PaintIcon(cairo_t* cr, double side) {
    // All measures are fractions of the side, with the origin at the tile square's upper left
    // corner. For a side of 100 the margin is 4 and the white rim, 3.5 wide and centred on the
    // tile's edge, sticks out by 1.75, so it is not cut off.
    const double margin = side * 0.04, tile = side - 2 * margin;
    RoundedRectPath(cr, margin, margin, tile, tile, tile * 0.22);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, margin, 0, margin + tile);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0xA8 / 255.0, 0xDC / 255.0, 0xFF / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0xFF / 255.0, 0xD3 / 255.0, 0xE4 / 255.0);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    StrokeWith(cr, Hex(0xFFFFFF), side * 0.035);
    SunFace(cr, side / 2.0, side / 2.0, side * 0.25, true);
}

namespace {

engine::Image PlayButton() {
    Canvas canvas(230, 230);
    cairo_t* cr = canvas.Context();
    RoundBase(cr, 230, 0xB4F59A, 0x4CC46A);
    // The triangle is placed by its centre of mass, not its bounding box: (92 + 162 + 92) / 3 is
    // about 115, the middle of the 230 wide button. Its halo has the colour of the fill, so the
    // wide round-joined stroke simply rounds the corners and grows it by 11.
    cairo_move_to(cr, 92, 66);
    cairo_line_to(cr, 162, 108);
    cairo_line_to(cr, 92, 150);
    cairo_close_path(cr);
    HaloFill(cr, Hex(0xFFFFFF), 22, Hex(0xFFFFFF));
    return canvas.ToImage();
}

engine::Image SettingsButton() {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.Context();
    RoundBase(cr, 120, 0xD9C8FF, 0x9C7FE8);
    const double cx = 60, cy = 56;
    // Eight teeth, 45 degrees apart, reach from 15 to 31 units from the centre. The disc of radius
    // 22 drawn next covers their inner ends and joins them into one gear, and the small purple
    // disc stands in for the hole.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 4);
        RoundedRectPath(cr, -7, -31, 14, 16, 4);
        cairo_restore(cr);
        FillWith(cr, Hex(0xFFFFFF));
    }
    cairo_arc(cr, cx, cy, 22, 0, 2 * M_PI);
    FillWith(cr, Hex(0xFFFFFF));
    cairo_arc(cr, cx, cy, 9, 0, 2 * M_PI);
    FillWith(cr, Hex(0xA98BEE));
    return canvas.ToImage();
}

// The game's one back button, at the size this page shows it.
engine::Image BackButton() {
    Canvas canvas(120, 120);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, 60, 60);
    // Shrinks a drawing laid out for 132 units to the 120 of this canvas, about 0.91, around the
    // origin just moved to the middle.
    cairo_scale(cr, 120 / 132.0, 120 / 132.0);
    BackBadge(cr);
    return canvas.ToImage();
}

// A golden pill with a star on the left; the words go on top of the right part.
engine::Image RateButton() {
    constexpr int kWidth = 360, kHeight = 108;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    // Half the white pill's height of 96, so its ends are full half circles. The golden pill is
    // inset by 6 all round and its radius is smaller by the same 6, which keeps the rim evenly
    // wide around the ends.
    const double radius = (kHeight - 12) / 2.0;
    SoftRoundedShadow(cr, 6, 10, kWidth - 12, kHeight - 14, radius, 5, 0.28);
    SetColour(cr, Hex(0xFFFFFF));
    RoundedRectPath(cr, 4, 2, kWidth - 8, kHeight - 12, radius);
    cairo_fill(cr);
    RoundedRectPath(cr, 10, 8, kWidth - 20, kHeight - 24, radius - 6);
    FillDown(cr, 8, kHeight - 16, 0xFFC96B, 0xFF8A5C);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    RoundedRectPath(cr, 110, 16, kWidth - 150, 10, 5);
    cairo_fill(cr);
    StarPath(cr, 58, 50, 32, 14);
    HaloFill(cr, Hex(0xFFFFFF), 8, Hex(0xFFE066));
    return canvas.ToImage();
}

// The tile behind a game-choice picture: a white-rimmed rounded card, a
// coloured picture area and a light band at the foot for the name.
void TileBase(cairo_t* cr, std::uint32_t light, std::uint32_t deep) {
    // Made for a canvas of 280 by 320, the size the tile builders here use. The name band takes y
    // 224 to 288, so a tile's picture should stay above 224 to leave the words clear.
    const double x = 10, y = 8, w = 260, h = 300, radius = 42;
    SoftRoundedShadow(cr, x + 2, y + 8, w - 4, h - 4, radius, 8, 0.3);
    SetColour(cr, Hex(0xFFFFFF));
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_fill(cr);
    RoundedRectPath(cr, x + 8, y + 8, w - 16, h - 16, radius - 8);
    FillDown(cr, y, y + h, light, deep);
    // The band for the name.
    SetColour(cr, Hex(0xFFFBFD, 0.92));
    RoundedRectPath(cr, x + 16, y + h - 84, w - 32, 64, 32);
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.45));
    RoundedRectPath(cr, x + 30, y + 16, w - 60, 14, 7);
    cairo_fill(cr);
}

void Bubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF, 0.7));
    cairo_fill_preserve(cr);
    StrokeWith(cr, Hex(0x7FC8E8), 3);
    FillEllipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.18, Hex(0xFFFFFF));
}

engine::Image SpaTile() {
    Canvas canvas(280, 320);
    cairo_t* cr = canvas.Context();
    TileBase(cr, 0xD3F4FA, 0x9FDDF0);
    // Feet of the tub, the tub, foam piled over its rim.
    for (double fx : {82.0, 198.0}) {
        cairo_arc(cr, fx, 196, 11, 0, 2 * M_PI);
        FillWith(cr, Hex(0xF2B84B));
    }
    // The tub covers the tops of the feet, and the pink rim bar drawn next hides its straight
    // upper edge.
    cairo_move_to(cr, 48, 132);
    cairo_line_to(cr, 232, 132);
    cairo_curve_to(cr, 232, 178, 206, 198, 170, 198);
    cairo_line_to(cr, 110, 198);
    cairo_curve_to(cr, 74, 198, 48, 178, 48, 132);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xFFFFFF), Hex(0xE07AA6), 6);
    RoundedRectPath(cr, 40, 122, 200, 16, 8);
    FillWith(cr, Hex(0xFF9EC4));
    const struct {
        double x, y, r;
    } foam[] = {{70, 116, 22}, {100, 104, 26}, {134, 110, 24}, {166, 100, 27}, {200, 114, 22}, {118, 88, 16}};
    for (const auto& f : foam) {
        cairo_arc(cr, f.x, f.y, f.r, 0, 2 * M_PI);
        FillWith(cr, Hex(0xFFFFFF));
    }
    // A second pass, because outlining each puff right after filling it would let the next puff
    // cover part of the line. The arcs run over the upper left side alone, which hints at foam
    // without ringing every circle.
    for (const auto& f : foam) {
        cairo_arc(cr, f.x, f.y, f.r, M_PI * 1.05, M_PI * 1.6);
        StrokeWith(cr, Hex(0xB9E6F5), 3);
    }
    // A duck on the foam, bubbles floating up.
    FillEllipse(cr, 190, 84, 18, 13, Hex(0xFFD23F));
    cairo_arc(cr, 202, 70, 10, 0, 2 * M_PI);
    FillWith(cr, Hex(0xFFD23F));
    cairo_move_to(cr, 210, 68);
    cairo_line_to(cr, 222, 72);
    cairo_line_to(cr, 210, 76);
    FillWith(cr, Hex(0xFF8A3D));
    cairo_arc(cr, 204, 67, 2.4, 0, 2 * M_PI);
    FillWith(cr, Hex(0x4A2F5A));
    Bubble(cr, 60, 60, 14);
    Bubble(cr, 92, 38, 10);
    Bubble(cr, 226, 40, 12);
    Bubble(cr, 150, 54, 8);
    return canvas.ToImage();
}

engine::Image HairTile() {
    Canvas canvas(280, 320);
    cairo_t* cr = canvas.Context();
    TileBase(cr, 0xFFE6D6, 0xFFBFA8);
    // A comb behind, tilted: a round-ended spine with a row of teeth.
    cairo_save(cr);
    cairo_translate(cr, 178, 118);
    cairo_rotate(cr, -1.05);
    // Teeth are 7 wide every 11 units, leaving gaps of 4, and run from -60 to 57, inside the
    // spine's -66 to 66. The spine is drawn afterwards over their upper ends.
    for (int i = 0; i < 11; ++i) {
        RoundedRectPath(cr, -60 + i * 11, -4, 7, 46, 3.5);
        FillWith(cr, Hex(0x6CC4F0));
    }
    RoundedRectPath(cr, -66, -20, 132, 26, 13);
    FillWith(cr, Hex(0x8FD8FF));
    RoundedRectPath(cr, -54, -15, 90, 6, 3);
    FillWith(cr, Hex(0xFFFFFF, 0.6));
    cairo_restore(cr);
    // Scissors: two blades crossing at a pin, two round handles.
    cairo_save(cr);
    cairo_translate(cr, 112, 132);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Blade and handle share one rotated frame on opposite sides of the pin, so a blade
        // leaning to one side has its handle on the other, as in real scissors. The turn is about
        // 22 degrees either way.
        cairo_rotate(cr, side * 0.38);
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -8, -40, -4, -80, 0, -96);
        cairo_curve_to(cr, 6, -80, 10, -40, 8, 0);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0xE9EEF6), Hex(0x7A87A8), 3.5);
        cairo_arc(cr, 0, 40, 22, 0, 2 * M_PI);
        // The inner circle runs the opposite way, so under cairo's default winding rule the two
        // cancel inside it. The hole is a real one and shows whatever lies behind.
        cairo_arc_negative(cr, 0, 40, 12, 2 * M_PI, 0);
        FillWith(cr, Hex(0xFF6F9E));
        cairo_move_to(cr, -4, 2);
        cairo_line_to(cr, -2, 20);
        cairo_line_to(cr, 4, 20);
        cairo_line_to(cr, 6, 2);
        FillWith(cr, Hex(0xFF6F9E));
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    FillWith(cr, Hex(0xFFD23F));
    cairo_restore(cr);
    AddTwinklePath(cr, 60, 56, 14);
    FillWith(cr, Hex(0xFFFFFF));
    AddTwinklePath(cr, 228, 196, 10);
    FillWith(cr, Hex(0xFFFFFF));
    return canvas.ToImage();
}

engine::Image MakeupTile() {
    Canvas canvas(280, 320);
    cairo_t* cr = canvas.Context();
    TileBase(cr, 0xFFDDEE, 0xF5B3D8);
    // An open palette with round pans.
    RoundedRectPath(cr, 40, 104, 132, 96, 22);
    FillOutlined(cr, Hex(0xFFFFFF), Hex(0xD989C0), 5);
    const std::uint32_t pans[] = {0xFF8FB8, 0xB9A4FF, 0x8FD8FF, 0xFFD36B, 0x9BEFA9, 0xFFA98F};
    for (int i = 0; i < 6; ++i) {
        // Three pans to a row: i = 4 gives column 1 and row 1, so its centre is 106, 172. The
        // division must stay in integers, and the loop's 6 has to match the number of colours.
        const double px = 70 + (i % 3) * 36, py = 134 + (i / 3) * 38;
        cairo_arc(cr, px, py, 14, 0, 2 * M_PI);
        FillWith(cr, Hex(pans[i]));
        FillEllipse(cr, px - 4, py - 5, 4, 3, Hex(0xFFFFFF, 0.7));
    }
    // A lipstick standing beside it.
    cairo_save(cr);
    // Shifted sideways only, so the y values are still canvas heights. Case, gold collar and
    // colour stick overlap by a few units and are painted in that order, which hides the seams.
    cairo_translate(cr, 204, 0);
    RoundedRectPath(cr, -22, 140, 44, 62, 8);
    FillWith(cr, Hex(0xB27FE0));
    RoundedRectPath(cr, -16, 118, 32, 26, 4);
    FillWith(cr, Hex(0xFFD36B));
    cairo_move_to(cr, -12, 120);
    cairo_line_to(cr, -12, 82);
    cairo_curve_to(cr, -12, 70, 12, 56, 12, 62);
    cairo_line_to(cr, 12, 120);
    cairo_close_path(cr);
    FillWith(cr, Hex(0xF0407A));
    RoundedRectPath(cr, -6, 80, 5, 30, 2.5);
    FillWith(cr, Hex(0xFFFFFF, 0.5));
    cairo_restore(cr);
    AddTwinklePath(cr, 62, 62, 14);
    FillWith(cr, Hex(0xFFFFFF));
    cairo_arc(cr, 150, 60, 6, 0, 2 * M_PI);
    FillWith(cr, Hex(0xFFFFFF, 0.8));
    return canvas.ToImage();
}

engine::Image DressTile() {
    Canvas canvas(280, 320);
    cairo_t* cr = canvas.Context();
    TileBase(cr, 0xE9DDFF, 0xC8B4F5);
    const double cx = 140;
    // Straps, bodice and a wide twirling skirt with scallops.
    cairo_move_to(cr, cx - 26, 48);
    cairo_line_to(cr, cx - 20, 80);
    cairo_move_to(cr, cx + 26, 48);
    cairo_line_to(cr, cx + 20, 80);
    StrokeWith(cr, Hex(0xFF6F9E), 7);
    cairo_move_to(cr, cx - 30, 78);
    cairo_curve_to(cr, cx - 10, 90, cx + 10, 90, cx + 30, 78);
    cairo_line_to(cr, cx + 24, 124);
    cairo_line_to(cr, cx - 24, 124);
    cairo_close_path(cr);
    FillWith(cr, Hex(0xFF6F9E));
    cairo_move_to(cr, cx - 24, 122);
    cairo_curve_to(cr, cx - 50, 150, cx - 80, 180, cx - 90, 200);
    for (int i = 0; i < 6; ++i) {
        // Six scallops of 30 units span the hem from cx - 90 to cx + 90; the last starts at cx +
        // 60 and ends where the right side of the skirt begins, keeping the outline in one piece.
        const double x0 = cx - 90 + i * 30;
        cairo_curve_to(cr, x0 + 5, 212, x0 + 25, 212, x0 + 30, 200);
    }
    cairo_curve_to(cr, cx + 80, 180, cx + 50, 150, cx + 24, 122);
    cairo_close_path(cr);
    // The fill uses up the path, so a copy is kept to outline exactly the same skirt. Appending
    // puts its points back into the context, after which the copy, owned here, must be destroyed.
    cairo_path_t* skirt = cairo_copy_path(cr);
    FillDown(cr, 120, 210, 0xFF9EC4, 0xF0508A);
    cairo_append_path(cr, skirt);
    cairo_path_destroy(skirt);
    StrokeWith(cr, Hex(0xFFFFFF, 0.8), 3);
    // A bow at the waist, polka dots on the skirt.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, 124);
        cairo_line_to(cr, cx + side * 22, 112);
        cairo_line_to(cr, cx + side * 22, 136);
        cairo_close_path(cr);
        FillWith(cr, Hex(0xFFD36B));
    }
    cairo_arc(cr, cx, 124, 6, 0, 2 * M_PI);
    FillWith(cr, Hex(0xFFE9A0));
    const double dots[][2] = {{cx - 40, 170}, {cx, 160}, {cx + 40, 172}, {cx - 60, 192}, {cx + 62, 192}, {cx, 190}};
    for (const auto& d : dots) {
        cairo_arc(cr, d[0], d[1], 5, 0, 2 * M_PI);
        FillWith(cr, Hex(0xFFFFFF, 0.85));
    }
    AddTwinklePath(cr, 58, 70, 14);
    FillWith(cr, Hex(0xFFFFFF));
    AddTwinklePath(cr, 224, 90, 10);
    FillWith(cr, Hex(0xFFFFFF));
    return canvas.ToImage();
}

// Soft rays that turn behind the intro's sun; drawn small, shown large.
engine::Image IntroRays() {
    Canvas canvas(280, 280);
    cairo_t* cr = canvas.Context();
    const double c = 140;
    for (int i = 0; i < 16; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * M_PI / 8);
        cairo_move_to(cr, 60, -13);
        cairo_line_to(cr, 136, -4);
        // The rounded tip bulges to about 139 units from the centre, just inside the canvas's 140,
        // so a ray is not clipped at whatever angle it is drawn.
        cairo_curve_to(cr, 140, 0, 140, 0, 136, 4);
        cairo_line_to(cr, 60, 13);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillWith(cr, Hex(i % 2 == 0 ? 0xFFD54A : 0xFFB36B, 0.85));
    }
    // Laid over the finished rays, the glow softens their inner ends, which start 60 units out.
    SoftDisc(cr, c, c, 100, Hex(0xFFF3B0, 0.7), 0.5);
    return canvas.ToImage();
}

} // namespace

// The result starts with one logo for each row of kSigns, in table order, followed by eleven
// single pictures. A new language therefore needs just a new row, while a new picture needs its
// own line here. The list owns the images.
std::vector<Picture> StartPictures() {
    std::vector<Picture> pictures;
    for (const SignText& sign : kSigns) pictures.push_back({"start", std::string("logo_") + sign.language, Sign(sign)});
    pictures.push_back({"start", "sign_sun", SunPicture(180, 52, true)});
    pictures.push_back({"start", "btn_play", PlayButton()});
    pictures.push_back({"start", "btn_settings", SettingsButton()});
    pictures.push_back({"start", "btn_rate", RateButton()});
    pictures.push_back({"choosegame", "btn_back", BackButton()});
    pictures.push_back({"choosegame", "tile_spa", SpaTile()});
    pictures.push_back({"choosegame", "tile_cutgame", HairTile()});
    pictures.push_back({"choosegame", "tile_makeup", MakeupTile()});
    pictures.push_back({"choosegame", "tile_dressup", DressTile()});
    pictures.push_back({"common", "intro_sun", SunPicture(330, 150, false)});
    pictures.push_back({"common", "intro_rays", IntroRays()});
    return pictures;
}

} // namespace salonart
