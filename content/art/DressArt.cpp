// The dressing room's panel: list icons made from the garments she wears, the category tabs,
// the reset entry and the buttons of the photo set.
#include "content/art/ArtSets.h"
#include "content/art/ModelArt.h"
#include "content/art/Painting.h"
#include "model/ItemCounts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>

namespace salonart {

namespace {

// Builds the dressing room's pictures with cairo and hands them back as one list through
// DressPictures, the only function here outside the unnamed namespace. Pair icons are made by
// scaling existing model pictures into a small canvas; buttons, tabs and backdrops are drawn from
// shapes. The painters take a cairo context and leave the canvas to their caller: Draw centres the
// origin for buttons, while the scenes go to Backdrop and use coordinates laid out around a 1280
// by 720 screen, with the Scenery edges as outer limits. Later shapes cover earlier ones, so the
// order of calls within a painter is part of the picture.
const Colour Ink = Hex(0x7A4A63);
const Colour Shadow = Hex(0x5A3D6E, 0.25);
constexpr int IconSide = 96;
// The panel's buttons and tabs are shown at a size the layout gives them, so they can be drawn
// smaller: the dressing room's atlas shares its memory budget with the model's.
constexpr double ButtonRes = 0.6;

// A straight-RGBA picture as a cairo surface (premultiplied), for drawing one picture into another.
cairo_surface_t* SurfaceOf(const engine::Image& image) {
    // The caller owns the surface returned and has to destroy it, as Place does once it has
    // painted.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo picks its own row length, which may be longer than width * 4, so rows are stepped by
    // stride. The source picture is read as tightly packed, four bytes to a pixel.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* in = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const unsigned a = in[3];
            // Adding 127 rounds to the nearest value instead of down: 200 at alpha 128 gives 25727
            // / 255 = 100. A full channel of 255 gives exactly the alpha, so no channel ends up
            // above its alpha, which premultiplied pixels require.
            const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            // ARGB32 is a 32-bit word with alpha in the top byte, so the pixel is put together
            // with shifts and stored whole; this holds for either byte order.
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    // Cairo has to be told that the pixels were changed behind its back; the flush before the
    // writes is the other half of that rule.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Draws the picture fitted into the box centred at (cx, cy), mirrored if asked.
void Place(cairo_t* cr, const engine::Image& image, double cx, double cy, double boxW, double boxH, bool mirror) {
    // An invalid picture draws nothing, so Icon then gives back an empty canvas of the usual size.
    // The check also keeps the divisions below away from a picture without a size.
    if (!image.IsValid()) return;
    // The smaller ratio keeps the proportions and lets the whole picture fit. A 200 by 100 shoe in
    // Icon's box of 41 by 49.2 gets min(0.205, 0.492) = 0.205 and comes out 41 by 20.5. Small
    // pictures are enlarged by the same rule.
    const double scale = std::min(boxW / image.width, boxH / image.height);
    cairo_surface_t* surface = SurfaceOf(image);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative x scale flips the picture about cx. Because the source is offset by half its size
    // below, the flipped picture stays centred in the same box.
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_set_source_surface(cr, surface, -image.width / 2.0, -image.height / 2.0);
    // The filter belongs to the source pattern, not to the context, so it can only be set after
    // the source surface has been chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

// A list icon of a pair: the garment as she wears it, twice, the right one mirrored.
engine::Image Icon(const std::string& family, const engine::Image& image) {
    Canvas canvas(IconSide, IconSide);
    cairo_t* cr = canvas.Context();
    // The centre is 48 and the room 82, which leaves 7 pixels free at the top and bottom of a
    // full-height picture.
    const double c = IconSide / 2.0, room = IconSide - 14;
    if (family == "shoes") {
        // Shoes get a lower box, 49.2 high, and sit 6 pixels under the middle. The two boxes run
        // from 1.5 to 42.5 and from 53.5 to 94.5, so the pair can't touch or leave the icon.
        Place(cr, image, c - 26, c + 6, room / 2, room * 0.6, false);
        Place(cr, image, c + 26, c + 6, room / 2, room * 0.6, true);
    } else {
        // Any family other than shoes lands here. The boxes use the full 82 pixels of height and
        // are one pixel further apart on either side than those for shoes.
        Place(cr, image, c - 27, c, room / 2, room, false);
        Place(cr, image, c + 27, c, room / 2, room, true);
    }
    return canvas.ToImage();
}

// A round badge button with the face filled from a light top to a deeper bottom.
void Badge(cairo_t* cr, double radius, std::uint32_t light, std::uint32_t deep) {
    BadgePath(cr, 0, 0, radius, 7, 5, Shadow);
    // The gradient runs from -radius to radius because the badge is centred on the origin, which
    // Draw has moved to the middle of the canvas.
    FillPathDown(cr, -radius, radius, Hex(light), Hex(deep));
}

// Makes a square button picture. The painter works in units of the full side with the origin in
// the middle, so its numbers don't depend on ButtonRes; for a side of 132 it has about 66 units in
// each direction.
Picture Draw(const char* name, int side, const std::function<void(cairo_t*)>& paint) {
    // Rounding up keeps the last partial pixel: 132 * 0.6 = 79.2 becomes 80, and 124 * 0.6 = 74.4
    // becomes 75.
    const int drawn = static_cast<int>(std::ceil(side * ButtonRes));
    Canvas canvas(drawn, drawn);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, drawn / 2.0, drawn / 2.0);
    cairo_scale(cr, ButtonRes, ButtonRes);
    paint(cr);
    return {"dressup", name, canvas.ToImage()};
}

// Fills the current path white and outlines it in the given colour. The fill has to preserve the
// path for the stroke; the stroke then uses it up, so the caller starts its next shape with a
// clean path.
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
    // The tick is stroked twice along one path, 22 wide in green and then 14 wide in white, which
    // leaves a green edge of 4 units around it. The path must be preserved here or the white
    // stroke would have nothing to draw.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

// Next background: a little framed landscape.
void BackgroundButton(cairo_t* cr) {
    Badge(cr, 58, 0xA8DDFF, 0x4FA8E8);
    RoundedRectPath(cr, -34, -26, 68, 52, 8);
    WhiteShape(cr, Hex(0x2F7DBF));
    // The hills stay inside the frame, which spans -34 to 34 across and -26 to 26 down; their foot
    // at 20 leaves a white margin below.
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
    // The toes follow an arch: the outer two at 22 from the middle sit at -8, the inner two at 8
    // sit higher at -20. They join the pad in one path, so a single fill and stroke serve the
    // whole paw.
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
    // WhiteShape has used up the path of the big twinkle, so these two small ones are filled
    // yellow on their own and get no outline.
    AddTwinklePath(cr, 22, -20, 11);
    AddTwinklePath(cr, 20, 24, 8);
    SetColour(cr, Hex(0xFFF3A0));
    cairo_fill(cr);
}

// The reset entry: take it off.
void ResetEntry(cairo_t* cr) {
    RimmedRoundedPath(cr, -56, -46, 112, 92, 24, 6, Hex(0xFFFFFF));
    FillPathDown(cr, -40, 40, Hex(0xFFF0F5), Hex(0xFFD6E4));
    // A new sub-path keeps cairo from joining the start of the ring to an earlier point with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    cairo_move_to(cr, -20, -20);
    // The ends at 20, 20 lie about 28.3 from the middle, so the slash just meets the ring of
    // radius 28. Both are stroked together below.
    cairo_line_to(cr, 20, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Hex(0xFF6F91));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// A category tab; the lit one sticks out towards its list.
Picture Tab(const char* name, std::uint32_t light, std::uint32_t deep) {
    // 150 by 116 units become 90 by 70 pixels. Unlike in Draw, the origin stays at the top left
    // corner, so the shapes below are placed from there.
    Canvas canvas(static_cast<int>(std::ceil(150 * ButtonRes)), static_cast<int>(std::ceil(116 * ButtonRes)));
    cairo_t* cr = canvas.Context();
    cairo_scale(cr, ButtonRes, ButtonRes);
    SoftRoundedShadow(cr, 6, 10, 140, 100, 40, 6, 0.25);
    RimmedRoundedPath(cr, 4, 4, 142, 104, 42, 6, Hex(0xFFFFFF));
    FillPathDown(cr, 10, 102, Hex(light), Hex(deep));
    return {"dressup", name, canvas.ToImage()};
}


// Fills a plain rectangle. cairo_rectangle adds to whatever path is open, so callers must have
// filled, stroked or cleared their own path first.
void Rect(cairo_t* cr, double x, double y, double w, double h, const Colour& colour) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// The dressing room: striped wallpaper, a wooden floor with a round rug where she stands,
// an arched mirror behind her, curtains and a rail of little dresses at the side.
void DressingRoom(cairo_t* cr) {
    StageBand(cr, Scenery::top, 560);
    FillPathDown(cr, 0, 560, Hex(0xF4E8FF), Hex(0xE6D6FB));
    // The stripes start at -256, four steps of 64 left of the screen, so one of them begins
    // exactly at x = 0.
    for (int x = -256; x < Scenery::right; x += 64) Rect(cr, x, Scenery::top, 26, 560 - Scenery::top, Hex(0xFFFFFF, 0.35));
    // The white skirting reaches 2 units below the floor line and is drawn before the floor, which
    // covers the overlap; no gap can show between them.
    StageBand(cr, 540, 562);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    StageBand(cr, 560, Scenery::bottom);
    FillPathDown(cr, 560, Scenery::bottom, Hex(0xF2C9A0), Hex(0xE0A97A));
    for (int x = -280; x < 1540; x += 120) {
        cairo_move_to(cr, x, 560);
        // The boards' lines lean left by 60 for every 160 down, so a line starting at x = 200
        // passes x = 140 at height 720. Scaling by the real depth keeps that slope if
        // Scenery::bottom changes. The lean is also why the loop runs on well past the right of
        // the screen.
        cairo_line_to(cr, x - 60 * (Scenery::bottom - 560) / 160, Scenery::bottom);
        SetColour(cr, Hex(0xC98B5E, 0.4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The mirror, gold-framed, behind her.
    const double mx = 550, top = 70, w = 330, bottom = 545;
    for (const auto& [inset, colour] : {std::pair{0.0, Hex(0xF2C46B)}, std::pair{14.0, Hex(0xDDF3FF)}}) {
        // cairo_arc draws a line from the current point to its start if there is one, so the path
        // is cleared before the arch.
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The
        // gold pass has radius 165 and the glass pass 151, painted over it. Both end at the same
        // bottom, so the frame shows at the sides and the top only.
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
    // The inner oval sits 4 units higher than the outer one, so the rim is wider in front (18
    // units) than at the back (10), as if seen from above.
    FillEllipse(cr, mx, 636, 250, 44, Hex(0xFFC7DC));
    // Curtains at the left edge, tied back.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side * 70.0;
        cairo_move_to(cr, Scenery::left, Scenery::top);
        cairo_line_to(cr, x0 + 120, Scenery::top);
        cairo_line_to(cr, x0 + 120, 0);
        cairo_curve_to(cr, x0 + 60, 200, x0 + 50, 330, x0 + 90, 560);
        cairo_line_to(cr, Scenery::left, 560);
        cairo_close_path(cr);
        SetColour(cr, Hex(side == 0 ? 0xFF8FB8 : 0xFFB0CD));
        cairo_fill(cr);
    }
    FillEllipse(cr, 110, 330, 22, 14, Hex(0xFFE07A));
    // A rail of little dresses.
    Rect(cr, 190, 150, 220, 10, Hex(0xB9A4D6));
    // The posts are 10 wide, so their outer edges at 190 and 410 line up with the ends of the
    // rail.
    for (const double x : {195.0, 405.0}) Rect(cr, x - 5, 150, 10, 400, Hex(0xB9A4D6));
    const std::uint32_t dresses[] = {0x8FD3F4, 0xFFE07A, 0xB58CFF, 0x7ED9A8};
    for (int i = 0; i < 4; ++i) {
        const double x = 235 + i * 48;
        cairo_move_to(cr, x - 10, 170);
        cairo_line_to(cr, x + 10, 170);
        // Every second hem hangs 12 units lower, at 302 instead of 290. Hems are 52 wide but the
        // dresses only 48 apart, so neighbours overlap a little.
        cairo_line_to(cr, x + 26, 290 + 12 * (i % 2));
        cairo_line_to(cr, x - 26, 290 + 12 * (i % 2));
        cairo_close_path(cr);
        SetColour(cr, Hex(dresses[i]));
        cairo_fill(cr);
        FillEllipse(cr, x, 166, 6, 6, Hex(0x9A86B8));
    }
    // A garland of little stars along the top.
    Dice dice(720);
    for (int x = 160; x < Scenery::right; x += 70) {
        // The garland swings between y = 12 and y = 48; at the first star, x = 160, it is at about
        // 47.6.
        const double y = 30 + 18 * std::sin(x / 90.0);
        AddTwinklePath(cr, x, y, 12);
        SetColour(cr, Hex(dice.Between(0, 1) < 0.5 ? 0xFFE07A : 0xFFFFFF));
        cairo_fill(cr);
    }
}


// A sky down to the horizon (720: the whole picture), reaching past the screen's edges.
void Sky(cairo_t* cr, std::uint32_t top, std::uint32_t bottom, double horizon) {
    // A horizon of 720 or more means there is no ground to follow, so the sky goes on to the lower
    // edge of the scenery. The gradient still ends at the horizon itself.
    StageBand(cr, Scenery::top, horizon >= 720 ? Scenery::bottom : horizon);
    FillPathDown(cr, 0, horizon, Hex(top), Hex(bottom));
}

// Draws a rounded hill from its foot at 720, with a straight-sided part below for the margin. The
// curve only gets three quarters of the way to top: for top = 380 the crest lies at 720 / 4 + 380
// * 3 / 4 = 465. Ask for a smaller top than the height wanted.
void Hill(cairo_t* cr, double cx, double top, double halfWidth, const Colour& colour) {
    cairo_move_to(cr, cx - halfWidth, 720);
    cairo_curve_to(cr, cx - halfWidth * 0.6, top, cx + halfWidth * 0.6, top, cx + halfWidth, 720);
    cairo_line_to(cr, cx + halfWidth, Scenery::bottom);
    cairo_line_to(cr, cx - halfWidth, Scenery::bottom);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Three flattened puffs, the middle one largest and highest. For size 60 the side puffs lie 54 to
// either side and 15 lower, with radii of 42 and 45.
void Cloud(cairo_t* cr, double x, double y, double size) {
    for (const auto& [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, std::tuple{-0.9, 0.25, 0.7}, std::tuple{0.9, 0.25, 0.75}})
        FillEllipse(cr, x + dx * size, y + dy * size, r * size, r * size * 0.8, Hex(0xFFFFFF, 0.95));
}

// Sets five petals 72 degrees apart on a circle of radius r and paints the heart last, over their
// inner ends. A petal reaches 1.75 r from the middle, so r = 15 covers about 26 units each way;
// leave that much room near an edge.
void Flower(cairo_t* cr, double x, double y, double r, std::uint32_t petals) {
    for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * M_PI / 5;
        FillEllipse(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.75, Hex(petals));
    }
    FillEllipse(cr, x, y, r * 0.6, r * 0.6, Hex(0xFFD25A));
}

// Paints from far to near: sky, hedge and arch, lawn, path, then loose flowers. The hedge runs
// down to 530 so that the lawn, starting at 520, overlaps its foot.
void Garden(cairo_t* cr) {
    Sky(cr, 0x9FDCFF, 0xE6F8FF, 520);
    SoftDisc(cr, 1080, 120, 90, Hex(0xFFF0A0), 0.7);
    Cloud(cr, 260, 120, 60);
    Cloud(cr, 820, 90, 50);
    // A hedge with an arch of roses.
    StageBand(cr, 330, 530);
    SetColour(cr, Hex(0x5FBF6A));
    cairo_fill(cr);
    // The bumps are 96 wide and 80 apart, so they merge into one wavy top edge.
    for (int x = -240; x <= Scenery::right + 40; x += 80) FillEllipse(cr, x, 335, 48, 34, Hex(0x5FBF6A));
    cairo_new_path(cr);
    cairo_arc(cr, 550, 330, 170, M_PI, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    Dice dice(31);
    for (int i = 0; i < 9; ++i) {
        // Nine roses with eight steps between them cover both ends of the arch: i = 0 is at (380,
        // 330), i = 4 at the top (550, 160) and i = 8 at (720, 330).
        const double a = M_PI + i * M_PI / 8;
        Flower(cr, 550 + 170 * std::cos(a), 330 + 170 * std::sin(a), 15, 0xFF7FA8);
    }
    for (int i = 0; i < 16; ++i)
        Flower(cr, dice.Between(Scenery::left + 20, Scenery::right - 20), dice.Between(380, 500), 12, i % 2 ? 0xFFFFFF : 0xFFB3CF);
    StageBand(cr, 520, Scenery::bottom);
    FillPathDown(cr, 520, Scenery::bottom, Hex(0x9BE08A), Hex(0x72C864));
    // The path narrows from the lower edge to 10 units at the lawn's far side, 520, which gives
    // the depth. The flowers drawn after it may land on it.
    cairo_move_to(cr, 420, Scenery::bottom);
    cairo_line_to(cr, 470, 720);
    cairo_curve_to(cr, 520, 620, 560, 560, 550, 520);
    cairo_line_to(cr, 560, 520);
    cairo_curve_to(cr, 600, 560, 660, 620, 760, 720);
    cairo_line_to(cr, 830, Scenery::bottom);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF3E2C0));
    cairo_fill(cr);
    for (int i = 0; i < 26; ++i)
        Flower(cr, dice.Between(Scenery::left + 20, Scenery::right - 20), dice.Between(560, Scenery::bottom - 10), 14,
               i % 3 == 0 ? 0xFFE066 : 0xFF9FCB);
}

// Lays the light cones on a dark ground, then the boards, the pool of light and the curtains. The
// boards are opaque and start at 540, so they hide the part of the cones that reaches down to 620.
void Stage(cairo_t* cr) {
    StageBand(cr, Scenery::top, Scenery::bottom);
    SetColour(cr, Hex(0x3B2A5C));
    cairo_fill(cr);
    // Spotlights from above.
    for (const double x : {300.0, 640.0, 980.0}) {
        cairo_move_to(cr, x - 30, Scenery::top);
        cairo_line_to(cr, x + 30, Scenery::top);
        cairo_line_to(cr, x + 230, 620);
        cairo_line_to(cr, x - 230, 620);
        cairo_close_path(cr);
        // At 22 percent the cones add up where they cross: they are 340 apart but 460 wide at the
        // foot, so neighbours overlap and the overlap is brighter.
        SetColour(cr, Hex(0xFFF3C0, 0.22));
        cairo_fill(cr);
    }
    // The boards and the pool of light on them.
    StageBand(cr, 540, Scenery::bottom);
    FillPathDown(cr, 540, Scenery::bottom, Hex(0xC88A5A), Hex(0x9A643C));
    for (int x = -330; x < 1650; x += 110) {
        cairo_move_to(cr, x, 540);
        // The boards fan out from the middle, x = 640: the further off a line starts, the more it
        // leans outwards. One starting at 330 has moved 93 to the left, to 237, at height 720.
        cairo_line_to(cr, x + (x - 640) * 0.3 * (Scenery::bottom - 540) / 180, Scenery::bottom);
        SetColour(cr, Hex(0x7A4A2A, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    FillEllipse(cr, 600, 630, 330, 60, Hex(0xFFF3C0, 0.35));
    // Red curtains on both sides and along the top.
    for (int side = 0; side < 2; ++side) {
        // One set of numbers serves both curtains: edge is the side of the screen and dir points
        // inwards, so edge + dir * 260 is 260 on the left and 1020 on the right.
        const double dir = side == 0 ? 1 : -1, edge = side == 0 ? 0 : 1280;
        const double outside = side == 0 ? Scenery::left : Scenery::right;
        cairo_move_to(cr, outside, Scenery::top);
        cairo_line_to(cr, edge + dir * 260, Scenery::top);
        cairo_line_to(cr, edge + dir * 260, 0);
        cairo_curve_to(cr, edge + dir * 150, 250, edge + dir * 120, 420, edge + dir * 190, 720);
        cairo_line_to(cr, edge + dir * 200, Scenery::bottom);
        cairo_line_to(cr, outside, Scenery::bottom);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xE0405E));
        cairo_fill(cr);
        for (int f = 1; f <= 3; ++f) {
            cairo_move_to(cr, edge + dir * 55 * f, Scenery::top);
            cairo_line_to(cr, edge + dir * 55 * f, 0);
            // The folds keep their order and draw closer together on the way down: from 55, 110
            // and 165 off the edge at the top of the screen to 45, 90 and 135 at 720.
            cairo_curve_to(cr, edge + dir * 40 * f, 300, edge + dir * 35 * f, 450, edge + dir * 45 * f, 720);
            cairo_line_to(cr, edge + dir * 47 * f, Scenery::bottom);
            SetColour(cr, Hex(0xB02A48, 0.6));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
        }
    }
    StageBand(cr, Scenery::top, 0);
    SetColour(cr, Hex(0xC93552));
    cairo_fill(cr);
    for (int x = -240; x < Scenery::right; x += 120) {
        cairo_new_path(cr);
        // Angles from 0 to pi give the lower half of the circle here, so a scallop hangs down to y
        // = 100. The two lines then close it up to the band above.
        cairo_arc(cr, x + 60, 40, 60, 0, M_PI);
        cairo_line_to(cr, x, 0);
        cairo_line_to(cr, x + 120, 0);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xC93552));
        cairo_fill(cr);
    }
    Dice dice(77);
    for (int i = 0; i < 24; ++i) {
        // The range 280 to 1000 keeps the sparkles between the curtains, whose inner edges reach
        // 260 and 1020 at most, even for the largest size of 14.
        AddTwinklePath(cr, dice.Between(280, 1000), dice.Between(90, 460), dice.Between(6, 14));
        SetColour(cr, Hex(0xFFE07A, 0.9));
        cairo_fill(cr);
    }
}

void Beach(cairo_t* cr) {
    Sky(cr, 0x7FD0FF, 0xDDF5FF, 400);
    SoftDisc(cr, 1040, 140, 110, Hex(0xFFE27A), 0.75);
    Cloud(cr, 300, 130, 55);
    // The sea starts 40 above the end of the sky and ends at 530, behind the sand's wavy edge, so
    // no gap shows at either seam.
    StageBand(cr, 360, 530);
    FillPathDown(cr, 360, 530, Hex(0x3FB6E0), Hex(0x7FDDF0));
    // The wave marks step through three rows, 395, 415 and 435. Adding 270 keeps the number from
    // going negative at the left, where the remainder would be negative too and lift a mark out of
    // its row.
    for (int x = -270; x < Scenery::right; x += 90)
        FillEllipse(cr, x + 45, 395 + 20 * (((x + 270) / 90) % 3), 30, 4, Hex(0xFFFFFF, 0.7));
    // Sand with a frothy edge.
    cairo_move_to(cr, -240, 520);
    // A curve ends where the next one starts, 80 further on, which makes a chain of low bumps.
    // Their crests lie at about 509, since the control points at 505 only pull the line three
    // quarters of the way.
    for (int x = -240; x <= Scenery::right; x += 80) cairo_curve_to(cr, x + 20, 505, x + 60, 505, x + 80, 520);
    cairo_line_to(cr, Scenery::right + 80, Scenery::bottom);
    cairo_line_to(cr, -240, Scenery::bottom);
    cairo_close_path(cr);
    FillPathDown(cr, 500, Scenery::bottom, Hex(0xFFEBB5), Hex(0xF7D58C));
    // A palm on the left, a parasol and a bucket on the right.
    cairo_move_to(cr, 120, 560);
    cairo_curve_to(cr, 150, 420, 190, 320, 250, 250);
    SetColour(cr, Hex(0xB07A4A));
    cairo_set_line_width(cr, 30);
    // The cap stays set on the context, so the palm leaves and the parasol's pole below get round
    // ends as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The leaves fan out from 171 degrees, nearly straight left, over the top to about 373,
        // just below the right. The 60 added to the end point's height makes the tips droop.
        const double a = M_PI * (0.95 + i * 0.28);
        cairo_move_to(cr, 250, 250);
        cairo_curve_to(cr, 250 + 90 * std::cos(a - 0.3), 250 + 90 * std::sin(a - 0.3) - 30, 250 + 160 * std::cos(a),
                       250 + 160 * std::sin(a) + 20, 250 + 180 * std::cos(a), 250 + 180 * std::sin(a) + 60);
        SetColour(cr, Hex(0x4CB85C));
        cairo_set_line_width(cr, 26);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 1010, 660);
    cairo_line_to(cr, 1040, 430);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 1040, 420);
        // Four wedges of 45 degrees make up the half circle, pink and white in turn. Their shared
        // tip lies 10 units above the arc's centre.
        cairo_arc(cr, 1040, 430, 150, M_PI + i * M_PI / 4, M_PI + (i + 1) * M_PI / 4);
        cairo_close_path(cr);
        SetColour(cr, Hex(i % 2 ? 0xFFFFFF : 0xFF6F91));
        cairo_fill(cr);
    }
    // A sand bucket with its handle and a spade stuck in the sand beside it.
    cairo_new_sub_path(cr);
    // Going backwards from 0 to pi takes the arc over the top. The handle is drawn before the
    // bucket, so the rim hides its ends.
    cairo_arc_negative(cr, 875, 602, 34, 0, M_PI);
    SetColour(cr, Hex(0x3A8FC4));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    OutlinedPath(cr, [&] {
        cairo_move_to(cr, 836, 600);
        cairo_line_to(cr, 914, 600);
        cairo_line_to(cr, 902, 676);
        cairo_curve_to(cr, 890, 684, 860, 684, 848, 676);
        cairo_close_path(cr);
    }, Hex(0x6CC8F5), Hex(0x3A8FC4), 3);
    OutlinedPath(cr, [&] { RoundedRectPath(cr, 830, 592, 90, 16, 8); }, Hex(0xA8E2FF), Hex(0x3A8FC4), 3);
    FillEllipse(cr, 856, 632, 8, 18, Hex(0xFFFFFF, 0.45));
    OutlinedPath(cr, [&] {
        RoundedRectPath(cr, 942, 588, 12, 54, 5);
        Ellipse(cr, 948, 652, 16, 20);
    }, Hex(0xFFC94A), Hex(0xC98A2E), 3);
    AddTwinklePath(cr, 760, 650, 22);
    SetColour(cr, Hex(0xFF9F6A));
    cairo_fill(cr);
}

// Puts the hills down first, the castle over them, and the meadow path last, starting at the very
// corners of the gate.
void Castle(cairo_t* cr) {
    Sky(cr, 0xFFD6EC, 0xFFF4FA, 720);
    Cloud(cr, 180, 140, 55);
    Cloud(cr, 1110, 110, 45);
    Hill(cr, 300, 380, 600, Hex(0xB9E8A8));
    Hill(cr, 1000, 420, 600, Hex(0xA5DD95));
    // The castle: walls, four towers with pointed roofs and flags, a gate.
    const Colour wall = Hex(0xFFF4FA), roof = Hex(0xB58CFF);
    Rect(cr, 420, 300, 440, 240, wall);
    // Eight battlements, the last at 805, reach 4 units into the wall so that no seam shows.
    for (int x = 420; x < 860; x += 55) Rect(cr, x, 280, 30, 24, wall);
    // A row holds the middle x, the height of the wall's top and the width. The first tower spans
    // 360 to 440 and 200 to 540; all of them stand on 540, whatever their top.
    const double towers[][3] = {{400, 200, 80}, {560, 150, 70}, {720, 150, 70}, {880, 200, 80}};
    for (const auto& t : towers) {
        Rect(cr, t[0] - t[2] / 2, t[1], t[2], 540 - t[1], wall);
        cairo_move_to(cr, t[0] - t[2] / 2 - 14, t[1]);
        cairo_line_to(cr, t[0], t[1] - 120);
        cairo_line_to(cr, t[0] + t[2] / 2 + 14, t[1]);
        cairo_close_path(cr);
        SetColour(cr, roof);
        cairo_fill(cr);
        cairo_move_to(cr, t[0], t[1] - 120);
        cairo_line_to(cr, t[0], t[1] - 165);
        SetColour(cr, Hex(0x9A86B8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, t[0], t[1] - 165);
        cairo_line_to(cr, t[0] + 38, t[1] - 152);
        cairo_line_to(cr, t[0], t[1] - 140);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xFF7FA8));
        cairo_fill(cr);
        RoundedRectPath(cr, t[0] - 12, t[1] + 40, 24, 40, 12);
        SetColour(cr, Hex(0x8FD3F4));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 640, 460, 55, M_PI, 2 * M_PI);
    cairo_line_to(cr, 695, 540);
    cairo_line_to(cr, 585, 540);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xC98B5E));
    cairo_fill(cr);
    // The path to the gate through the meadow.
    cairo_move_to(cr, 585, 540);
    cairo_line_to(cr, 695, 540);
    // Both sides move out by 342, so the path stays centred on x = 640 under the gate.
    cairo_line_to(cr, 1037, Scenery::bottom);
    cairo_line_to(cr, 243, Scenery::bottom);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF3E2C0));
    cairo_fill(cr);
    Dice dice(44);
    for (int i = 0; i < 14; ++i) Flower(cr, dice.Between(20, 1260), dice.Between(580, 710), 11, 0xFFFFFF);
}

