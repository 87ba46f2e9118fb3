// salon-art OUTDIR: draws the generated pictures into OUTDIR/<atlas>/<sprite>.png (with <sprite>.sprite.json
// where a sprite is not centred or not 100 pixels a unit).
#include "content/art/ArtSets.h"
#include "content/art/ModelArt.h"
#include "content/art/Painting.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "tools/salon-pack/ChangedFiles.h"

#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace salonart {

namespace {

// Draws the game's pictures in memory with cairo and writes each as a PNG whose folder is its
// atlas and whose file name is its sprite. main picks a mode from the argument count and the first
// flag. In the plain mode, the results of AllPictures and ModelPictures pass one by one through
// WritePicture, which records every path in a shared `drawn` set. RemoveStale then deletes
// whatever that set lacks, so it must run after both loops. Random details are seeded from fixed
// names, which lets a picture come out alike from run to run.
struct ScenePalette {
    // Serves three purposes: the atlas folder, the end of the picture's name after "bg_", and the
    // seed of the dice. Renaming an entry therefore also moves its glows and bubbles.
    const char* atlas;
    std::uint32_t top;
    std::uint32_t bottom;
    // The near hill takes this colour as it is; the far one takes it mixed 45% toward white.
    std::uint32_t hill;
    std::uint32_t accent;
};

// Bright, warm pastels, one mood per scene.
constexpr ScenePalette Palettes[] = {
    {"common", 0xFBE3F4, 0xE6DBFF, 0xF4D2F0, 0xFFFFFF},     {"start", 0xCDEBFF, 0xFFE3D3, 0xFFD4C4, 0xFFF6C8},
    {"choosegame", 0xD6F7EA, 0xFFF4C9, 0xC4EEDC, 0xFFFFFF},
};

// The 32-bit FNV-1a hash: each byte is XORed in, then multiplied by the FNV prime, with unsigned
// wrap-around intended. The cast to unsigned char stops bytes above 127 from being sign-extended
// where char is signed, which would change the seed between platforms. "a" gives 0xE40C292C.
std::uint32_t SeedOf(const char* name) {
    std::uint32_t hash = 2166136261u;
    for (const char* c = name; *c != 0; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return hash;
}

// Paints back to front in play-area coordinates: sky, glows, bubbles, hills. It expects the caller
// to have set up the transform, and relies on the context's clip to bound cairo_paint.
void PaintBackground(cairo_t* cr, const ScenePalette& palette) {
    const Colour top = Hex(palette.top);
    const Colour bottom = Hex(palette.bottom);
    // The gradient runs only over the play area, 0 to 720. Cairo extends a gradient's end colours
    // by default, so the stage above 0 and below 720 gets plain `top` and plain `bottom`.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 720);
    // A lighter middle keeps two pastels from meeting in a grey band.
    const Colour middle = Mix(Mix(top, bottom, 0.5), Hex(0xFFFFFF), 0.4);
    // The middle stop is half of each pastel, then 40% of the way to white. For "common" the red
    // channel goes from 251 and 230 to 240.5, then to about 246.
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // One generator feeds both loops, so each draw depends on all those before it. Adding,
    // removing or reordering a Between call shifts everything painted after it.
    Dice dice(SeedOf(palette.atlas));
    // Big soft glows high up, small bubbles scattered over the rest.
    for (int i = 0; i < 5; ++i) {
        // Each glow has a column of its own with 60 pixels of play either way: the first is
        // centred in 60 to 180, the last in 1100 to 1220. This keeps them spread out whatever the
        // seed.
        const double x = 120 + i * 260 + dice.Between(-60, 60);
        const double y = dice.Between(60, 300);
        SoftDisc(cr, x, y, dice.Between(110, 190), Hex(palette.accent, dice.Between(0.25, 0.4)), 0.35);
    }
    for (int i = 0; i < 14; ++i) {
        const double x = dice.Between(30, 1250);
        // Bubble centres stop at 520 and radii at 34, so the lowest edge is 554, above the far
        // hill's top at 760 - 190 = 570.
        const double y = dice.Between(40, 520);
        const double r = dice.Between(10, 34);
        SoftDisc(cr, x, y, r, Hex(0xFFFFFF, dice.Between(0.35, 0.6)), 0.7);
    }

    // Two rolling hills along the bottom, the far one lighter.
    const Colour hill = Hex(palette.hill);
    // Both centres lie below the play area, so only the upper curves show there. Together the
    // ellipses run from x = -320 to 1620 and stay below y = 840 at the stage's sides, so no sky
    // shows under them. The near hill must come second to overlap the far one.
    FillEllipse(cr, 360, 760, 680, 190, Mix(hill, Hex(0xFFFFFF), 0.45));
    FillEllipse(cr, 980, 790, 640, 180, hill);
}

// The start page's and the game choice's backdrops are shown alone, as big as they are shown. The
// common one (behind the pages and the loading screen) is in the atlas kept the whole run, so it
// is drawn at 3/8 of its size: it is mostly under a page's card.
Picture Background(const ScenePalette& palette) {
    const auto paint = [&palette](cairo_t* cr) { PaintBackground(cr, palette); };
    const std::string name = std::string("bg_") + palette.atlas;
    // Only the common backdrop stays in its palette's atlas. The others go through Backdrop, which
    // gives each an atlas named after the picture, so "start" ends up under bg_start.
    if (name == "bg_common") return PaintBackdrop(palette.atlas, name, paint, 0.375);
    return Backdrop(name, paint);
}

// Layers a shadow, a white disc, a pink face and a gloss, with no icon. The centre sits at y = 94
// rather than 100 to leave room for the shadow, whose lower edge is at 104 + 94 = 198 of 200.
engine::Image RoundButton() {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.Context();
    const double cx = 100, cy = 94, radius = 84;
    SoftDisc(cr, cx, cy + 10, radius + 10, Hex(0x5A3D6E, 0.28), 0.82);

    SetColour(cr, Hex(0xFFFFFF));
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);

    // Leaves a white ring 9 pixels wide around a face of radius 75.
    const double inner = radius - 9;
    // The gradient's small circle is moved up and left to place the highlight there. It must stay
    // inside the large circle for the gradient to cover the whole face: it is about 39 pixels off
    // centre plus its radius 10, well under 75.
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx - 25, cy - 30, 10, cx, cy, inner);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.72, 0.78);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.98, 0.50, 0.62);
    cairo_set_source(cr, fill);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // A soft gloss over the upper half.
    const double glossY = cy - inner * 0.5, glossHeight = inner * 0.36;
    // Scaling a unit circle makes the ellipse. Cairo fixes path points as they are added and
    // restore does not touch the path, so the ellipse survives, while the gradient below can be
    // given in ordinary pixels, 29.5 to 83.5.
    cairo_save(cr);
    cairo_translate(cr, cx, glossY);
    cairo_scale(cr, inner * 0.66, glossHeight);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, glossY - glossHeight, 0, glossY + glossHeight);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    return canvas.ToImage();
}

