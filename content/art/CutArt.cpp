// The hair salon's pictures: the salon, the scissors, the growth lotion, six
// style wands, the colour comb, the perm machine with its bottles, light and
// smoke, and the panel's icons, swatches and page buttons.
#include "ArtSets.h"
#include "Painting.h"

#include <cmath>
#include <functional>
#include <string>

namespace salonart {

namespace {

// The default ring of FillOutlined, also used directly for the locks of hair and the eyes on the
// head buttons, so changing it recolours the line work across the set.
const Colour Outline = Hex(0x6E4660);

// The hair colour table of the game, so that swatches and bottles show the colours they give.
constexpr std::uint32_t kHairColours[20] = {0xFFF000, 0xFF8B00, 0xFF582F, 0xFF312D, 0xFF2F70, 0xFF45C7, 0xFFBAC1,
                                            0xFFBAE2, 0xE547FF, 0x9F70FF, 0x676CFF, 0x379DFF, 0x1FEBFF, 0x07FDB1,
                                            0x08FD62, 0x35CB42, 0xBDFD5A, 0xD1FFF3, 0x028E88, 0x827B7A};

// Fills the current path and rings it with the outline colour, keeping the ring outside the fill.
void FillOutlined(cairo_t* cr, const Colour& fill, double line = 4, const Colour& ring = Outline) {
    // Stroking clears the current path, so a copy is kept for the fill that follows.
    cairo_path_t* path = cairo_copy_path(cr);
    SetColour(cr, ring);
    // A stroke is centred on its path, half inside and half outside. At the default line of 4 it
    // is 8 wide, and the fill drawn over it leaves the outer 4 showing. A shape therefore reaches
    // `line` units beyond its path, which the picture's size has to allow for.
    cairo_set_line_width(cr, line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    SetColour(cr, fill);
    cairo_fill(cr);
    // The copy belongs to this function, and cairo does not free it with the context.
    cairo_path_destroy(path);
}

// Mostly white but translucent, so it goes on after the fill it should shine on.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry) { FillEllipse(cr, cx, cy, rx, ry, Hex(0xFFFFFF, 0.65)); }

// A picture drawn about its centre at `res` of its shown size (ppu scales with it). The salon's
// atlas shares the scene's texture budget with the model's, and soft cartoon shapes scale up cleanly.
Picture Paint(const std::string& name, int width, int height, const std::function<void(cairo_t*)>& paint,
              float ppu = 100, double res = 0.7) {
    // Names the atlas in one place for the pictures made in CutPictures, apart from the backdrop,
    // which goes through Backdrop.
    return PaintPicture("cutgame", name, width, height, paint, ppu, res);
}

// A salon wall with a big round mirror, a chair back, shelves of bottles and bunting.
void Salon(cairo_t* cr) {
    // Unlike the other painters here, this one works in stage coordinates and not about a centre.
    // The stage runs past the 0 to 1280 range on both sides and above 0, which is why the loops
    // below start at negative positions.
    StageBand(cr, Scenery::top, 560);
    FillPathDown(cr, 0, 560, Hex(0xFDE7F3), Hex(0xF6D5EC));
    // Wallpaper stripes and dots.
    for (int i = -4; i < 24; ++i) {
        // Stripes 26 wide at a pitch of 64, from x = -256 to 1498, so the side margins are papered
        // as well.
        cairo_rectangle(cr, i * 64, Scenery::top, 26, 560 - Scenery::top);
        SetColour(cr, Hex(0xFFFFFF, 0.35));
        cairo_fill(cr);
    }
    // One sequence, started from a fixed number, feeds the three dot loops in turn. Adding or
    // removing a draw in one loop shifts the dots of those after it.
    Dice dice(18);
    for (int i = 0; i < 40; ++i) FillEllipse(cr, dice.Between(0, 1280), dice.Between(0, 520), 5, 5, Hex(0xFFB9DA, 0.6));
    for (int i = 0; i < 20; ++i) {
        const double x = dice.Between(0, Scenery::width - 1280), y = dice.Between(Scenery::top, 520);
        // Folds the two side margins into one range. If the left edge were -160 and the width
        // 1600, x would run from 0 to 320: 100 lands at -60 in the left margin, and 200 at 1320 in
        // the right one.
        FillEllipse(cr, x < -Scenery::left ? Scenery::left + x : 1280 + x + Scenery::left, y, 5, 5, Hex(0xFFB9DA, 0.6));
    }
    // The strip above y = 0, which the first loop does not reach.
    for (int i = 0; i < 10; ++i) FillEllipse(cr, dice.Between(0, 1280), dice.Between(Scenery::top, 0), 5, 5, Hex(0xFFB9DA, 0.6));
    // Bunting along the top.
    for (int i = -3; i < 19; ++i) {
        // Pennants 70 wide at a pitch of 84, so 14 units of string show between them.
        const double x = i * 84 + 10;
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + 70, 20);
        cairo_line_to(cr, x + 35, 78);
        cairo_close_path(cr);
        const std::uint32_t flags[] = {0xFF8FB4, 0xFFD36E, 0x8FD8F4, 0xB9A2FF};
        // The loop starts at -3, and a negative remainder would index before the array; adding 4
        // makes the first index 1.
        SetColour(cr, Hex(flags[(i + 4) % 4]));
        cairo_fill(cr);
    }
    // Drawn after the flags so that the string covers their top edges.
    cairo_move_to(cr, Scenery::left, 20);
    cairo_line_to(cr, Scenery::right, 20);
    SetColour(cr, Hex(0xC98BA6));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The big mirror behind her, framed with bulbs.
    cairo_save(cr);
    // Puts the origin at the mirror's centre until the restore below, which also drops the round
    // line caps set for the glints.
    cairo_translate(cr, 596, 290);
    Ellipse(cr, 0, 0, 250, 230);
    FillOutlined(cr, Hex(0xFFD98A), 6, Hex(0xE0A24A));
    Ellipse(cr, 0, 0, 220, 200);
    FillPathDown(cr, -200, 200, Hex(0xE3F6FF), Hex(0xC3E8F8));
    cairo_move_to(cr, -120, -110);
    cairo_line_to(cr, -60, -170);
    cairo_move_to(cr, -110, -40);
    cairo_line_to(cr, 10, -160);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        const double a = M_PI * 2 * i / 14;
        // The frame runs from the glass at 220 by 200 out to 250 by 230. Bulbs of radius 13 on an
        // ellipse of 236 by 216 sit in the middle of that band.
        Circle(cr, 236 * std::cos(a), 216 * std::sin(a), 13);
        FillOutlined(cr, Hex(0xFFF8D2), 2, Hex(0xE0A24A));
    }
    cairo_restore(cr);
    // Shelves on the right with bottles and a plant.
    for (int s = 0; s < 2; ++s) {
        const double y = 200 + s * 150;
        RoundedRectPath(cr, 930, y, 300, 18, 9);
        FillOutlined(cr, Hex(0xF1B98F), 3, Hex(0xC98860));
        const std::uint32_t bottles[] = {0xA8E6CF, 0xFFB7D5, 0xC7B8FF, 0xFFE08A, 0x9FD8FF};
        for (int i = 0; i < 4; ++i) {
            // Heights cycle through 50, 68 and 86, and adding s starts the second shelf one step
            // later so the rows differ. The last bottle ends at x = 1201, short of the shelf's end
            // at 1230.
            const double x = 955 + i * 68, h = 50 + ((i + s) % 3) * 18;
            // The base lies at y, the shelf's upper edge, whatever the height.
            RoundedRectPath(cr, x, y - h, 42, h, 12);
            // The upper shelf takes colours 0, 1, 2, 3 and the lower one 2, 3, 4, 0.
            FillOutlined(cr, Hex(bottles[(i + s * 2) % 5]), 3, Hex(0xB07A8F));
            Gloss(cr, x + 12, y - h + 16, 5, 9);
        }
    }
    // A potted plant on the left.
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 130, 470);
        // Five leaves fan out from -0.9 to 0.9 radians. Each ellipse is centred 70 above the pivot
        // and is 70 tall from its centre, so they all grow from the same point.
        cairo_rotate(cr, -0.9 + i * 0.45);
        Ellipse(cr, 0, -70, 26, 70);
        FillOutlined(cr, Hex(i % 2 ? 0x7FD19A : 0x5FBF84), 3, Hex(0x3F8F5E));
        cairo_restore(cr);
    }
    // Comes after the leaves so that the pot hides where they meet.
    cairo_move_to(cr, 85, 470);
    cairo_line_to(cr, 175, 470);
    cairo_line_to(cr, 160, 550);
    cairo_line_to(cr, 100, 550);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xFF9E7A), 3, Hex(0xC96A4E));
    // Floor with checks.
    StageBand(cr, 560, Scenery::bottom);
    FillPathDown(cr, 560, Scenery::bottom, Hex(0xFFE3C9), Hex(0xF5C9A8));
    // Tiles of 80 by 52 are painted where the sum is even: in row 0, column -2 gives 2 and is
    // painted, while column -1 gives 3 and is left plain. The next row is the other way round.
    for (int row = 0; row < 6; ++row)
        for (int col = -3; col < 20; ++col)
            if ((row + col + 4) % 2 == 0) {
                cairo_rectangle(cr, col * 80, 566 + row * 52, 80, 52);
                SetColour(cr, Hex(0xFFFFFF, 0.35));
                cairo_fill(cr);
            }
    // Painted last, over the seam at 560 where wall meets floor; its lower edge at 566 is where
    // the checks begin.
    StageBand(cr, 552, 566);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