void NightSky(cairo_t* cr) {
    Sky(cr, 0x26215E, 0x6A54B8, 720);
    FillEllipse(cr, 1020, 150, 80, 80, Hex(0xFFF3B0));
    // A second disc, shifted up and to the right, cuts the moon to a crescent. Its colour is close
    // to the sky's at that height, so it must change along with the sky's gradient.
    FillEllipse(cr, 1055, 125, 70, 70, Hex(0x2E2870));
    Dice dice(90);
    for (int i = 0; i < 80; ++i) {
        // The stars end at 480, above the hills' crests at about 532 and 555, and are drawn after
        // the moon, so some may lie over it.
        AddTwinklePath(cr, dice.Between(Scenery::left + 10, Scenery::right - 10), dice.Between(Scenery::top + 10, 480),
                       dice.Between(5, 14));
        SetColour(cr, Hex(0xFFF6C0, dice.Between(0.6, 1)));
        cairo_fill(cr);
    }
    Hill(cr, 250, 470, 650, Hex(0x4A3E96));
    Hill(cr, 1050, 500, 600, Hex(0x3A2F80));
    // Little houses with lit windows on the hills.
    for (const auto& [x, y] : {std::pair{180.0, 560.0}, std::pair{330.0, 590.0}, std::pair{980.0, 600.0}}) {
        Rect(cr, x - 40, y - 50, 80, 70, Hex(0x5E4FA8));
        cairo_move_to(cr, x - 52, y - 50);
        cairo_line_to(cr, x, y - 95);
        cairo_line_to(cr, x + 52, y - 50);
        cairo_close_path(cr);
        SetColour(cr, Hex(0x2A2266));
        cairo_fill(cr);
        Rect(cr, x - 12, y - 30, 24, 24, Hex(0xFFE07A));
    }
}