engine::Image ChooseTile(std::uint32_t light, std::uint32_t deep) {
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.Context();
    const double x = 10, y = 8, side = 140, radius = 34;
    // The shadow's base is 2 pixels narrower on each side and ends at y = 151, 3 below the tile's
    // edge at 148. The remaining 9 pixels of canvas are for its blur.
    SoftRoundedShadow(cr, x + 2, y + 7, side - 4, side - 4, radius, 7, 0.3);

    SetColour(cr, Hex(0xFFFFFF));
    RoundedRectPath(cr, x, y, side, side, radius);
    cairo_fill(cr);

    const double rim = 7;
    const Colour top = Hex(light);
    const Colour bottom = Hex(deep);
    // The gradient starts and ends at the face's own edges, 15 and 141, not the tile's, so both
    // shades appear in full inside the rim.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + rim, 0, y + side - rim);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    // The corner radius shrinks with the inset, 34 - 7 = 27, which keeps both corners on one
    // centre and the rim equally wide around the bend.
    RoundedRectPath(cr, x + rim, y + rim, side - 2 * rim, side - 2 * rim, radius - rim);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    // A thin light band near the top edge makes the tile look raised.
    SetColour(cr, Hex(0xFFFFFF, 0.45));
    RoundedRectPath(cr, x + rim + 10, y + rim + 6, side - 2 * rim - 20, 14, 7);
    cairo_fill(cr);
    return canvas.ToImage();
}