// Scissors pointing up, blades open, with pink rings.
void Scissors(cairo_t* cr) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Each blade is the same shape turned about 12.6 degrees to its own side around the
        // picture's centre. The restore undoes the turn before the next blade.
        cairo_rotate(cr, side * 0.22);
        cairo_move_to(cr, -9, 10);
        cairo_curve_to(cr, -14, -30, -8, -60, 0, -82);
        cairo_curve_to(cr, 8, -60, 12, -30, 9, 10);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0xE8F1F8), 3);
        cairo_move_to(cr, 0, -78);
        cairo_line_to(cr, 0, 4);
        SetColour(cr, Hex(0xB8C7D6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (int side : {-1, 1}) {
        Ellipse(cr, side * 26, 44, 22, 26);
        Ellipse(cr, side * 26, 44, 11, 14);
        // With the even-odd rule the inner ellipse becomes a hole for the finger. The rule stays
        // on the context, so it is set back below before other shapes are filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        FillOutlined(cr, Hex(0xFF7FAE), 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Gloss(cr, side * 26 - 8, 30, 5, 3);
    }
    // The screw goes on last, over the place where the blades cross.
    Circle(cr, 0, 8, 8);
    FillOutlined(cr, Hex(0xFFD36E), 2);
}

// The growth lotion: a round bottle with a dropper cap and a leaf label.
void Lotion(cairo_t* cr) {
    // Painted from the bottom up: the neck overlaps the body by 4 units and the round cap overlaps
    // the neck by 2, so no gap shows at the joins.
    RoundedRectPath(cr, -40, -20, 80, 96, 30);
    FillOutlined(cr, Hex(0x8FE3B5), 4);
    RoundedRectPath(cr, -16, -52, 32, 36, 8);
    FillOutlined(cr, Hex(0xFFFFFF), 3);
    Ellipse(cr, 0, -66, 18, 16);
    FillOutlined(cr, Hex(0xFF8FB4), 3);
    Ellipse(cr, 0, 30, 26, 22);
    FillOutlined(cr, Hex(0xFFF7D6), 2);
    // The last curve ends where the first began, so the leaf is closed without a closing line.
    cairo_move_to(cr, -12, 40);
    cairo_curve_to(cr, -14, 18, 8, 12, 14, 20);
    cairo_curve_to(cr, 10, 34, -4, 40, -12, 40);
    SetColour(cr, Hex(0x4FB37A));
    cairo_fill(cr);
    Gloss(cr, -22, 6, 7, 18);
}

// What each style wand's curl looks like: amplitude, waves and kind of the little lock it holds.
struct WandStyle {
    std::uint32_t handle, lock;
    int kind; // 0 straight, 1 wavy, 2 curly, 3 zigzag, 4 braid, 5 spiral
};
// The order here is the numbering of the pictures: entry 0 becomes ui_hair1 and entry 5 ui_hair6,
// so the straight lock, kind 0, is the last wand.
constexpr WandStyle kWands[6] = {{0xFF8FB4, 0xFFD36E, 1}, {0x8FD8F4, 0xFF9E7A, 2}, {0xB9A2FF, 0xFFF0A0, 3},
                                 {0xFFC36E, 0xC88BFF, 4}, {0x7FD19A, 0xFF7FAE, 5}, {0xFF9E9E, 0x9FD8FF, 0}};

void LockOfHair(cairo_t* cr, const WandStyle& style) {
    const Colour lock = Hex(style.lock);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes the current path twice, 20 wide in the outline colour and then 13 wide in the
    // lock's, which leaves a rim of 3.5 on each side. Because the whole dark stroke goes down
    // first, a path that crosses itself has no dark line across its coloured part.
    auto strokeBoth = [&] {
        cairo_path_t* path = cairo_copy_path(cr);
        SetColour(cr, Outline);
        cairo_set_line_width(cr, 20);
        cairo_stroke(cr);
        cairo_append_path(cr, path);
        SetColour(cr, lock);
        cairo_set_line_width(cr, 13);
        cairo_stroke(cr);
        cairo_path_destroy(path);
    };
    // A kind outside 0 to 5 matches no case and leaves the wand without a lock.
    switch (style.kind) {
    case 0:
        cairo_move_to(cr, 0, -92);
        cairo_line_to(cr, 0, -20);
        strokeBoth();
        break;
    case 1:
        cairo_move_to(cr, 0, -96);
        cairo_curve_to(cr, 24, -80, -24, -60, 0, -44);
        cairo_curve_to(cr, 24, -30, -18, -18, 0, -8);
        strokeBoth();
        break;
    case 2:
        for (int i = 0; i < 3; ++i) {
            // Without a new sub-path, cairo would draw a straight line from the end of one ring to
            // the start of the next. The centres are 26 apart and the radius is 13, so the rings
            // just touch.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -86 + i * 26, 13, 0, 2 * M_PI);
        }
        strokeBoth();
        break;
    case 3:
        cairo_move_to(cr, -14, -98);
        // From (-14, -98) the line goes to (14, -80), (-14, -64), (14, -48), (-14, -32) and (14,
        // -16).
        for (int i = 0; i < 5; ++i) cairo_line_to(cr, (i % 2 ? -14 : 14), -80 + i * 16);
        strokeBoth();
        break;
    case 4:
        for (int i = 0; i < 4; ++i) {
            // The lumps are 24 tall at a pitch of 20, so each laps 4 over the one before. They are
            // outlined one by one, not through strokeBoth, so that the laps show as a plait.
            Ellipse(cr, (i % 2 ? 6 : -6), -88 + i * 20, 13, 12);
            FillOutlined(cr, lock, 3);
        }
        break;
    case 5:
        cairo_move_to(cr, 0, -52);
        // Two turns, with the radius growing from 6 to about 33. Neighbouring turns lie 2.2 * 2 *
        // pi, about 13.8, apart, just more than the 13 of the coloured stroke, so a thin dark line
        // stays between them.
        for (double t = 0; t < 4 * M_PI; t += 0.2) cairo_line_to(cr, std::cos(t) * (6 + t * 2.2), -52 + std::sin(t) * (6 + t * 2.2));
        strokeBoth();
        break;
    }
}

// A style wand: a star-tipped handle with the lock of hair its style gives.
void Wand(cairo_t* cr, const WandStyle& style) {
    RoundedRectPath(cr, -13, -20, 26, 110, 12);
    FillOutlined(cr, Hex(style.handle), 4);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -13, 6 + i * 24, 26, 6);
        SetColour(cr, Hex(0xFFFFFF, 0.6));
        cairo_fill(cr);
    }
    // Drawn over the top of the handle, and before the star, which has to stay in front of both.
    LockOfHair(cr, style);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up and alternating between radius 22 and
        // 10, make a five-pointed star around (30, -86). The first point is (30, -108).
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 22 : 10;
        if (i == 0) cairo_move_to(cr, 30 + r * std::cos(a), -86 + r * std::sin(a));
        else cairo_line_to(cr, 30 + r * std::cos(a), -86 + r * std::sin(a));
    }
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xFFE066), 3);
}