void UnderTheSea(cairo_t* cr) {
    Sky(cr, 0x7FE0F0, 0x2C7FC8, 720);
    // Starting at -1 puts a shaft of light in the left margin, and the leftward lean is made up
    // for by going on past the right edge.
    for (int i = -1; i < 6; ++i) {
        cairo_move_to(cr, 155 + i * 260, Scenery::top);
        cairo_line_to(cr, 235 + i * 260, Scenery::top);
        cairo_line_to(cr, 115 + i * 260, Scenery::bottom);
        cairo_line_to(cr, 55 + i * 260, Scenery::bottom);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xFFFFFF, 0.12));
        cairo_fill(cr);
    }
    cairo_move_to(cr, Scenery::left, 610);
    cairo_line_to(cr, 0, 600);
    cairo_curve_to(cr, 300, 560, 900, 640, 1280, 590);
    cairo_line_to(cr, Scenery::right, 580);
    cairo_line_to(cr, Scenery::right, Scenery::bottom);
    cairo_line_to(cr, Scenery::left, Scenery::bottom);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xF7E2A8));
    cairo_fill(cr);
    // Seaweed, coral, shells, fish and bubbles.
    for (const double x : {90.0, 160.0, 1120.0, 1200.0}) {
        cairo_move_to(cr, x, 640);
        cairo_curve_to(cr, x - 40, 540, x + 40, 460, x, 360);
        SetColour(cr, Hex(0x4CC47A));
        cairo_set_line_width(cr, 20);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int b = 0; b < 3; ++b) {
        cairo_move_to(cr, 950, 640);
        // Three branches share one root; the middle tip is 40 higher, at (950, 460). They still
        // have the round caps set for the seaweed.
        cairo_line_to(cr, 900 + b * 50, 500 - (b % 2) * 40);
        SetColour(cr, Hex(0xFF7F9F));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    const std::uint32_t fish[] = {0xFFB03F, 0xFF7FA8, 0xFFE066};
    const double fishAt[][2] = {{260, 200}, {980, 260}, {760, 120}};
    for (int i = 0; i < 3; ++i) {
        const double x = fishAt[i][0], y = fishAt[i][1];
        // The fish look left: the eye is 22 left of the middle and the tail starts at 40 on the
        // right, inside the body's 46, so the two join.
        FillEllipse(cr, x, y, 46, 28, Hex(fish[i]));
        cairo_move_to(cr, x + 40, y);
        cairo_line_to(cr, x + 78, y - 24);
        cairo_line_to(cr, x + 78, y + 24);
        cairo_close_path(cr);
        SetColour(cr, Hex(fish[i]));
        cairo_fill(cr);
        FillEllipse(cr, x - 22, y - 6, 7, 7, Hex(0x3A2233));
    }
    Dice dice(63);
    for (int i = 0; i < 30; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, dice.Between(Scenery::left + 20, Scenery::right - 20), dice.Between(Scenery::top + 20, 560),
                  dice.Between(6, 18), 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void CandyLand(cairo_t* cr) {
    Sky(cr, 0xBFE8FF, 0xFFF0F6, 720);
    const std::uint32_t bands[] = {0xFF8F8F, 0xFFC47A, 0xFFF08A, 0x9BE89A, 0x8FC8FF, 0xC8A8FF};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The step between radii equals the line width of 34, so the bands meet without gap or
        // overlap: the first covers 543 to 577, the second 509 to 543.
        cairo_arc(cr, 640, 620, 560 - i * 34, M_PI, 2 * M_PI);
        SetColour(cr, Hex(bands[i]));
        cairo_set_line_width(cr, 34);
        cairo_stroke(cr);
    }
    Cloud(cr, 110, 590, 70);
    Cloud(cr, 1170, 590, 70);
    Hill(cr, 300, 500, 600, Hex(0xFFC7DC));
    Hill(cr, 1000, 530, 600, Hex(0xFFB3CF));
    // Lollipops and candy canes along the hills.
    const double pops[][2] = {{160, 470}, {1120, 480}, {340, 540}, {950, 545}};
    for (int i = 0; i < 4; ++i) {
        const double x = pops[i][0], y = pops[i][1];
        // The stick starts at the middle of the sweet and is drawn first, so the discs cover its
        // upper end.
        Rect(cr, x - 5, y, 10, 140, Hex(0xFFFFFF));
        for (int r = 0; r < 3; ++r) {
            cairo_new_path(cr);
            // Radii of 48, 33 and 18, painted from large to small, leave rings: coloured, white,
            // coloured.
            cairo_arc(cr, x, y, 48 - r * 15, 0, 2 * M_PI);
            SetColour(cr, Hex(r % 2 ? 0xFFFFFF : (i % 2 ? 0x8FC8FF : 0xFF7FA8)));
            cairo_fill(cr);
        }
    }
    Dice dice(52);
    for (int i = 0; i < 26; ++i) FillEllipse(cr, dice.Between(20, 1260), dice.Between(600, 710), 9, 5, Hex(bands[i % 6]));
}

} // namespace