engine::Image Diamond() {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.Context();
    struct Point {
        double x, y;
    };
    // Facets, edge lines and outline all use these named points, so moving one reshapes everything
    // together and opens no gaps. The two mid points lie on the girdle line and split it in three.
    const Point topLeft{28, 18}, topRight{68, 18};
    const Point girdleLeft{8, 38}, girdleRight{88, 38};
    const Point midLeft{34, 38}, midRight{62, 38};
    const Point tip{48, 86};
    // Fills one closed polygon. The fill also clears the path, so each facet starts from an empty
    // one.
    const auto facet = [cr](std::initializer_list<Point> points, std::uint32_t colour) {
        bool first = true;
        for (const Point& p : points) {
            if (first)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
            first = false;
        }
        cairo_close_path(cr);
        SetColour(cr, Hex(colour));
        cairo_fill(cr);
    };
    // Only adds the path; colour, width and stroke or fill are the caller's. It serves both the
    // shadow and the final edge.
    const auto outline = [&] {
        cairo_move_to(cr, topLeft.x, topLeft.y);
        cairo_line_to(cr, topRight.x, topRight.y);
        cairo_line_to(cr, girdleRight.x, girdleRight.y);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_line_to(cr, girdleLeft.x, girdleLeft.y);
        cairo_close_path(cr);
    };

    // The shadow is the outline moved 4 pixels down, with an 8-pixel stroke that widens it by 4
    // more: the tip at 86 reaches 94 of 96. The stroke keeps the path for the fill. Restoring also
    // drops the line width and join, so they are set again further down.
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    outline();
    cairo_set_source_rgba(cr, 0.2, 0.25, 0.45, 0.18);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    // Three facets above the girdle and three below tile the outline exactly. The lightest is the
    // top middle one and the darkest the lower right, which makes the light seem to fall from
    // above left.
    facet({girdleLeft, topLeft, midLeft}, 0xA8E9FB);
    facet({topLeft, topRight, midRight, midLeft}, 0xE4FBFF);
    facet({topRight, girdleRight, midRight}, 0x8CDDF6);
    facet({girdleLeft, midLeft, tip}, 0x6FCDF0);
    facet({midLeft, midRight, tip}, 0x9FE2F8);
    facet({midRight, girdleRight, tip}, 0x4DB5E8);

    // Facet edges in a light line, the outline in a deeper blue.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    // The lines stop a little short of the outer corners to stay within the blue outline. All four
    // sub-paths share one stroke, so the translucent white is not doubled where they meet.
    cairo_move_to(cr, girdleLeft.x + 3, girdleLeft.y);
    cairo_line_to(cr, girdleRight.x - 3, girdleRight.y);
    cairo_move_to(cr, midLeft.x, midLeft.y);
    cairo_line_to(cr, tip.x, tip.y - 4);
    cairo_line_to(cr, midRight.x, midRight.y);
    cairo_move_to(cr, topLeft.x + 1, topLeft.y + 1);
    cairo_line_to(cr, midLeft.x, midLeft.y);
    cairo_move_to(cr, topRight.x - 1, topRight.y + 1);
    cairo_line_to(cr, midRight.x, midRight.y);
    cairo_stroke(cr);

    // Comes after the facets and the light lines so that it covers their outer ends; its 3.2-pixel
    // stroke lies half outside the shape.
    outline();
    SetColour(cr, Hex(0x2F86C9));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);

    // A four-pointed sparkle on the upper left.
    const double sx = 30, sy = 27, arm = 8, waist = 1.8;
    // Both control points of each curve sit on one spot near the centre, which pulls the side
    // inward between two tips. A smaller `waist` gives thinner arms.
    cairo_move_to(cr, sx, sy - arm);
    cairo_curve_to(cr, sx + waist, sy - waist, sx + waist, sy - waist, sx + arm, sy);
    cairo_curve_to(cr, sx + waist, sy + waist, sx + waist, sy + waist, sx, sy + arm);
    cairo_curve_to(cr, sx - waist, sy + waist, sx - waist, sy + waist, sx - arm, sy);
    cairo_curve_to(cr, sx - waist, sy - waist, sx - waist, sy - waist, sx, sy - arm);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    return canvas.ToImage();
}