// The colour comb; `tintOnly` draws just its white band, which the game tints with the chosen colour.
void ColourComb(cairo_t* cr, bool tintOnly) {
    // Both versions are painted on the same size of canvas with the same coordinates, so the band
    // alone lies exactly over the band of the full comb. Moving one without the other would break
    // that fit.
    if (!tintOnly) {
        RoundedRectPath(cr, -22, -10, 44, 100, 18);
        FillOutlined(cr, Hex(0xFFB7D5), 4);
        cairo_rectangle(cr, -70, -56, 140, 46);
        FillOutlined(cr, Hex(0xFFF1F7), 4);
        for (int i = 0; i < 9; ++i) {
            // Nine teeth at a pitch of 15.5 span -66 to 67, within the head's -70 to 70, and reach
            // 4 units down into it.
            RoundedRectPath(cr, -66 + i * 15.5, -96, 9, 44, 4);
            FillOutlined(cr, Hex(0xFFF1F7), 2);
        }
    }
    RoundedRectPath(cr, -60, -48, 120, 30, 10);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

// The perm machine: a domed hood on an arm, a light on top and two bottle holders.
void PermMachine(cairo_t* cr) {
    // The arm goes first because the hood has to cover its lower end: the arm reaches down to -40,
    // while the hood's top curve peaks at about -67.
    RoundedRectPath(cr, -22, -150, 44, 110, 14);
    FillOutlined(cr, Hex(0xD7C9F5), 4);
    for (int side : {-1, 1}) {
        // Subtracting half of the width of 68 centres the holders on x = -95 and x = 95.
        RoundedRectPath(cr, side * 95 - 34, -140, 68, 36, 12);
        FillOutlined(cr, Hex(0xFFE1EE), 3);
    }
    cairo_move_to(cr, -170, 60);
    cairo_curve_to(cr, -170, -110, 170, -110, 170, 60);
    cairo_curve_to(cr, 120, 90, -120, 90, -170, 60);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xB9A2FF), 5);
    cairo_move_to(cr, -140, 40);
    cairo_curve_to(cr, -130, -70, 130, -70, 140, 40);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    RoundedRectPath(cr, -178, 44, 356, 34, 16);
    FillOutlined(cr, Hex(0xFF8FB4), 4);
    // The seven lamps are gathered in one path and filled together, centred on the rim, which runs
    // from y = 44 to 78.
    for (int i = 0; i < 7; ++i) Circle(cr, -120 + i * 40, 61, 7);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_fill(cr);
    Gloss(cr, -80, -30, 24, 12);
}

