// The spa's pictures: the bathroom, the thirteen tools (each its own shape),
// what they leave on the model, the hoods, the perfumes and their sparkles.
#include "ArtSets.h"
#include "Painting.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace salonart {

namespace {

// Default outline colour. Several painters also mix it into a fill colour to get a darker outline
// that still belongs to that shape, so changing it shifts those derived shades too.
const Colour Ink = Hex(0x7A4A63);
// Default outline width. BlushBrush strokes its tuft by hand at twice this value, so the two
// places must stay in step if the outline is ever made thicker.
constexpr double Line = 5;

// Outlined shape, the outline outside the fill.
void Shape(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line = Ink,
           double width = Line) {
    // Callers give only a path callback, and the colour and width defaults keep the house style in
    // one place. The callback should build a path and leave the cairo matrix as it found it, which
    // is why the callbacks that rotate a part wrap it in save and restore.
    OutlinedPath(cr, path, fill, line, width);
}

// Both halves meet at the lower tip, 0.9 s below cy, and at the notch, 0.45 s above it. The outer
// control points lie at 1.5 s but the curve stays well inside them, so size is nominal: a size of
// 50 gives a heart about 41 wide, and its middle is not exactly at cy.
void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.5, cy - s * 0.1, cx - s * 0.6, cy - s * 1.2, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.2, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry) { FillEllipse(cr, cx, cy, rx, ry, Hex(0xFFFFFF, 0.7)); }

// Pictures are drawn at this share of the size they are shown at: the spa's atlas has to
// fit its memory budget next to the model's, and soft cartoon shapes stay clean scaled up.
constexpr double Res = 0.6;

// One picture drawn about its centre; width, height and ppu are those of the picture as shown.
Picture Draw(const char* name, int width, int height, const std::function<void(cairo_t*)>& paint, float ppu = 100,
             double res = Res) {
    // The name is a bare pointer, and the numbered pictures pass c_str() of a temporary string
    // that dies at the end of the calling statement, so it must not be held longer than that. The
    // calls below leave res at its default and change only ppu.
    return PaintPicture("spa", name, width, height, paint, ppu, res);
}