// A pill for bars, drawn sliced: 24 pixels at each end keep their shape.
engine::Image Pill(std::uint32_t top, std::uint32_t bottom, bool rim) {
    Canvas canvas(96, 48);
    cairo_t* cr = canvas.Context();
    // The rim is a full white pill left showing around a smaller face. Without it the face takes
    // the whole canvas.
    if (rim) {
        RoundedRectPath(cr, 0, 0, 96, 48, 24);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // The inset also comes off the radius and the gradient's ends. With a rim the face is 86 by 38
    // with radius 19; without one it is 96 by 48 with radius 24. Either way the radius is half the
    // height, so the ends stay half circles.
    const double inset = rim ? 5 : 0;
    RoundedRectPath(cr, inset, inset, 96 - 2 * inset, 48 - 2 * inset, 24 - inset);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, inset, 0, 48 - inset);
    const Colour a = Hex(top), b = Hex(bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, b.r, b.g, b.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    if (!rim) {
        // A light streak along the top, so the fill reads as soft and round.
        RoundedRectPath(cr, 12, 7, 72, 10, 5);
        SetColour(cr, Hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
    }
    return canvas.ToImage();
}

// A four-pointed twinkle for the celebration particles, white so the effect tints it.
engine::Image SparkStar() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.Context();
    // The faint glow goes under the star and fades out at radius 22, inside the arms' reach of 30,
    // so the tips stand clear of it.
    SoftDisc(cr, 32, 32, 22, Hex(0xFFFFFF, 0.45), 0.2);
    const double c = 32, arm = 30, waist = 6;
    cairo_move_to(cr, c, c - arm);
    cairo_curve_to(cr, c + waist, c - waist, c + waist, c - waist, c + arm, c);
    cairo_curve_to(cr, c + waist, c + waist, c + waist, c + waist, c, c + arm);
    cairo_curve_to(cr, c - waist, c + waist, c - waist, c + waist, c - arm, c);
    cairo_curve_to(cr, c - waist, c - waist, c - waist, c - waist, c, c - arm);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    return canvas.ToImage();
}

// Adds two mirrored curves, from the bottom tip up to the notch and back, and leaves filling to
// the caller. The tip lies 0.42 of `size` below `cy` and the notch 0.26 above: with 34 and 56 that
// is about 57.5 and 19.4. The album art's function of the same name uses other proportions, so
// sizes do not carry over.
void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    cairo_move_to(cr, cx, cy + size * 0.42);
    cairo_curve_to(cr, cx - size * 0.62, cy - size * 0.02, cx - size * 0.42, cy - size * 0.58, cx, cy - size * 0.26);
    cairo_curve_to(cr, cx + size * 0.42, cy - size * 0.58, cx + size * 0.62, cy - size * 0.02, cx, cy + size * 0.42);
    cairo_close_path(cr);
}