void Light(cairo_t* cr, bool on, int frame) {
    // The halo lies under the bulb and exists only when lit. Its radius is 46 in frame 0 and 52 in
    // frame 1, which makes the light pulse when the two alternate; for the unlit bulb the frame
    // makes no difference.
    if (on) SoftDisc(cr, 0, 0, 46 + frame * 6, Hex(0xFFF39A, 0.9), 0.35);
    Circle(cr, 0, 0, 22);
    FillOutlined(cr, on ? Hex(frame == 0 ? 0xFFE44D : 0xFFF7A8) : Hex(0xC9C1D9), 3);
    Gloss(cr, -7, -7, 6, 4);
}

void Smoke(cairo_t* cr, int frame) {
    // Each frame starts its own sequence, so the puffs are scattered differently from one frame to
    // the next.
    Dice dice(31 + frame);
    for (int i = 0; i < 9; ++i) {
        // Centres stay within 150 of the middle and radii under about 44, so the puffs keep inside
        // the picture's half width of 200.
        const double x = dice.Between(-150, 150), y = dice.Between(-30, 40), r = dice.Between(24, 44);
        SoftDisc(cr, x, y, r, Hex(0xFFFFFF, 0.85), 0.5);
    }
    for (int i = 0; i < 4; ++i) AddTwinklePath(cr, dice.Between(-130, 130), dice.Between(-40, 40), 12);
    SetColour(cr, Hex(0xFFE9A0));
    cairo_fill(cr);
}