// Collects everything in one list: pair icons, the room, the photo places, then tabs and buttons.
// The model pictures are only read; the icons are new pictures with names of their own.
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
        // The key is the name up to and including its first underscore, so a picture called
        // shoes_3 would be looked up as "shoes_" and listed as ui_shoes_3. Names with another
        // prefix are passed over.
        const auto family = families.find(picture.name.substr(0, underscore + 1));
        if (family == families.end()) continue;
        out.push_back({"dressup", "ui_" + picture.name, Icon(family->second, picture.image)});
    }
    out.push_back(Backdrop("bg_dressup", DressingRoom));
    // The photo set's places: a garden, a stage, a beach, a castle, a starry night, under the sea, candy land.
    const std::function<void(cairo_t*)> places[] = {Garden, Stage, Beach, Castle, NightSky, UnderTheSea, CandyLand};
    // The position in the array gives the number, from photo_1 for the garden to photo_7 for candy
    // land, so reordering it changes which place a number shows. The check stops the build if
    // Photos and the painters differ in count.
    static_assert(std::size(places) == salonitems::Photos);
    for (int i = 0; i < salonitems::Photos; ++i) out.push_back(Backdrop("photo_" + std::to_string(i + 1), places[i]));
    out.push_back(Tab("dress_tab", 0xEFE3FF, 0xD2BDF5));
    out.push_back(Tab("dress_tab_on", 0xFFE3EE, 0xFFB3CF));
    out.push_back(Draw("dress_reset", 124, ResetEntry));
    out.push_back(Draw("dress_btn_save", 132, SaveButton));
    out.push_back(Draw("dress_btn_home", 132, BackBadge));
    out.push_back(Draw("dress_btn_bg", 132, BackgroundButton));
    out.push_back(Draw("dress_btn_pet", 132, PetButton));
    out.push_back(Draw("dress_btn_effect", 132, EffectButton));
    return out;
}

} // namespace salonart