// A plump heart with a shine, white so the effect tints it.
engine::Image SparkHeart() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.Context();
    HeartPath(cr, 32, 34, 56);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    FillEllipse(cr, 21, 21, 5, 3.5, Hex(0xFFFFFF, 0.9));
    return canvas.ToImage();
}

// A round soft glow.
engine::Image SparkDot() {
    Canvas canvas(64, 64);
    // Solid to 0.35 of the radius, about 11 pixels, then fading out one pixel short of the canvas
    // edge so no square border shows.
    SoftDisc(canvas.Context(), 32, 32, 31, Hex(0xFFFFFF), 0.35);
    return canvas.ToImage();
}

// A rounded card with a white rim over a soft shadow, for pages that float over a panel.
// Drawn at `scale` of the size it is shown (a soft card loses nothing to that),
// because every scene loads the common atlas and its room is short.
engine::Image PageCard(int width, int height, double scale) {
    // Rounds rather than truncates, so a product that falls just under a whole number loses no
    // pixel. The 640 by 470 card at 0.8 becomes 512 by 376.
    Canvas canvas(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)));
    cairo_t* cr = canvas.Context();
    // From here on, coordinates are in the shown size, so changing `scale` changes only the
    // resolution, not the layout.
    cairo_scale(cr, scale, scale);
    // Margins are uneven for the shadow's sake: 10 above and 16 below. For a height of 470 the
    // card ends at 454 and the shadow's base at 464.
    const double x = 12, y = 10, w = width - 24, h = height - 26, radius = 48;
    SoftRoundedShadow(cr, x + 2, y + 10, w - 4, h, radius, 10, 0.3);
    SetColour(cr, Hex(0xFFFFFF));
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_fill(cr);
    const double rim = 10;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.93, 0.97);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.93, 0.90, 1.0);
    cairo_set_source(cr, fill);
    RoundedRectPath(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Confetti dots along the top corners keep the card cheerful.
    Dice dice(SeedOf("page_card"));
    const std::uint32_t dots[] = {0xFFB3CF, 0xFFE066, 0x8FD8FF, 0xB9F2C8};
    for (int i = 0; i < 10; ++i) {
        // The first five dots go to the left corner and the rest to the right, measured from the
        // card's edge. At a width of 640 their centres fall in 52 to 162 and 498 to 608, which
        // leaves the middle clear.
        const double dx = i < 5 ? dice.Between(40, 150) : dice.Between(w - 130, w - 20);
        SoftDisc(cr, x + dx, y + dice.Between(26, 80), dice.Between(5, 9), Hex(dots[i % 4], 0.8), 0.8);
    }
    return canvas.ToImage();
}

// A raised pill button from a light top to a deeper bottom, with a white rim.
void PillButton(cairo_t* cr, double width, double height, std::uint32_t light, std::uint32_t deep) {
    // Half the height of the white pill, which is 12 less than the canvas to leave room for the
    // shadow. At a height of 100 the radius is 44, and the face, inset by 6 on every side, runs
    // from y = 8 to 84 with radius 38. The width must exceed 52 for the light streak to have any
    // length.
    const double radius = (height - 12) / 2;
    SoftRoundedShadow(cr, 6, 10, width - 12, height - 14, radius, 5, 0.28);
    SetColour(cr, Hex(0xFFFFFF));
    RoundedRectPath(cr, 4, 2, width - 8, height - 12, radius);
    cairo_fill(cr);
    const Colour top = Hex(light), bottom = Hex(deep);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 8, 0, height - 16);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    RoundedRectPath(cr, 10, 8, width - 20, height - 24, radius - 6);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, Hex(0xFFFFFF, 0.4));
    RoundedRectPath(cr, 26, 13, width - 52, 12, 6);
    cairo_fill(cr);
}