// A perm bottle that holds colours 2n-1 and 2n, one in each half.
void Bottle(cairo_t* cr, int n) {
    // n counts from 1 to 10. Bottle 1 reads entries 0 and 1 of the table, and bottle 10 entries 18
    // and 19, its last; any other n would read outside it.
    const Colour top = Hex(kHairColours[2 * n - 2]), bottom = Hex(kHairColours[2 * n - 1]);
    RoundedRectPath(cr, -34, -40, 68, 100, 24);
    FillOutlined(cr, Hex(0xFFFFFF), 4);
    // A cairo clip can only be narrowed, so the save and restore around it are what let the cap
    // and gloss be drawn outside the label.
    cairo_save(cr);
    RoundedRectPath(cr, -28, -34, 56, 88, 20);
    cairo_clip(cr);
    // The two halves meet at y = 10, the middle of the clipped area from -34 to 54, and spill
    // slightly past it so the clip alone shapes their edges.
    cairo_rectangle(cr, -30, -36, 60, 46);
    SetColour(cr, top);
    cairo_fill(cr);
    cairo_rectangle(cr, -30, 10, 60, 46);
    SetColour(cr, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, -14, -62, 28, 24, 6);
    FillOutlined(cr, Hex(0xFF8FB4), 3);
    Gloss(cr, -16, -14, 6, 16);
}

// A colour swatch: a white lock of hair the list tints with its colour.
void Swatch(cairo_t* cr) {
    cairo_move_to(cr, -8, -52);
    cairo_curve_to(cr, -48, -30, -40, 20, -20, 50);
    cairo_curve_to(cr, -6, 30, 6, 30, 20, 50);
    cairo_curve_to(cr, 40, 20, 48, -30, 8, -52);
    cairo_close_path(cr);
    // The fill is pure white so that a multiplying tint comes out as the tint itself, with a pale
    // ring in place of the usual dark one.
    FillOutlined(cr, Hex(0xFFFFFF), 4, Hex(0xBFB3C6));
    cairo_move_to(cr, -4, -40);
    cairo_curve_to(cr, -22, -10, -18, 14, -10, 32);
    SetColour(cr, Hex(0xE6E0EA));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void Twinkle(cairo_t* cr, double arm, const Colour& colour) {
    // Always painted about the origin; callers move the context first to place it.
    AddTwinklePath(cr, 0, 0, arm);
    FillOutlined(cr, colour, 2, Hex(0xFFFFFF));
}

void Heart(cairo_t* cr, double size) {
    // Only builds the path and leaves filling to the caller. For a size of 150, s is 75: the tip
    // lies at y = 67.5 and the notch at -33.75.
    const double s = size / 2;
    cairo_move_to(cr, 0, s * 0.9);
    cairo_curve_to(cr, -s * 1.5, -s * 0.1, -s * 0.6, -s * 1.2, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.6, -s * 1.2, s * 1.5, -s * 0.1, 0, s * 0.9);
    cairo_close_path(cr);
}

// A round button with a white arrow; `back` points left.
void RoundArrow(cairo_t* cr, bool back, std::uint32_t face) {
    BadgePath(cr, 0, -4, 52, 7, 6, Hex(0x9A5C7E, 0.35));
    SetColour(cr, Hex(face));
    cairo_fill(cr);
    cairo_save(cr);
    // Mirrors the points as they are added, so the arrow's tip at x = 22 lands at -22.
    if (back) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, -24, -4);
    cairo_line_to(cr, 18, -4);
    cairo_move_to(cr, 2, -24);
    cairo_line_to(cr, 22, -4);
    cairo_line_to(cr, 2, 16);
    // The path is not part of what cairo saves, so the mirrored arrow survives the restore and is
    // stroked with the ordinary transform.
    cairo_restore(cr);
    RoundStroke(cr, 12, Hex(0xFFFFFF));
}