// Warm tiles, a tub full of bubbles, a round mirror, towels and a plant.
void Bathroom(cairo_t* cr) {
    StageBand(cr, Scenery::top, 540);
    // The gradient runs from 0 to 520 although the band itself reaches from Scenery::top down to
    // 540; the last stretch above the floor is hidden by the white strip painted further down.
    FillPathDown(cr, 0, 520, Hex(0xFFE9DC), Hex(0xFFDCCF));
    // Wall tiles.
    for (int row = -2; row < 9; ++row)
        for (int col = -3; col < 20; ++col) {
            // Tiles are 72 by 56 on a 78 by 62 grid, which leaves joints of 6. Odd rows move half
            // a step: row 0 starts column 0 at x -30, row 1 at x 9. The test is != 0 because row
            // starts at -2 and -1 % 2 is -1 in C++. Row 8 runs from 502 to 558, past the floor
            // line, so the floor has to be painted after the tiles.
            RoundedRectPath(cr, col * 78 + (row % 2 != 0 ? 39 : 0) - 30, row * 62 + 6, 72, 56, 12);
            // One tile in three is lighter, along diagonals. Adding 30 keeps the sum positive (the
            // lowest is -2 - 3 + 30 = 25) and, being a multiple of 3, does not move the pattern.
            SetColour(cr, Hex((row + col + 30) % 3 == 0 ? 0xFFF4EC : 0xFFEDE3, 0.9));
            cairo_fill(cr);
        }
    // Floor.
    StageBand(cr, 540, Scenery::bottom);
    FillPathDown(cr, 540, Scenery::bottom, Hex(0xF9C7C2), Hex(0xF2B2B6));
    for (int i = -3; i < 13; ++i) {
        cairo_move_to(cr, i * 160 - 40, 540);
        // Each seam is laid out by its x at y 540 (160 i - 40) and at y 720 (200 i - 200), a drift
        // of 40 i - 160 over 180 units. The last term carries that same slope on from 720 to
        // Scenery::bottom, so the angle holds whatever the bottom is. Seam 4 stays upright at x
        // 600, while seam 0 goes from -40 to -200 at y 720 and the others fan out likewise.
        cairo_line_to(cr, i * 200 - 200 + (i * 40 - 160) * (Scenery::bottom - 720) / 180, Scenery::bottom);
        SetColour(cr, Hex(0xFFFFFF, 0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // This strip straddles the meeting line at 540 and covers the ends of the tiles and floor
    // seams there, so it must come after both.
    StageBand(cr, 528, 544);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    // A round mirror in the middle of the wall.
    Shape(cr, [&] { Circle(cr, 640, 190, 118); }, Hex(0xFFD27A), Hex(0xE0A24A), 6);
    // The glass is 20 smaller in radius than the frame, which leaves the golden ring. The gradient
    // limits 92 and 288 are 190 minus and plus 98, so they must follow any change of centre or
    // radius.
    Circle(cr, 640, 190, 98);
    FillPathDown(cr, 92, 288, Hex(0xD8F4FF), Hex(0xB8E4F6));
    cairo_move_to(cr, 585, 150);
    cairo_line_to(cr, 620, 115);
    cairo_move_to(cr, 600, 190);
    cairo_line_to(cr, 665, 125);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A shelf of bottles on the left.
    RoundedRectPath(cr, 70, 250, 300, 18, 9);
    SetColour(cr, Hex(0xE8A87C));
    cairo_fill(cr);
    const std::uint32_t bottles[] = {0xA8E6CF, 0xFFB7D5, 0xC7B8FF, 0xFFE08A};
    for (int i = 0; i < 4; ++i) {
        // Heights alternate between 60 and 90, and each bottle is drawn upward from 250, the top
        // of the shelf, so all of them stand on it. The white cap is centred on the width of 44
        // and dips 2 into the bottle to leave no gap.
        const double x = 100 + i * 70, h = 60 + (i % 2) * 30;
        Shape(cr, [&] { RoundedRectPath(cr, x, 250 - h, 44, h, 14); }, Hex(bottles[i]), Hex(0xB07A8F), 3);
        RoundedRectPath(cr, x + 14, 250 - h - 16, 16, 18, 5);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // Towels on a rail.
    RoundedRectPath(cr, 90, 350, 260, 12, 6);
    SetColour(cr, Hex(0xD9A0B8));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        Shape(cr, [&] { RoundedRectPath(cr, 110 + i * 120, 356, 100, 150, 20); }, Hex(i == 0 ? 0xFFC2D6 : 0xBDE8F5),
              Hex(0xC98BA6), 3);
        for (int s = 0; s < 3; ++s) {
            cairo_rectangle(cr, 110 + i * 120, 440 + s * 18, 100, 7);
            SetColour(cr, Hex(0xFFFFFF, 0.6));
            cairo_fill(cr);
        }
    }
    // The tub on the right, brimming with bubbles.
    Shape(cr, [&] {
        cairo_move_to(cr, 860, 430);
        cairo_line_to(cr, 1250, 430);
        cairo_curve_to(cr, 1250, 560, 1190, 600, 1120, 600);
        cairo_line_to(cr, 990, 600);
        cairo_curve_to(cr, 920, 600, 860, 560, 860, 430);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF), Hex(0xE7A9BF), 5);
    for (double x : {905.0, 1205.0}) Shape(cr, [&] { RoundedRectPath(cr, x - 14, 595, 28, 40, 12); }, Hex(0xFFD27A), Hex(0xE0A24A), 3);
    Dice dice(31);
    for (int i = 0; i < 22; ++i) {
        // Separate declarators are evaluated left to right, so the dice are read as x, then y,
        // then r. Reordering them or adding a draw rearranges all the bubbles that follow. The
        // centres lie around the rim at y 430, and painting after the tub lets the foam hide parts
        // of its edge.
        const double x = dice.Between(880, 1230), y = dice.Between(380, 440), r = dice.Between(16, 34);
        Shape(cr, [&] { Circle(cr, x, y, r); }, Hex(0xF4FBFF), Hex(0xB8DDF0), 2);
        FillEllipse(cr, x - r * 0.35, y - r * 0.35, r * 0.22, r * 0.16, Hex(0xFFFFFF));
    }
    // A plant by the tub.
    for (int i = 0; i < 7; ++i) {
        // The half turn added in the rotate call cancels the one here, so the leaf turns by (i -
        // 3) * 0.32: leaf 3 stands upright and leaves 0 and 6 lean 0.96 radians to either side.
        // Each ellipse lies from 10 to 130 above the pivot, which makes the leaves spread from one
        // point.
        const double a = -M_PI / 2 + (i - 3) * 0.32;
        cairo_save(cr);
        cairo_translate(cr, 790, 500);
        cairo_rotate(cr, a + M_PI / 2);
        Ellipse(cr, 0, -70, 16, 60);
        // Cairo stores path points already transformed, so the leaf keeps its tilt after the
        // restore and only the following drawing goes back to stage coordinates.
        cairo_restore(cr);
        SetColour(cr, Hex(i % 2 == 0 ? 0x8FD9A8 : 0x6CC48F));
        cairo_fill(cr);
    }
    // The pot is painted after the leaves so that it covers their feet.
    Shape(cr, [&] {
        cairo_move_to(cr, 750, 490);
        cairo_line_to(cr, 830, 490);
        cairo_line_to(cr, 815, 560);
        cairo_line_to(cr, 765, 560);
        cairo_close_path(cr);
    }, Hex(0xFFB38A), Hex(0xD98A66), 3);
}

// The scale also applies to outline widths and is not undone here, so nothing else should be drawn
// on the same context afterwards unless it is meant to be scaled. The carried tool uses 0.95 and
// the worn apron 1.25. Strap and ties come first so that the body covers their inner ends.
void Apron(cairo_t* cr, double s) {
    cairo_scale(cr, s, s);
    // Neck strap and side ties.
    cairo_move_to(cr, -34, -70);
    cairo_curve_to(cr, -34, -100, 34, -100, 34, -70);
    SetColour(cr, Hex(0xE86A9A));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 50, -8);
        cairo_curve_to(cr, side * 80, -4, side * 82, 18, side * 72, 34);
        cairo_stroke(cr);
    }
    const auto body = [&] {
        cairo_move_to(cr, -38, -72);
        cairo_line_to(cr, 38, -72);
        cairo_line_to(cr, 48, -10);
        cairo_curve_to(cr, 72, 30, 72, 70, 62, 86);
        cairo_curve_to(cr, 20, 98, -20, 98, -62, 86);
        cairo_curve_to(cr, -72, 70, -72, 30, -48, -10);
        cairo_close_path(cr);
    };
    Shape(cr, body, Hex(0xFF9EC4));
    // A frilly hem and a heart pocket.
    for (int i = 0; i < 7; ++i) Circle(cr, -54 + i * 18, 88, 9);
    // All seven circles are one path, so this single fill paints the whole hem. Their radius of 9
    // is half the spacing of 18, so neighbours just touch, from x -54 to 54.
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    Shape(cr, [&] { HeartPath(cr, 0, 34, 50); }, Hex(0xFFFFFF), Hex(0xE86A9A), 3);
    Shine(cr, -22, -50, 8, 14);
}

void Comb(cairo_t* cr) {
    Shape(cr, [&] {
        RoundedRectPath(cr, -92, -34, 184, 30, 14);
        // Fifteen teeth of width 7 stand 11.8 apart, leaving gaps of 4.8. They begin at y -10, 6
        // inside the back, which ends at -4, so back and teeth merge into one silhouette. The two
        // outer teeth are 10 shorter, 34 instead of 44.
        for (int i = 0; i < 15; ++i) RoundedRectPath(cr, -86 + i * 11.8, -10, 7, 44 - (i == 0 || i == 14 ? 10 : 0), 3.5);
    }, Hex(0xB58CFF));
    Shine(cr, -40, -24, 30, 5);
}

// The cap colour is used only with a pump. The pump comes first because its stem ends at y -58, 2
// below the body's top, and the body then covers that end.
void Bottle(cairo_t* cr, const Colour& body, const Colour& cap, bool pump) {
    if (pump) {
        Shape(cr, [&] {
            RoundedRectPath(cr, -12, -92, 24, 34, 6);
            RoundedRectPath(cr, -12, -98, 48, 14, 7);
        }, cap);
    }
    Shape(cr, [&] { RoundedRectPath(cr, -46, -60, 92, 150, 30); }, body);
    // A label with bubbles on it.
    Shape(cr, [&] { RoundedRectPath(cr, -32, -18, 64, 62, 16); }, Hex(0xFFFFFF), Mix(body, Ink, 0.4), 2.5);
    // The first entry names std::tuple and so fixes the element type for the plain braces after
    // it. The lambda captures x, y and r, which are structured bindings, and that needs C++20.
    for (auto [x, y, r] : {std::tuple{-10.0, 0.0, 12.0}, {12.0, 14.0, 9.0}, {-6.0, 26.0, 7.0}})
        Shape(cr, [&] { Circle(cr, x, y, r); }, Hex(0xD9F3FF), Hex(0x7FC8E8), 2);
    Shine(cr, -30, -30, 7, 20);
}

void ShowerHead(cairo_t* cr) {
    // Handle down to the right, head tilted to pour downward.
    Shape(cr, [&] {
        // The handle is drawn straight down from the pivot at (30, 20) and tilted by -0.7 radians,
        // which puts its far end about 58 to the right and 69 below the pivot. Restoring inside
        // the callback keeps the tilt out of the outline and of the shapes that follow.
        cairo_save(cr);
        cairo_translate(cr, 30, 20);
        cairo_rotate(cr, -0.7);
        RoundedRectPath(cr, -16, 0, 32, 90, 16);
        cairo_restore(cr);
    }, Hex(0x9ADCEB));
    Shape(cr, [&] { Ellipse(cr, -14, -4, 74, 60); }, Hex(0xC7F0F8));
    Shape(cr, [&] { Ellipse(cr, -14, 6, 56, 40); }, Hex(0x7CCDE0), Mix(Hex(0x7CCDE0), Ink, 0.5), 2.5);
    // The outer rows shift by 9, half the spacing of 18, so the holes are staggered. For row -1
    // the remainder is -1, so the top row moves left while the bottom row moves right.
    for (int row = -1; row <= 1; ++row)
        for (int col = -2; col <= 2; ++col) Circle(cr, -14 + col * 18 + (row % 2) * 9, 6 + row * 13, 4);
    SetColour(cr, Hex(0x2F7FA0));
    cairo_fill(cr);
    Shine(cr, -48, -34, 16, 8);
}

void Stream(cairo_t* cr) {
    Dice dice(5);
    for (int i = 0; i < 9; ++i) {
        const double x = -48 + i * 12;
        cairo_move_to(cr, x, -100);
        cairo_curve_to(cr, x + 4, -40, x - 4, 20, x + 2, 96);
        SetColour(cr, Hex(0x6EC9F0, 0.55));
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        const double x = dice.Between(-55, 55), y = dice.Between(-80, 90);
        // The drop is pointed at y - 10 and round at y + 8; the second curve runs back up the left
        // side to the tip, so the path closes on itself.
        cairo_move_to(cr, x, y - 10);
        cairo_curve_to(cr, x + 7, y, x + 7, y + 8, x, y + 8);
        cairo_curve_to(cr, x - 7, y + 8, x - 7, y, x, y - 10);
        SetColour(cr, Hex(0xBFEFFF));
        // The path has to survive this fill, because the stroke below outlines the same drop. A
        // plain fill would clear it and the outline would vanish.
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x3F9FD0));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Tube(cairo_t* cr) {
    // A squeeze tube standing on its cap, crimped at the top.
    Shape(cr, [&] {
        cairo_move_to(cr, -40, -86);
        cairo_line_to(cr, 40, -86);
        cairo_line_to(cr, 30, 60);
        cairo_line_to(cr, -30, 60);
        cairo_close_path(cr);
    }, Hex(0x9BE7C4));
    // Crimp and cap overlap the body's edges at y -86 and 60 and are painted later, so the body's
    // outline does not show through at either joint.
    Shape(cr, [&] { RoundedRectPath(cr, -44, -100, 88, 18, 4); }, Hex(0x6CCFA4));
    Shape(cr, [&] { RoundedRectPath(cr, -22, 58, 44, 40, 10); }, Hex(0xFFB7D5));
    Shape(cr, [&] { HeartPath(cr, 0, -20, 44); }, Hex(0xFFFFFF), Hex(0x4FAF85), 2.5);
    Shine(cr, -22, -50, 6, 24);
}

void Dryer(cairo_t* cr) {
    Shape(cr, [&] {
        // A turn of 0.25 radians swings the lower end of the handle to the left. It is painted
        // before the barrel, whose circle reaches down to y 30 and hides the handle's top at the
        // pivot.
        cairo_save(cr);
        cairo_translate(cr, 20, 10);
        cairo_rotate(cr, 0.25);
        RoundedRectPath(cr, -20, 0, 40, 90, 18);
        cairo_restore(cr);
    }, Hex(0xFFB0C8));
    // Barrel pointing left with a nozzle.
    Shape(cr, [&] {
        // Barrel and round housing form one path, and the rectangle ends at x 0, well inside the
        // circle, which begins at x -28. They therefore share one outline with no line between
        // them.
        RoundedRectPath(cr, -90, -50, 90, 44, 12);
        Circle(cr, 30, -28, 58);
    }, Hex(0xFF8FB4));
    Shape(cr, [&] { Circle(cr, 30, -28, 34); }, Hex(0xFFF1F6), Hex(0xE05A8A), 3);
    for (int i = 0; i < 3; ++i) {
        // cairo_arc first draws a straight line from the current point if there is one; starting a
        // new sub-path rules that out. With y pointing down, the angles from 0.3 to 2.6 sweep
        // through the bottom, and the radii 10, 19 and 28 stay inside the vent's 34.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 30, -28, 10 + i * 9, 0.3, 2.6);
        SetColour(cr, Hex(0xE05A8A, 0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Shine(cr, 12, -66, 16, 7);
    Shape(cr, [&] { RoundedRectPath(cr, 30, 40, 16, 22, 5); }, Hex(0xFFE07A), Ink, 2);
}

void Air(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        const double y = -42 + i * 28;
        cairo_move_to(cr, 70, y);
        cairo_curve_to(cr, 30, y - 14, 0, y + 14, -40, y);
        cairo_curve_to(cr, -60, y - 7, -70, y + 4, -60, y + 10);
        SetColour(cr, Hex(0xFFFFFF, 0.9));
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The same curve is stroked twice, first 9 wide in white and then 4 wide in blue, which
        // leaves a white edge of 2.5 on each side. Preserving the path here is what allows the
        // second stroke.
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0x9AD8F0, 0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void PaddleBrush(cairo_t* cr) {
    Shape(cr, [&] { RoundedRectPath(cr, -14, 10, 28, 100, 14); }, Hex(0xFFB36B));
    Shape(cr, [&] { Ellipse(cr, 0, -50, 48, 62); }, Hex(0xFFC98A));
    Ellipse(cr, 0, -50, 36, 50);
    SetColour(cr, Hex(0x8C5A7A));
    cairo_fill(cr);
    for (int row = -3; row <= 3; ++row)
        for (int col = -2; col <= 2; ++col) {
            const double x = col * 13 + (row % 2) * 6, y = -50 + row * 13;
            // Dots are kept only if their centres fall in a 30 by 44 ellipse, 6 inside the 36 by
            // 50 pad, so that a dot of radius 4 does not hang over the edge. Row 0, column 2 has x
            // 26 and gives 676 / 900 = 0.75, so it stays; row 3, column 2 has x 32 and already
            // exceeds 1 on the first term.
            if ((x * x) / (30.0 * 30) + ((y + 50) * (y + 50)) / (44.0 * 44) > 1) continue;
            Circle(cr, x, y, 4);
            SetColour(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
        }
}

// The seed fixes the arrangement, and spread limits the centres rather than the tips. A picture
// needs room for spread plus the largest r: spa_shine uses 55 + 18 = 73, just inside half of its
// 150.
void Sparkles(cairo_t* cr, std::uint32_t seed, const Colour& colour, int count, double spread) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.Between(-spread, spread), y = dice.Between(-spread, spread), r = dice.Between(8, 18);
        AddTwinklePath(cr, x, y, r);
        SetColour(cr, Mix(colour, Hex(0xFFFFFF), dice.Between(0, 0.5)));
        cairo_fill(cr);
    }
}

void Jar(cairo_t* cr) {
    Shape(cr, [&] { RoundedRectPath(cr, -70, -20, 140, 86, 24); }, Hex(0xD9C7FF));
    Shape(cr, [&] { RoundedRectPath(cr, -76, -36, 152, 26, 10); }, Hex(0xB49BFF));
    // The cream peaks over the rim.
    Shape(cr, [&] {
        // The cream starts and ends at y -36, the top edge of the rim, so it appears to rise out
        // of the jar. It is painted after the rim for the same reason.
        cairo_move_to(cr, -60, -36);
        cairo_curve_to(cr, -50, -70, -20, -60, -10, -72);
        cairo_curve_to(cr, 0, -92, 14, -60, 30, -66);
        cairo_curve_to(cr, 50, -72, 56, -50, 60, -36);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF), Hex(0xB49BFF), 3);
    Shape(cr, [&] { StarPath(cr, 0, 24, 22, 10, 5); }, Hex(0xFFE07A), Hex(0xD9A23A), 2);
    Shine(cr, -48, 10, 6, 16);
}

void SprayBottle(cairo_t* cr) {
    // Trigger head and nozzle on top, round body below.
    Shape(cr, [&] {
        RoundedRectPath(cr, -30, -96, 60, 34, 10);
        RoundedRectPath(cr, -56, -90, 30, 14, 6);
    }, Hex(0xFFFFFF));
    Shape(cr, [&] {
        cairo_move_to(cr, 10, -64);
        cairo_curve_to(cr, 30, -60, 34, -40, 22, -30);
        cairo_line_to(cr, 14, -40);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF));
    // The neck reaches 2 below the top of the body at y -48, and the body is painted over it so
    // that the joint stays hidden.
    Shape(cr, [&] { RoundedRectPath(cr, -16, -66, 32, 20, 4); }, Hex(0xBDE8F5));
    Shape(cr, [&] { RoundedRectPath(cr, -44, -48, 88, 140, 34); }, Hex(0x8FD3F4, 0.95));
    cairo_rectangle(cr, -38, 10, 76, 70);
    SetColour(cr, Hex(0x5AB8E8, 0.6));
    cairo_fill(cr);
    Shape(cr, [&] {
        cairo_move_to(cr, 0, -20);
        cairo_curve_to(cr, 16, 0, 16, 12, 0, 14);
        cairo_curve_to(cr, -16, 12, -16, 0, 0, -20);
    }, Hex(0xFFFFFF), Hex(0x3F9FD0), 2);
    Shine(cr, -28, -30, 6, 18);
}

void BlushBrush(cairo_t* cr) {
    // A slim glossy handle, a silver collar and a wide fanned tuft with pink
    // powder on its tip: a make-up brush, not a sweet on a stick.
    Shape(cr, [&] {
        cairo_move_to(cr, -9, -6);
        cairo_line_to(cr, 9, -6);
        cairo_line_to(cr, 6, 108);
        cairo_curve_to(cr, 6, 116, -6, 116, -6, 108);
        cairo_close_path(cr);
    }, Hex(0xD9588A));
    FillEllipse(cr, -3, 40, 2.5, 36, Hex(0xFFFFFF, 0.45));
    Shape(cr, [&] { RoundedRectPath(cr, -15, -32, 30, 28, 5); }, Hex(0xDCE1EA));
    for (double y : {-24.0, -13.0}) {
        cairo_rectangle(cr, -15, y, 30, 3);
        SetColour(cr, Hex(0x9AA3B5));
        cairo_fill(cr);
    }
    const auto tuft = [&] {
        cairo_move_to(cr, -14, -30);
        cairo_curve_to(cr, -26, -48, -40, -70, -36, -90);
        cairo_curve_to(cr, -30, -108, 30, -108, 36, -90);
        cairo_curve_to(cr, 40, -70, 26, -48, 14, -30);
        cairo_close_path(cr);
    };
    // The tuft needs a gradient, which Shape cannot take, so its outline is built by hand. A
    // stroke is centred on the edge, so one of width 10 puts 5 outside and 5 inside; the gradient
    // fill then hides the inner half and leaves the usual 5. The path is built twice because the
    // stroke clears it.
    tuft();
    SetColour(cr, Ink);
    cairo_set_line_width(cr, Line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    tuft();
    // The gradient starts at the top of the tuft, about y -104, with the powder pink, and fades to
    // cream at the collar.
    FillPathDown(cr, -104, -30, Hex(0xFF7FA8), Hex(0xFFF1E4));
    // Bristles fanning out from the collar.
    for (int i = -4; i <= 4; ++i) {
        // Bristles stand 2.6 apart at the collar and 7.6 at the tip, so the outermost goes from x
        // 10.4 to 30.4 and ends 8 lower than the middle one, following the rounded top. All nine
        // are stroked as one path, so the translucent colour does not build up where they crowd
        // together.
        cairo_move_to(cr, i * 2.6, -32);
        cairo_line_to(cr, i * 7.6, -96 + std::abs(i) * 2.0);
    }
    SetColour(cr, Hex(0xC9567E, 0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (auto [x, y, r] : {std::tuple{-20.0, -104.0, 3.5}, {4.0, -112.0, 2.5}, {24.0, -106.0, 3.0}})
        FillEllipse(cr, x, y, r, r, Hex(0xFF6F9A, 0.75));
}

void Mist(cairo_t* cr, const Colour& colour, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < 9; ++i) SoftDisc(cr, dice.Between(-40, 40), dice.Between(-40, 40), dice.Between(22, 36), Mix(colour, Hex(0xFFFFFF), 0.4), 0.3);
    // The next seed gives the sparkles their own sequence of draws, so they do not simply repeat
    // the positions of the puffs.
    Sparkles(cr, seed + 1, colour, 6, 52);
}

// A hood on her head: a towel turban, a shower cap, or a hat of bubbles.
void Hood(cairo_t* cr, int style, double s) {
    // Outlines shrink along with the hood: a width of 5 becomes 3.2 on her head at 0.64 and 1.65
    // on the button at 0.33.
    cairo_scale(cr, s, s);
    const std::uint32_t colours[] = {0xFFB7D5, 0xA8E6F0, 0xFFE08A, 0xC7B8FF, 0xA8E6CF, 0xFFC2A8};
    // Colour repeats every 6 styles and shape every 3, so the six hoods show each shape twice in
    // different colours: styles 0 and 3 are both turbans, for example. The style is used as an
    // index and must not be negative.
    const Colour c = Hex(colours[style % 6]);
    const Colour deep = Mix(c, Ink, 0.35);
    if (style % 3 == 0) {
        // Towel turban with a twist on top.
        Shape(cr, [&] {
            cairo_move_to(cr, -190, 60);
            cairo_curve_to(cr, -200, -70, -110, -140, 0, -140);
            cairo_curve_to(cr, 110, -140, 200, -70, 190, 60);
            cairo_curve_to(cr, 100, 30, -100, 30, -190, 60);
            cairo_close_path(cr);
        }, c, deep);
        Shape(cr, [&] { Ellipse(cr, 20, -140, 70, 46); }, Mix(c, Hex(0xFFFFFF), 0.25), deep);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -170 + i * 20, 40 - i * 50);
            cairo_curve_to(cr, -60, 10 - i * 60, 60, 10 - i * 60, 170 - i * 20, 40 - i * 50);
            SetColour(cr, deep);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    } else if (style % 3 == 1) {
        // A ruffled shower cap with dots.
        Shape(cr, [&] {
            cairo_move_to(cr, -200, 50);
            cairo_curve_to(cr, -210, -110, -100, -170, 0, -170);
            cairo_curve_to(cr, 100, -170, 210, -110, 200, 50);
            cairo_close_path(cr);
        }, c, deep);
        // Twelve circles at steps of 34.5 run from x -190 to 189.5, even on both sides. Their
        // radius of 20 is more than half the step, so they overlap into an unbroken ruffle, and
        // one path gives them one fill.
        for (int i = 0; i < 12; ++i) Circle(cr, -190 + i * 34.5, 52, 20);
        SetColour(cr, Mix(c, Hex(0xFFFFFF), 0.5));
        cairo_fill(cr);
        // Adding the style to the seed gives the two shower caps, styles 1 and 4, different dots.
        Dice dice(static_cast<std::uint32_t>(40 + style));
        for (int i = 0; i < 12; ++i) {
            Circle(cr, dice.Between(-150, 150), dice.Between(-130, 10), 11);
            SetColour(cr, Hex(0xFFFFFF, 0.85));
            cairo_fill(cr);
        }
    } else {
        // A wrap with a big bow.
        Shape(cr, [&] {
            cairo_move_to(cr, -195, 55);
            cairo_curve_to(cr, -200, -100, -100, -150, 0, -150);
            cairo_curve_to(cr, 100, -150, 200, -100, 195, 55);
            cairo_curve_to(cr, 100, 25, -100, 25, -195, 55);
            cairo_close_path(cr);
        }, c, deep);
        for (int side : {-1, 1})
            Shape(cr, [&] {
                cairo_move_to(cr, 90, -110);
                cairo_curve_to(cr, 90 + side * 40, -190, 90 + side * 90, -170, 90 + side * 70, -110);
                cairo_curve_to(cr, 90 + side * 90, -60, 90 + side * 40, -50, 90, -110);
            }, Mix(c, Hex(0xFF6F9A), 0.4), deep);
        // The knot comes last because both loops of the bow begin and end at its centre, and it
        // hides where they meet.
        Shape(cr, [&] { Circle(cr, 90, -110, 18); }, Hex(0xFFFFFF), deep, 3);
    }
    Shine(cr, -90, -90, 30, 14);
}

void PerfumeBottle(cairo_t* cr, int style) {
    const std::uint32_t glass[] = {0xFFB7D5, 0xC7B8FF, 0xA8E6CF};
    // The style counts from 0, one less than the number in the picture's name. It picks the glass
    // colour here, the body below and then the cap; the neck and cap are painted after the glass
    // so that they sit on top.
    const Colour c = Hex(glass[style % 3], 0.95);
    if (style == 0) {
        Shape(cr, [&] { Circle(cr, 0, 20, 50); }, c);
    } else if (style == 1) {
        Shape(cr, [&] { HeartPath(cr, 0, 14, 112); }, c);
    } else {
        Shape(cr, [&] { RoundedRectPath(cr, -34, -30, 68, 110, 16); }, c);
    }
    Shape(cr, [&] { RoundedRectPath(cr, -14, -50, 28, 26, 5); }, Hex(0xFFE07A));
    // Each bottle wears a different cap.
    if (style == 0) Shape(cr, [&] { Circle(cr, 0, -66, 18); }, Hex(0xFF8FB4));
    else if (style == 1) Shape(cr, [&] { StarPath(cr, 0, -68, 24, 11, 5); }, Hex(0xFFE07A));
    else Shape(cr, [&] { HeartPath(cr, 0, -66, 40); }, Hex(0xFF8FB4));
    Shine(cr, -18, 0, 6, 16);
}

void Sparkle(cairo_t* cr, int kind) {
    switch (kind) {
    case 0: Shape(cr, [&] { StarPath(cr, 0, 0, 26, 11, 5); }, Hex(0xFFE07A), Hex(0xE8A83A), 2); break;
    case 1: Shape(cr, [&] { HeartPath(cr, 0, 2, 46); }, Hex(0xFF8FB4), Hex(0xE05A8A), 2); break;
    case 2: AddTwinklePath(cr, 0, 0, 26); SetColour(cr, Hex(0xC7B8FF)); cairo_fill(cr); break;
    default: Shape(cr, [&] { Circle(cr, 0, 0, 16); }, Hex(0xA8E6CF, 0.9), Hex(0x4FAF85), 2); break;
    }
    // Drawn after the switch, so every kind gets the same highlight, including the twinkle, which
    // has no outline.
    FillEllipse(cr, -6, -6, 5, 4, Hex(0xFFFFFF, 0.9));
}

void Foam(cairo_t* cr, std::uint32_t seed, int count, double rx, double ry) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.Between(-rx, rx), y = dice.Between(-ry, ry), r = dice.Between(12, 24);
        // The box is cut down to an ellipse, so count is an upper limit: roughly 79 percent of the
        // draws land inside, about 12 or 13 of 16. Only centres are tested, so bubbles reach up to
        // 24 further, and the picture must allow for it: 28 + 24 = 52 fits in half of 110. Both
        // radii must be above zero.
        if ((x * x) / (rx * rx) + (y * y) / (ry * ry) > 1) continue;
        Shape(cr, [&] { Circle(cr, x, y, r); }, Hex(0xFBFEFF), Hex(0xA9D6EE), 2);
        FillEllipse(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, Hex(0xFFFFFF));
    }
}

void WaterFlow(cairo_t* cr, int frame) {
    // Streams running down both sides of her hair, in three phases.
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // The streams stay still and only the drops move, by 0, 18 or 36. Adding i puts
            // neighbouring drops in different phases. For i 0 the frames 1, 2 and 3 give 18, 36
            // and 0, and since the shift repeats every three frames, the sequence can loop.
            const double x = side * (60 + i * 28), shift = ((frame + i) % 3) * 18;
            cairo_move_to(cr, x * 0.6, -150);
            cairo_curve_to(cr, x * 1.1, -60, x * 1.2, 40, x * 1.05, 150);
            SetColour(cr, Hex(0x7FD3F7, 0.5));
            cairo_set_line_width(cr, 10);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            const double y = -120 + shift + i * 50;
            // The stream widens on its way down, so the drop's x grows with y to stay near it: the
            // factor is about 0.83 at y -120 and 1.04 at y 66, the lowest a drop gets.
            Ellipse(cr, x * (0.8 + (y + 150) / 900), y, 7, 11);
            SetColour(cr, Hex(0xDDF6FF));
            cairo_fill_preserve(cr);
            SetColour(cr, Hex(0x3F9FD0));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
}

void Drops(cairo_t* cr, std::uint32_t seed, int count, double spread) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // The vertical range is 0.8 of the horizontal one, so a spread of 120 places drops within
        // 96 above and below the centre.
        const double x = dice.Between(-spread, spread), y = dice.Between(-spread * 0.8, spread * 0.8);
        cairo_move_to(cr, x, y - 14);
        cairo_curve_to(cr, x + 9, y, x + 9, y + 10, x, y + 10);
        cairo_curve_to(cr, x - 9, y + 10, x - 9, y, x, y - 14);
        SetColour(cr, Hex(0xCFF2FF, 0.95));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x3F9FD0));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Tangle(cairo_t* cr) {
    cairo_move_to(cr, -34, 10);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 1.9;
        // Each curve starts where the last one ended, and stepping the angle by 1.9 radians throws
        // the ends around the centre, so the seven curves make one knotted strand. It is fixed
        // arithmetic without dice, so the shape depends only on these constants.
        cairo_curve_to(cr, 30 * std::cos(a), 22 * std::sin(a), 26 * std::cos(a + 1), -24 * std::sin(a + 0.5),
                       28 * std::cos(a + 2.2), 18 * std::sin(a + 2.2));
    }
    SetColour(cr, Hex(0x9C6B3A));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark strand is laid down whole before the lighter one, which leaves a border of 2 on
    // each side and lets the crossings melt together instead of showing separate threads.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xF2C65A));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Conditioner(cairo_t* cr) {
    // Creamy white streaks over the crown and down both sides.
    Dice dice(12);
    for (int i = 0; i < 16; ++i) {
        const double x = dice.Between(-150, 150), y = dice.Between(-130, 120);
        // Streaks that would fall on the face are dropped: (50, 0) is skipped, while (50, -100) on
        // the crown and (120, 0) at the side stay. The 16 is therefore an upper limit, and a
        // skipped streak takes no further draws from the dice.
        if (std::abs(x) < 90 && y > -40) continue;
        cairo_save(cr);
        // Moving first and rotating second turns each streak about its own centre. The other way
        // round, the streaks would swing about the middle of the picture and could land on the
        // face after passing the test above.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.Between(-0.6, 0.6));
        Ellipse(cr, 0, 0, dice.Between(18, 34), dice.Between(9, 14));
        cairo_restore(cr);
        SetColour(cr, Hex(0xF4FFF9, 0.95));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x8ED9B8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Dabs of cream on both cheeks, the forehead and the nose, clear of her eyes.
void FaceCream(cairo_t* cr) {
    for (auto [x, y, rx, ry] : {std::tuple{-82.0, 56.0, 27.0, 20.0}, {82.0, 56.0, 27.0, 20.0}, {0.0, -50.0, 50.0, 14.0},
                                {0.0, 32.0, 11.0, 8.0}}) {
        Shape(cr, [&] { Ellipse(cr, x, y, rx, ry); }, Hex(0xE9FFF1, 0.95), Hex(0x9ADFB8), 2.5);
        FillEllipse(cr, x - rx * 0.3, y - ry * 0.3, rx * 0.25, ry * 0.2, Hex(0xFFFFFF));
    }
}

void TapHint(cairo_t* cr) {
    Circle(cr, 0, 0, 36);
    SetColour(cr, Hex(0xFFFFFF, 0.55));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xFF6F9A));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Circle(cr, 0, 0, 14);
    SetColour(cr, Hex(0xFF6F9A));
    cairo_fill(cr);
}