// The video button: a green pill with a play sign on the left (the amount is a text on top).
engine::Image VideoButton() {
    Canvas canvas(300, 100);
    cairo_t* cr = canvas.Context();
    PillButton(cr, 300, 100, 0x9BEFA9, 0x3FC46A);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_arc(cr, 62, 44, 27, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Hex(0x3FC46A));
    cairo_move_to(cr, 54, 31);
    cairo_line_to(cr, 76, 44);
    cairo_line_to(cr, 54, 57);
    cairo_close_path(cr);
    // Stroking the triangle in its own colour with round joins softens its corners and makes it 2
    // pixels larger on each side. The path is preserved so the fill can follow.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    return canvas.ToImage();
}

// A round pink close button with a soft white cross.
engine::Image CloseButton() {
    Canvas canvas(88, 88);
    cairo_t* cr = canvas.Context();
    BadgePath(cr, 44, 42, 38, 6, 6, Hex(0x5A3D6E, 0.28));
    // BadgePath has left the face, radius 38 - 6 = 32, as the current path. Nothing may start or
    // clear a path before the fill below; creating a pattern does not touch it. The gradient's
    // outer circle matches that face.
    cairo_pattern_t* fill = cairo_pattern_create_radial(34, 30, 4, 44, 42, 32);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.72, 0.78);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.98, 0.46, 0.60);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 32, 30);
    cairo_line_to(cr, 56, 54);
    cairo_move_to(cr, 56, 30);
    cairo_line_to(cr, 32, 54);
    cairo_stroke(cr);
    return canvas.ToImage();
}

// A white pill with a pink rim, behind a count or a price.
engine::Image LabelPill(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    const double radius = height / 2.0;
    RoundedRectPath(cr, 0, 0, width, height, radius);
    SetColour(cr, Hex(0xFFB3CF));
    cairo_fill(cr);
    // Picks the rim by height: the 76-pixel counter gets 5, the 36-pixel price tag 3. The inner
    // radius drops by the same amount, keeping the rim even around the ends.
    const double rim = height > 50 ? 5 : 3;
    RoundedRectPath(cr, rim, rim, width - 2 * rim, height - 2 * rim, radius - rim);
    SetColour(cr, Hex(0xFFFBFD));
    cairo_fill(cr);
    return canvas.ToImage();
}