// The fifth page: a hand mirror showing a happy star, and the three diamonds it pays.
void FinishPage(cairo_t* cr) {
    RoundedRectPath(cr, -200, -84, 400, 168, 40);
    FillOutlined(cr, Hex(0xFFF4FA), 4, Hex(0xFFB7D5));
    Ellipse(cr, -110, -6, 54, 62);
    FillOutlined(cr, Hex(0xFFD98A), 5, Hex(0xE0A24A));
    Ellipse(cr, -110, -6, 42, 50);
    SetColour(cr, Hex(0xD8F4FF));
    cairo_fill(cr);
    // Drawn after the frame, whose lower edge lies at y = 56, so the handle from y = 50 overlaps
    // it and looks joined on.
    RoundedRectPath(cr, -120, 50, 20, 34, 8);
    FillOutlined(cr, Hex(0xFFD98A), 3, Hex(0xE0A24A));
    for (int i = 0; i < 10; ++i) {
        // Built like the wand's star, with radii of 28 and 12 around the mirror's centre.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 28 : 12;
        if (i == 0) cairo_move_to(cr, -110 + r * std::cos(a), -6 + r * std::sin(a));
        else cairo_line_to(cr, -110 + r * std::cos(a), -6 + r * std::sin(a));
    }
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xFFE066), 2);
    for (int i = 0; i < 3; ++i) {
        // The diamonds stand at x = 10, 76 and 142, with the middle one 20 units higher.
        const double x = 10 + i * 66, y = i == 1 ? -14 : 6;
        cairo_move_to(cr, x, y - 30);
        cairo_line_to(cr, x + 26, y - 8);
        cairo_line_to(cr, x, y + 30);
        cairo_line_to(cr, x - 26, y - 8);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0x7FDCFF), 3, Hex(0x3B8FC4));
        Gloss(cr, x - 8, y - 12, 6, 4);
    }
}

// The top and fringe buttons: a little head with a bow on top, or with a fringe.
void HeadButton(cairo_t* cr, bool fringe) {
    BadgePath(cr, 0, -4, 62, 7, 6, Hex(0x9A5C7E, 0.3));
    SetColour(cr, Hex(fringe ? 0xD9F2FF : 0xFFE3EE));
    cairo_fill(cr);
    Circle(cr, 0, 8, 30);
    FillOutlined(cr, Hex(0xFFE2CF), 3);
    if (fringe) {
        cairo_move_to(cr, -32, 4);
        cairo_curve_to(cr, -34, -36, 34, -36, 32, 4);
        // Comes back from right to left through (24, -6), (8, 2), (-8, -6) and (-24, 2), which
        // gives the fringe its jagged lower edge.
        for (int i = 0; i < 4; ++i) cairo_line_to(cr, 24 - i * 16, -6 + (i % 2) * 8);
        cairo_close_path(cr);
        FillOutlined(cr, Hex(0xFFC14D), 3);
    } else {
        Ellipse(cr, 0, -20, 33, 14);
        FillOutlined(cr, Hex(0xFFC14D), 3);
        for (int side : {-1, 1}) {
            // Both halves of the bow start from the knot at (0, -34) and are mirrored by side.
            cairo_move_to(cr, 0, -34);
            cairo_line_to(cr, side * 24, -48);
            cairo_line_to(cr, side * 24, -22);
            cairo_close_path(cr);
            FillOutlined(cr, Hex(0xFF7FAE), 2);
        }
    }
    // The eyes come last so that the hair can't cover them.
    Circle(cr, -10, 10, 3);
    Circle(cr, 10, 10, 3);
    SetColour(cr, Outline);
    cairo_fill(cr);
}

void MachineButton(cairo_t* cr) {
    BadgePath(cr, 0, -4, 62, 7, 6, Hex(0x9A5C7E, 0.3));
    SetColour(cr, Hex(0xEDE6FF));
    cairo_fill(cr);
    // Shrinks the full machine, line widths included, instead of keeping a second drawing of it.
    // The shift of 40 comes after the scale, so it moves the machine only 12 units down.
    cairo_scale(cr, 0.3, 0.3);
    cairo_translate(cr, 0, 40);
    PermMachine(cr);
}