void Tick(cairo_t* cr) {
    // The radius of 24 plus an outline of 3 comes to 27, just inside half of the 56 this picture
    // is given, so a bigger badge needs a bigger picture.
    Shape(cr, [&] { Circle(cr, 0, 0, 24); }, Hex(0x6CD48F), Hex(0xFFFFFF), 3);
    cairo_move_to(cr, -11, 0);
    cairo_line_to(cr, -3, 9);
    cairo_line_to(cr, 12, -9);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A round badge with a fat arrow: green onward, pink back.
void ArrowButton(cairo_t* cr, bool back) {
    ArrowBadge(cr, Hex(back ? 0xFFB3CF : 0x8DE3A8), Hex(back ? 0xFF7FAA : 0x4CC47A), Hex(back ? 0xD0577F : 0x3A9A5E),
               back);
}

} // namespace

// Builds the whole set in one pass, one entry per picture. Names are numbered from 1 while the
// painters count styles from 0, hence the n - 1 in the calls. A painter whose art is not balanced
// about its own origin gets a translate first, because Draw puts the origin in the middle of the
// picture.
std::vector<Picture> SpaPictures() {
    std::vector<Picture> out;
    // The room is laid out in stage coordinates, not about its centre, so it goes through Backdrop
    // instead of Draw and is not given Res here.
    out.push_back(Backdrop("bg_spa", Bathroom));
    // The tools as the finger carries them; the shelf shows the same pictures smaller.
    out.push_back(Draw("tool_apron", 170, 200, [](cairo_t* cr) { Apron(cr, 0.95); }));
    out.push_back(Draw("tool_comb", 204, 92, Comb));
    // The pump makes the bottle reach further up than down, from -98 to 90. Moving it by 6 gives
    // -92 to 96, which fits within the 107 on either side of the centre.
    out.push_back(Draw("tool_shampoo", 120, 214, [](cairo_t* cr) { cairo_translate(cr, -6, 6); Bottle(cr, Hex(0xFFCF6E), Hex(0xFF8FB4), true); }));
    out.push_back(Draw("tool_shower", 200, 200, [](cairo_t* cr) { cairo_translate(cr, -6, -18); ShowerHead(cr); }));
    out.push_back(Draw("spa_stream", 130, 210, Stream));
    out.push_back(Draw("tool_condi", 110, 214, Tube));
    out.push_back(Draw("tool_dryer", 220, 200, [](cairo_t* cr) { cairo_translate(cr, 10, -10); Dryer(cr); }));
    out.push_back(Draw("spa_air", 160, 120, Air));
    out.push_back(Draw("tool_brush", 110, 230, PaddleBrush));
    out.push_back(Draw("spa_shine", 150, 150, [](cairo_t* cr) { Sparkles(cr, 9, Hex(0xFFE07A), 7, 55); }));
    out.push_back(Draw("tool_cream", 170, 176, [](cairo_t* cr) { cairo_translate(cr, 0, 12); Jar(cr); }));
    out.push_back(Draw("tool_spraybottle", 130, 204, SprayBottle));
    out.push_back(Draw("tool_blush", 96, 236, BlushBrush));
    for (int n = 1; n <= 3; ++n) {
        const std::uint32_t colours[] = {0xFF8FB4, 0xB58CFF, 0x6CD4A8};
        // The lambda takes copies of n and the colour array, so it does not depend on the loop's
        // locals. The colour index is n - 1, and the seeds 71 to 73 give each mist its own
        // pattern.
        out.push_back(Draw(("spa_mist" + std::to_string(n)).c_str(), 140, 140,
                           [n, colours](cairo_t* cr) { Mist(cr, Hex(colours[n - 1]), static_cast<std::uint32_t>(70 + n)); }));
        out.push_back(Draw(("ui_perfume" + std::to_string(n)).c_str(), 130, 180, [n](cairo_t* cr) { PerfumeBottle(cr, n - 1); }));
    }
    // Ties each perfume's sparkles to a kind in Sparkle: hearts for the first, a star and a
    // twinkle for the second, and the round drop of the default case for the third. A perfume may
    // have several entries, told apart by the last number.
    const struct {
        const char* name;
        int kind;
    } sparkles[] = {{"perfume1_1", 1}, {"perfume2_1", 0}, {"perfume2_2", 2}, {"perfume3_1", 3}};
    for (const auto& sparkle : sparkles) out.push_back(Draw(sparkle.name, 64, 64, [k = sparkle.kind](cairo_t* cr) { Sparkle(cr, k); }, 66));
    for (int n = 1; n <= 6; ++n) {
        // The translate comes before the scale inside Hood, so the 30 is measured in the picture's
        // own units; applied after the scale it would move the hood by only 19.2. The same style
        // is drawn again below for the button, so both always match.
        out.push_back(Draw(("hood" + std::to_string(n) + "_1").c_str(), 280, 170, [n](cairo_t* cr) { cairo_translate(cr, 0, 30); Hood(cr, n - 1, 0.64); }, 66));
        out.push_back(Draw(("ui_hood" + std::to_string(n)).c_str(), 150, 110, [n](cairo_t* cr) { cairo_translate(cr, 0, 18); Hood(cr, n - 1, 0.33); }));
    }
    // What the tools leave on her, drawn at the size the spa shows the model.
    out.push_back(Draw("spa_tangle", 80, 64, Tangle, 66));
    out.push_back(Draw("spa_foam", 110, 90, [](cairo_t* cr) { Foam(cr, 3, 16, 28, 18); }, 66));
    for (int f = 1; f <= 3; ++f)
        out.push_back(Draw(("spa_water_flow" + std::to_string(f)).c_str(), 280, 210, [f](cairo_t* cr) { cairo_scale(cr, 0.66, 0.66); WaterFlow(cr, f); }, 66));
    out.push_back(Draw("spa_water_normal", 260, 200, [](cairo_t* cr) { Drops(cr, 17, 12, 120); }, 66));
    // The scale of 0.66 goes with the ppu of 66: a point 150 from the centre lands at 99, and 99
    // to 66 is the same ratio as 150 to 100. Change one and the other has to follow, or the
    // streaks no longer fit her hair.
    out.push_back(Draw("spa_condi", 220, 190, [](cairo_t* cr) { cairo_scale(cr, 0.66, 0.66); Conditioner(cr); }, 66));
    out.push_back(Draw("spa_cream", 180, 110, [](cairo_t* cr) { cairo_scale(cr, 0.66, 0.66); FaceCream(cr); }, 66));
    out.push_back(Draw("spa_blush", 60, 44, [](cairo_t* cr) { SoftDisc(cr, 0, 0, 26, Hex(0xFF7FA8, 0.8), 0.35); }, 66));
    out.push_back(Draw("spa_apron_on", 280, 240, [](cairo_t* cr) { Apron(cr, 1.25); }, 66));
    out.push_back(Draw("spa_tip", 84, 84, TapHint));
    out.push_back(Draw("spa_heart", 190, 170, [](cairo_t* cr) {
        Shape(cr, [&] { HeartPath(cr, 0, 8, 150); }, Hex(0xFF7FA8), Hex(0xFFFFFF), 6);
        FillEllipse(cr, -34, -26, 16, 10, Hex(0xFFFFFF, 0.8));
    }));
    out.push_back(Draw("spa_twinkle", 70, 70, [](cairo_t* cr) { Sparkles(cr, 4, Hex(0xFFF3A0), 3, 18); }));
    out.push_back(Draw("spa_choose", 160, 160, [](cairo_t* cr) { SoftDisc(cr, 0, 0, 78, Hex(0xFFF3A0, 0.95), 0.6); }, 100));
    out.push_back(Draw("spa_right", 56, 56, Tick));
    out.push_back(Draw("btn_next", 132, 132, [](cairo_t* cr) { ArrowButton(cr, false); }));
    out.push_back(Draw("btn_spa_back", 132, 132, BackBadge));
    return out;
}

} // namespace salonart