// Holds every picture in memory before any is written. Model pictures are not among them; main
// fetches those separately because they carry a pivot and a clipped flag.
std::vector<Picture> AllPictures() {
    std::vector<Picture> pictures;
    for (const ScenePalette& palette : Palettes) {
        pictures.push_back(Background(palette));
    }
    pictures.push_back({"common", "btn_round", RoundButton()});
    pictures.push_back({"common", "choose_1", ChooseTile(0xD9FBEA, 0x9FE8C9)});
    pictures.push_back({"common", "choose_2", ChooseTile(0xFFE3EE, 0xFFB8D2)});
    pictures.push_back({"common", "diamond", Diamond()});
    pictures.push_back({"common", "bar_track", Pill(0xF3E6F7, 0xFBF4FD, true)});
    pictures.push_back({"common", "bar_fill", Pill(0xFFB3CF, 0xFF7FAA, false)});
    pictures.push_back({"common", "spark_star", SparkStar()});
    pictures.push_back({"common", "spark_heart", SparkHeart()});
    pictures.push_back({"common", "spark_dot", SparkDot()});
    constexpr double kCardScale = 0.8;
    // The pixels per unit shrink with the drawing, so the card keeps its size on screen: 512
    // pixels at 80 a unit is 6.4 units, the same as 640 at 100.
    pictures.push_back({"common", "page_card", PageCard(640, 470, kCardScale), static_cast<float>(100 * kCardScale)});
    pictures.push_back({"common", "btn_video", VideoButton()});
    pictures.push_back({"common", "btn_close", CloseButton()});
    pictures.push_back({"common", "counter_pill", LabelPill(220, 76)});
    pictures.push_back({"common", "price_tag", LabelPill(96, 36)});
    // A generator has to be listed here to be drawn. Dropping one also makes the plain mode delete
    // its earlier files as stale.
    for (auto set : {StartPictures, PagePictures, ChoicePictures, BonusPictures, ListPictures, SpaPictures, CutPictures, MakeupPictures, DressPictures, MorePictures, PhotoPictures, HintPictures}) {
        // The vector returned by set() lives until the loop ends, so its images can be moved out
        // instead of copied.
        for (Picture& picture : set()) pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace

} // namespace salonart

namespace {

// A picture and, when its sprite settings differ from the packer's defaults, its sidecar.
bool WritePicture(const std::filesystem::path& out, const std::string& atlas, const std::string& name,
                  const engine::Image& image, float pivotY, float pixelsPerUnit, int& written,
                  std::set<std::filesystem::path>& drawn) {
    // The key is the full path, so one name may appear in two atlases but not twice in one. It is
    // recorded before encoding, and RemoveStale later treats it as current.
    if (!drawn.insert(out / atlas / (name + ".png")).second) {
        // Two generators of one picture: the later would win unseen.
        engine::Log::Error("salon-art: " + atlas + "/" + name + " is drawn twice");
        return false;
    }
    const auto png = engine::EncodePng(image);
    if (png.empty()) return false;
    const auto result = salonpack::WriteIfChanged(out / atlas / (name + ".png"), png);
    if (result == salonpack::WriteResult::Failed) return false;
    // Counts only files that were really written; an unchanged one is still a success.
    if (result == salonpack::WriteResult::Written) ++written;
    const std::filesystem::path sidecar = out / atlas / (name + ".sprite.json");
    // With default settings no sidecar is wanted, and one left from an earlier run would still
    // apply its old values, so it is removed. Errors are ignored because the file is often not
    // there.
    if (pivotY == 0.5f && pixelsPerUnit == 100.0f) {
        std::error_code ignored;
        std::filesystem::remove(sidecar, ignored);
        return true;
    }
    // Without this entry RemoveStale would delete the sidecar just written.
    drawn.insert(sidecar);
    char text[96];
    // Six significant digits keep both numbers short enough for the buffer. The page card gives
    // {"pivot": [0.5, 0.5], "pixelsPerUnit": 80}.
    std::snprintf(text, sizeof text, "{\"pivot\": [0.5, %.6g], \"pixelsPerUnit\": %.6g}\n", pivotY, pixelsPerUnit);
    const std::string settings = text;
    return salonpack::WriteIfChanged(sidecar, std::span(reinterpret_cast<const std::uint8_t*>(settings.data()),
                                                        settings.size())) != salonpack::WriteResult::Failed;
}

// Pictures left from an earlier run that this one no longer draws (renamed, or moved to another
// atlas) would still be packed; they go.
void RemoveStale(const std::filesystem::path& out, const std::set<std::filesystem::path>& drawn) {
    std::error_code error;
    for (const auto& atlas : std::filesystem::directory_iterator(out, error)) {
        if (!atlas.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(atlas.path(), error)) {
            const std::string name = file.path().filename().string();
            // Only the two kinds of file this tool writes may be deleted; anything else in an
            // atlas folder stays.
            const bool ours = name.ends_with(".png") || name.ends_with(".sprite.json");
            // Compares paths as written, not file identity. It works because both sides are built
            // from the same `out`, so pass the same path here as to WritePicture.
            if (ours && !drawn.contains(file.path())) {
                std::filesystem::remove(file.path(), error);
                engine::Log::Info("salon-art: removed " + file.path().string() + ", which is no longer drawn");
            }
        }
    }
}

// The icon in an icon theme's folders under `root`: <size>x<size>/apps/<id>.png and scalable/apps/<id>.svg.
bool WriteIcon(const std::filesystem::path& root, const std::string& id) {
    // Each size is painted afresh instead of being scaled from one bitmap. The first failure stops
    // the run and leaves the sizes already written in place.
    for (const int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = root / sized / "apps";
        std::error_code error;
        // The error is not checked here: if the folder cannot be made, writing the PNG into it
        // fails and is reported below.
        std::filesystem::create_directories(folder, error);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        salonart::PaintIcon(cr, size);
        cairo_destroy(cr);
        const cairo_status_t status = cairo_surface_write_to_png(surface, (folder / (id + ".png")).c_str());
        // Released before the status is checked, so the early return needs no clean-up of its own.
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            engine::Log::Error("salon-art: cannot write the icon into " + folder.string() + ": " +
                               cairo_status_to_string(status));
            return false;
        }
    }
    const std::filesystem::path folder = root / "scalable" / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (id + ".svg");
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), 256, 256);
    cairo_t* cr = cairo_create(surface);
    salonart::PaintIcon(cr, 256);
    cairo_destroy(cr);
    // Finishing writes out the rest of the SVG, so the status must be read after it to include
    // write errors, and before the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::Error("salon-art: cannot write " + file.string() + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace

// salon-art --model-template FILE writes the common model template, placed from the art's own part boxes;
// salon-art --more-games DIR draws the built-in catalogue's pictures into DIR/logo and DIR/bg;
// salon-art --icon DIR ID draws the game's icon into the icon theme folders under DIR, named ID.
int main(int argc, char** argv) {
    // Exit codes are shared by all modes: 0 for success, 1 for a failure to draw or write, 2 for
    // wrong usage.
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        const bool written = WriteIcon(argv[2], argv[3]);
        // Frees cairo's internal caches so that leak checkers stay quiet. It is only allowed once
        // no cairo object is alive, hence after all drawing.
        cairo_debug_reset_static_data();
        return written ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--model-template") {
        const std::string text = salonart::ModelTemplateJson();
        const auto result = salonpack::WriteIfChanged(
            argv[2], std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return result == salonpack::WriteResult::Failed ? 1 : 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--more-games") {
        int written = 0;
        std::set<std::filesystem::path> drawn;
        for (const salonart::Picture& picture : salonart::MoreGamePictures()) {
            // Pivot and scale are fixed at the defaults, so no sidecars arise. Here `drawn` only
            // catches duplicates: this mode never calls RemoveStale, so other files in DIR stay.
            if (!WritePicture(argv[2], picture.atlas, picture.name, picture.image, 0.5f, 100, written, drawn)) return 1;
        }
        cairo_debug_reset_static_data();
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: salon-art OUTDIR | salon-art --model-template FILE | salon-art --more-games DIR | "
                             "salon-art --icon DIR ID\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int written = 0;
    std::set<std::filesystem::path> drawn;
    for (const salonart::Picture& picture : salonart::AllPictures()) {
        if (!WritePicture(out, picture.atlas, picture.name, picture.image, 0.5f, picture.pixelsPerUnit, written, drawn))
            return 1;
    }
    // Clipping does not stop the run: every picture is still written and every clipped one logged,
    // and only the exit code reports failure. A failed write, by contrast, returns at once, before
    // anything stale is removed.
    bool clipped = false;
    for (const salonart::ModelPicture& picture : salonart::ModelPictures()) {
        if (picture.clipped) {
            engine::Log::Error("salon-art: " + picture.atlas + "/" + picture.name + " runs over the edge of its part box");
            clipped = true;
        }
        if (!WritePicture(out, picture.atlas, picture.name, picture.image, picture.pivotY, picture.pixelsPerUnit,
                          written, drawn))
            return 1;
    }
    RemoveStale(out, drawn);
    engine::Log::Info("salon-art: " + std::to_string(written) + " pictures written to " + out.string());
    cairo_debug_reset_static_data();
    return clipped ? 1 : 0;
}