void ResetButton(cairo_t* cr) {
    RoundedRectPath(cr, -62, -62, 124, 124, 30);
    FillOutlined(cr, Hex(0xFFFFFF), 4, Hex(0xFFB7D5));
    cairo_new_sub_path(cr);
    // Covers 1.65 pi, about 297 degrees, and leaves a gap at the upper right. The triangle below
    // sits on the arc's starting end, so the arrow reads as turning anticlockwise.
    cairo_arc(cr, 0, 0, 30, -M_PI * 0.1, M_PI * 1.55);
    RoundStroke(cr, 10, Hex(0xFF7FAE));
    cairo_move_to(cr, 30, -22);
    cairo_line_to(cr, 34, 6);
    cairo_line_to(cr, 10, -6);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFF7FAE));
    cairo_fill(cr);
}

} // namespace

// Painters draw about the centre of the size given here, so anything beyond half of it, outline
// included, falls outside the picture. The numbered names count from 1 while the arrays and frames
// count from 0, and the loop limits have to match the lengths of kWands and kHairColours.
std::vector<Picture> CutPictures() {
    std::vector<Picture> out;
    out.push_back(Backdrop("bg_cutgame", Salon));
    out.push_back(Paint("tool_shear", 150, 200, Scissors));
    out.push_back(Paint("tool_pilatory", 110, 170, Lotion));
    for (int n = 1; n <= 6; ++n)
        out.push_back(Paint("ui_hair" + std::to_string(n), 110, 230, [n](cairo_t* cr) {
            // The star sticks out to the right, to about x = 54 with its outline. Shifting left by
            // 6 brings that to 48, clear of the half width of 55, and shifting down by 10 does the
            // same for the star's upper tip.
            cairo_translate(cr, -6, 10);
            Wand(cr, kWands[n - 1]);
        }));
    out.push_back(Paint("tool_comb", 170, 210, [](cairo_t* cr) { ColourComb(cr, false); }));
    out.push_back(Paint("tool_comb_color", 170, 210, [](cairo_t* cr) { ColourComb(cr, true); }));
    out.push_back(Paint("ui_comb_swatch", 92, 40, [](cairo_t* cr) {
        RoundedRectPath(cr, -42, -16, 84, 32, 14);
        FillOutlined(cr, Hex(0xFFFFFF), 3);
    }));
    // The rim reaches 182 units to each side with its outline, just inside the half width of 190.
    out.push_back(Paint("cut_perm", 380, 330, [](cairo_t* cr) { cairo_translate(cr, 0, 10); PermMachine(cr); }));
    out.push_back(Paint("cut_light_off", 120, 120, [](cairo_t* cr) { Light(cr, false, 0); }));
    for (int f = 0; f < 2; ++f)
        out.push_back(Paint("cut_light_on" + std::to_string(f + 1), 120, 120, [f](cairo_t* cr) { Light(cr, true, f); }));
    // The 100 repeats the default only because res comes after it in the parameter list. Blurry
    // shapes bear a lower resolution than the line drawings, hence 0.45.
    for (int f = 0; f < 2; ++f)
        out.push_back(Paint("cut_smoke" + std::to_string(f + 1), 400, 150, [f](cairo_t* cr) { Smoke(cr, f); }, 100, 0.45));
    // Ten bottles with two colours each use up the twenty entries of kHairColours.
    for (int n = 1; n <= 10; ++n)
        out.push_back(Paint("ui_bottle" + std::to_string(n), 90, 130, [n](cairo_t* cr) { cairo_translate(cr, 0, 4); Bottle(cr, n); }));
    // Twenty copies of the same white picture, one name for each hair colour; the painter gets no
    // number.
    for (int n = 1; n <= 20; ++n) out.push_back(Paint("ui_color" + std::to_string(n), 110, 120, Swatch, 100, 0.45));
    // Snippets falling from the scissors, in three frames.
    for (int f = 0; f < 3; ++f)
        out.push_back(Paint("cut_fall" + std::to_string(f + 1), 120, 140, [f](cairo_t* cr) {
            // The same start in each frame repeats the same places and angles, so only the f * 16
            // below moves the snippets: by 0, 16 and 32 units. A start that depended on f would
            // make them jump about instead of fall.
            Dice dice(7);
            for (int i = 0; i < 6; ++i) {
                const double x = dice.Between(-44, 44), y = dice.Between(-50, 20) + f * 16, a = dice.Between(-1, 1);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                cairo_move_to(cr, -14, 0);
                cairo_curve_to(cr, -4, -8, 4, 8, 14, 0);
                // Restored before stroking; the path keeps the turn and shift it was built with.
                cairo_restore(cr);
                RoundStroke(cr, 6, Hex(0xFFD36E));
            }
        }));
    out.push_back(Paint("cut_drops", 120, 100, [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) {
            // Five drops 20 apart, alternating between y = -10 and y = 12.
            const double x = -40 + i * 20, y = (i % 2) * 22 - 10;
            cairo_move_to(cr, x, y - 18);
            cairo_curve_to(cr, x + 12, y, x + 10, y + 12, x, y + 12);
            cairo_curve_to(cr, x - 10, y + 12, x - 12, y, x, y - 18);
            FillOutlined(cr, Hex(0x8FE3B5), 2, Hex(0xFFFFFF));
        }
    }));
    out.push_back(Paint("cut_magic", 150, 150, [](cairo_t* cr) {
        Dice dice(11);
        for (int i = 0; i < 7; ++i) {
            // Twinkle paints at the origin, so each one gets its own shift, undone before the
            // next.
            cairo_save(cr);
            cairo_translate(cr, dice.Between(-55, 55), dice.Between(-55, 55));
            Twinkle(cr, dice.Between(8, 18), Hex(i % 2 ? 0xFFE066 : 0xFF9FD0));
            cairo_restore(cr);
        }
    }));
    out.push_back(Paint("cut_colorpuff", 150, 120, [](cairo_t* cr) {
        // Discs of radius 26 only 20 apart overlap and merge into one cloud.
        for (int i = 0; i < 6; ++i) SoftDisc(cr, -50 + i * 20, (i % 2) * 20 - 10, 26, Hex(0xFFFFFF, 0.8), 0.4);
    }));
    out.push_back(Paint("cut_twinkle", 70, 70, [](cairo_t* cr) { Twinkle(cr, 26, Hex(0xFFF3A0)); }));
    out.push_back(Paint("cut_heart", 190, 170, [](cairo_t* cr) {
        Heart(cr, 150);
        FillOutlined(cr, Hex(0xFF7FA8), 6, Hex(0xFFFFFF));
        Gloss(cr, -34, -26, 16, 10);
    }));
    // The panel.
    // A glowing ring around the chosen icon, clear in the middle so the icon shows through.
    out.push_back(Paint("ui_choose", 170, 170, [](cairo_t* cr) {
        // Eight faint strokes on one circle, from 4 to 21.5 wide, pile up in the middle and thin
        // out towards the edges, which makes the glow. The widest reaches 84.75 from the centre,
        // just inside the half width of 85, so a wider one would be cut off.
        for (int i = 0; i < 8; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 74, 0, 2 * M_PI);
            SetColour(cr, Hex(0xFFE066, 0.12));
            cairo_set_line_width(cr, 4 + i * 2.5);
            cairo_stroke(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 74, 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFD23F));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }));
    out.push_back(Paint("ui_strip", 800, 150, [](cairo_t* cr) {
        // With its outline of 3 the strip reaches 399 of the 400 units to each side.
        RoundedRectPath(cr, -396, -70, 792, 140, 46);
        FillOutlined(cr, Hex(0xFFF6FB, 0.92), 3, Hex(0xFFC7DE));
    }, 100, 0.4));
    out.push_back(Paint("ui_machine", 150, 150, MachineButton));
    out.push_back(Paint("ui_hairtopbtn", 150, 150, [](cairo_t* cr) { HeadButton(cr, false); }));
    out.push_back(Paint("ui_hairbangbtn", 150, 150, [](cairo_t* cr) { HeadButton(cr, true); }));
    out.push_back(Paint("ui_finish", 420, 190, FinishPage));
    out.push_back(Paint("ui_reset", 130, 130, ResetButton));
    out.push_back(Paint("ui_step_off", 30, 30, [](cairo_t* cr) {
        Circle(cr, 0, 0, 10);
        FillOutlined(cr, Hex(0xFFFFFF), 2, Hex(0xE4B6CC));
    }));
    // Has the same canvas as the dot above, so swapping the two keeps the centre in place; this
    // one is a unit larger in radius.
    out.push_back(Paint("ui_step_on", 30, 30, [](cairo_t* cr) {
        Circle(cr, 0, 0, 11);
        FillOutlined(cr, Hex(0xFF7FAE), 2, Hex(0xFFFFFF));
    }));
    // Same face colour as its partner below, so only the mirroring tells the two page buttons
    // apart.
    out.push_back(Paint("btn_cut_left", 120, 120, [](cairo_t* cr) { RoundArrow(cr, true, 0x8FD8F4); }));
    out.push_back(Paint("btn_cut_right", 120, 120, [](cairo_t* cr) { RoundArrow(cr, false, 0x8FD8F4); }));
    out.push_back(Paint("btn_cut_back", 132, 132, BackBadge));
    out.push_back(Paint("btn_cut_next", 132, 132, [](cairo_t* cr) { RoundArrow(cr, false, 0x7FD19A); }));
    return out;
}

} // namespace salonart
