// The makeup table's pictures: the vanity, the seven tools (each held by its
// middle, painting at its tip), the lip tubes and glitter pots in the colours
// of the lips they give, the category buttons, the tool tray and its arrows.
#include "ArtSets.h"
#include "ModelArt.h"
#include "Painting.h"

#include "model/ItemCounts.h"

#include <cmath>
#include <functional>
#include <string>

namespace salonart {

namespace {

// Paints the pictures for the makeup table with cairo and returns them as one list of named
// pictures. MakeupPictures pairs a name and a shown size with a painting function, and Draw passes
// these on to PaintPicture. Small pieces are drawn around a centre at (0, 0) with y growing
// downwards, while the room behind them uses stage coordinates. Later shapes cover earlier ones,
// so the order of calls inside a painter decides what is in front. The tools share a frame that
// puts their painting tip at a fixed spot, and the category buttons reuse the same tool painters
// at a smaller scale.
const Colour Ink = Hex(0x7A4A63);

// Pictures are drawn at this share of their shown size, to keep the atlas small.
constexpr double Res = 0.6;

// The calls in this file leave ppu and res at their defaults, so a 260 px tool is painted about
// 156 pixels wide. Painters still work in shown sizes, and very thin lines lose detail at that
// share.
Picture Draw(const std::string& name, int width, int height, const std::function<void(cairo_t*)>& paint,
             float ppu = 100, double res = Res) {
    return PaintPicture("makeup", name, width, height, paint, ppu, res);
}

// The path as a shape with an ink outline outside it.
void Outlined(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line = Ink,
              double width = 4) {
    OutlinedPath(cr, path, fill, line, width);
}

// A bar lying along the x axis, with y = 0 as its middle line, so tool parts built from it stay in
// line with the tip.
void Box(cairo_t* cr, double x0, double x1, double halfWidth, double radius) {
    RoundedRectPath(cr, x0, -halfWidth, x1 - x0, halfWidth * 2, radius);
}

void Star(cairo_t* cr, double cx, double cy, double outer, const Colour& colour) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart start straight up at -90 degrees and alternate between the
        // outer radius and 0.45 of it, which gives five points. After cairo_new_path the first
        // cairo_line_to acts as a move, so no separate start is needed.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : outer * 0.45;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Glitter: a fixed scatter of small bright dots and stars inside a circle.
void Glitter(cairo_t* cr, double cx, double cy, double radius, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < 14; ++i) {
        // The square root spreads the specks evenly over the area; without it they would crowd the
        // middle. A roll of 0.25 lands at half the radius, inside which lies a quarter of the
        // circle.
        const double a = dice.Between(0, 2 * M_PI), r = radius * std::sqrt(dice.Between(0, 1));
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // Specks 0, 4, 8 and 12 become stars and the other ten are dots. The radius bounds the
        // centres, so a star near the edge can reach up to 8 px beyond it.
        if (i % 4 == 0) Star(cr, x, y, dice.Between(5, 8), Hex(0xFFFFFF, 0.95));
        else FillEllipse(cr, x, y, 2.5, 2.5, i % 2 ? Hex(0xFFF3A0) : Hex(0xFFFFFF, 0.9));
    }
}

// A tool lies on a diagonal: its tip up and left of the centre, where the finger holds it.
// Tools are drawn along +x from the tip at x = 0, then turned into place.
constexpr double kToolTip = 92;    // the tip's distance from the centre along the diagonal
// The far end lies 240 - 92 = 148 past the centre, about 105 px right and down after the turn.
// Half of a 260 px picture is 130, which leaves room for the handle's width and outline; a longer
// tool needs a larger picture.
constexpr double kToolLength = 240;

// Cairo applies the newest transform to the points first, so the shift runs along the already
// turned axis and the tip lands at about (-65, -65). Swapping the two calls would put it at (-92,
// 0) instead. The save and restore keep the turn from leaking into later drawing.
void ToolFrame(cairo_t* cr, const std::function<void()>& along) {
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    cairo_translate(cr, -kToolTip, 0);
    along();
    cairo_restore(cr);
}

// A handle from x0 to the end, a shiny stripe along it and a ferrule ring at x0.
void Handle(cairo_t* cr, double x0, double halfWidth, const Colour& body, const Colour& ring) {
    Outlined(cr, [&] { Box(cr, x0, kToolLength, halfWidth, halfWidth); }, body);
    // The stripe sits on the negative y side, which faces up and to the right once the tool is
    // turned. It stops 10 short of both ends of the handle.
    FillEllipse(cr, (x0 + kToolLength) / 2, -halfWidth * 0.45, (kToolLength - x0) / 2 - 10, halfWidth * 0.22,
                Hex(0xFFFFFF, 0.45));
    // The ring starts 4 before x0 and covers the handle's rounded near end. Tool heads are painted
    // after Handle, so they lie over the ring where the two meet.
    Outlined(cr, [&] { Box(cr, x0 - 4, x0 + 22, halfWidth + 3, 4); }, ring, Ink, 3);
}

// The wooden cone ends at x = 46 with the handle's own half width of 13, so the sides run on
// without a step. The dark lead goes on last and starts at x = 0, where the wood starts at 2, so
// the lead is what touches the face.
void Pencil(cairo_t* cr) {
    ToolFrame(cr, [&] {
        Handle(cr, 46, 13, Hex(0xB07A50), Hex(0xFFD36B));
        Outlined(cr, [&] {
            cairo_move_to(cr, 2, 0);
            cairo_line_to(cr, 46, -13);
            cairo_line_to(cr, 46, 13);
            cairo_close_path(cr);
        }, Hex(0xF6D6B0));
        Outlined(cr, [&] {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 16, -5);
            cairo_line_to(cr, 16, 5);
            cairo_close_path(cr);
        }, Hex(0x5B3A2E), Ink, 2);
    });
}

void Liner(cairo_t* cr) {
    ToolFrame(cr, [&] {
        Handle(cr, 40, 11, Hex(0xFF8FB4), Hex(0xFFFFFF));
        Outlined(cr, [&] {
            // Both curves leave from x = 0 and open to a half width of 9 at x = 40, a little under
            // the handle's 11.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 10, -3, 26, -9, 40, -9);
            cairo_line_to(cr, 40, 9);
            cairo_curve_to(cr, 26, 9, 10, 3, 0, 0);
            cairo_close_path(cr);
        }, Hex(0x2E2233));
    });
}

// A brush with a soft head of `headLength` and `headWidth`, optionally glittering.
void Brush(cairo_t* cr, double headLength, double headWidth, const Colour& head, const Colour& body, bool glitter) {
    // For a head length of 52 the handle begins at 70, its ring covers 66 to 92 and the head ends
    // at 74, so the head overlaps the ring by 8 and no gap shows. These offsets belong together.
    ToolFrame(cr, [&] {
        Handle(cr, headLength + 18, 12, body, Hex(0xE8E0F0));
        Outlined(cr, [&] {
            cairo_move_to(cr, headLength + 22, -headWidth * 0.55);
            // headWidth is how far the curve's control points reach, not the width seen. The
            // outline bulges to roughly 0.74 of it on each side, so 34 gives a head about 50 px
            // across.
            cairo_curve_to(cr, headLength * 0.5, -headWidth, 0, -headWidth * 0.6, 0, 0);
            cairo_curve_to(cr, 0, headWidth * 0.6, headLength * 0.5, headWidth, headLength + 22, headWidth * 0.55);
            cairo_close_path(cr);
        }, head);
        FillEllipse(cr, headLength * 0.45, -headWidth * 0.3, headLength * 0.3, headWidth * 0.16, Hex(0xFFFFFF, 0.4));
        // The seed is fixed, so the tool and its small copy on the category button carry the same
        // scatter.
        if (glitter) Glitter(cr, headLength * 0.45, 0, headWidth * 0.55, 31);
    });
}

void Wand(cairo_t* cr) {
    ToolFrame(cr, [&] {
        Handle(cr, 70, 14, Hex(0xB57BFF), Hex(0xFFD36B));
        SetColour(cr, Ink);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 70, 0);
        cairo_stroke(cr);
        // The spiral bristles.
        for (int i = 0; i < 9; ++i) {
            // Nine slanted strokes run from x = 6 to 58 and end before the ring, which starts at
            // 66. Half heights grow from 9.6 at the ends to 16 at the middle stroke, giving the
            // brush its bulge.
            const double x = 6 + i * 6.5;
            const double h = 16 - std::abs(i - 4) * 1.6;
            SetColour(cr, Hex(0x2E2233));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, x, -h);
            cairo_line_to(cr, x + 3, h);
            cairo_stroke(cr);
        }
    });
}

// A lipstick stands upright: its bullet on top, where it paints.
constexpr double kLipTip = 84;

// Painted from the top down: the gold collar hides the bullet's flat base at y = -20, and the case
// then meets the collar at y = 0. The bullet's slanted top peaks on the right, close to kLipTip
// above the centre.
void Lipstick(cairo_t* cr, const Colour& colour) {
    Outlined(cr, [&] {
        cairo_move_to(cr, -20, -20);
        cairo_line_to(cr, -20, -kLipTip + 26);
        cairo_curve_to(cr, -20, -kLipTip + 6, 8, -kLipTip - 4, 20, -kLipTip + 2);
        cairo_line_to(cr, 20, -20);
        cairo_close_path(cr);
    }, colour);
    FillEllipse(cr, -9, -48, 4, 18, Hex(0xFFFFFF, 0.5));
    Outlined(cr, [&] { RoundedRectPath(cr, -27, -22, 54, 22, 5); }, Hex(0xFFD36B));
    Outlined(cr, [&] { RoundedRectPath(cr, -30, 0, 60, 86, 12); }, Mix(colour, Hex(0x3A2233), 0.35));
    FillEllipse(cr, -14, 40, 6, 30, Hex(0xFFFFFF, 0.3));
}

void GlitterGloss(cairo_t* cr, const Colour& colour, std::uint32_t seed) {
    // A gloss wand standing in its glitter pot.
    Outlined(cr, [&] { RoundedRectPath(cr, -6, -kLipTip, 12, 70, 5); }, Hex(0xE8E0F0), Ink, 3);
    // The coloured bead is centred 8 below kLipTip, so a gloss paints from nearly the same height
    // as a lipstick. The gold collar drawn afterwards hides the lower end of the stick.
    Outlined(cr, [&] { Ellipse(cr, 0, -kLipTip + 8, 16, 14); }, colour);
    Glitter(cr, 0, -kLipTip + 8, 12, seed);
    Outlined(cr, [&] { RoundedRectPath(cr, -36, -16, 72, 22, 8); }, Hex(0xFFD36B));
    Outlined(cr, [&] { RoundedRectPath(cr, -40, 4, 80, 80, 26); }, Mix(colour, Hex(0xFFFFFF), 0.2));
    // Another seed than the bead's, so the pot does not repeat the same pattern at a larger size.
    Glitter(cr, 0, 44, 34, seed + 7);
    FillEllipse(cr, -20, 30, 7, 22, Hex(0xFFFFFF, 0.4));
}

// Round category badge faces.
void Badge(cairo_t* cr, const Colour& face) {
    BadgePath(cr, 0, 0, 62, 7, 5, Hex(0x5A3D6E, 0.25));
    FillPathDown(cr, -56, 56, Mix(face, Hex(0xFFFFFF), 0.55), face);
}

void EyePicture(cairo_t* cr) {
    // The lids peak at three quarters of their control height, 19.5 px from the middle, so the
    // iris of radius 16 fits between them without clipping.
    Outlined(cr, [&] {
        cairo_move_to(cr, -36, 0);
        cairo_curve_to(cr, -18, -26, 18, -26, 36, 0);
        cairo_curve_to(cr, 18, 26, -18, 26, -36, 0);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF));
    FillEllipse(cr, 0, 0, 16, 16, Hex(0x3D8BFF));
    FillEllipse(cr, 0, 0, 8, 8, Hex(0x2E2233));
    FillEllipse(cr, -5, -6, 4, 4, Hex(0xFFFFFF));
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 14, -20);
        // The lashes fan out because their outer ends use a wider step, 18 against 14. The middle
        // one stays upright.
        cairo_line_to(cr, i * 18, -32);
    }
    cairo_stroke(cr);
}

void EarringPicture(cairo_t* cr) {
    SetColour(cr, Hex(0xFFD36B));
    cairo_set_line_width(cr, 5);
    // The ring's lowest point is y = -14 and half of its 5 px line takes it to -11.5, so it meets
    // the top of the drop at -12.
    cairo_arc(cr, 0, -24, 10, 0, 2 * M_PI);
    cairo_stroke(cr);
    Outlined(cr, [&] {
        cairo_move_to(cr, 0, -12);
        cairo_line_to(cr, 20, 12);
        cairo_line_to(cr, 0, 38);
        cairo_line_to(cr, -20, 12);
        cairo_close_path(cr);
    }, Hex(0x5EC8FF));
    FillEllipse(cr, -6, 6, 4, 8, Hex(0xFFFFFF, 0.7));
}

void NecklacePicture(cairo_t* cr) {
    SetColour(cr, Hex(0xFFD36B));
    cairo_set_line_width(cr, 4);
    // Angles grow towards positive y, so 27 to 153 degrees is the lower, hanging part of the
    // circle.
    cairo_arc(cr, 0, -30, 40, M_PI * 0.15, M_PI * 0.85);
    cairo_stroke(cr);
    for (int i = 0; i <= 6; ++i) {
        // Seven beads sit 18 degrees apart from 36 to 144 degrees, inside the ends of the chain.
        // The fourth is at the very bottom, where the pendant painted last covers it.
        const double a = M_PI * (0.2 + i * 0.1);
        FillEllipse(cr, 40 * std::cos(a), -30 + 40 * std::sin(a), 6, 6, Hex(i % 2 ? 0xFF8FB4 : 0xFFFFFF));
    }
    Outlined(cr, [&] { Ellipse(cr, 0, 16, 12, 14); }, Hex(0xE05BD3), Ink, 3);
}

// A category button's picture: a small copy of its tool, or what goes on her.
void CategoryPicture(cairo_t* cr, const std::string& category) {
    // These three are drawn at button size and must return before the scale below, which would
    // shrink them too.
    if (category == "eye") return EyePicture(cr);
    if (category == "earrings") return EarringPicture(cr);
    if (category == "necklace") return NecklacePicture(cr);
    // Brings a 260 px tool down to about 109 px, to fit the 110 px button picture. The brush sizes
    // and colours below repeat those in MakeupPictures, so change both places together. A name
    // that matches no branch draws nothing.
    cairo_scale(cr, 0.42, 0.42);
    if (category == "eyebrow") Pencil(cr);
    else if (category == "eyeliner") Liner(cr);
    else if (category == "eyeshadow") Brush(cr, 52, 34, Hex(0xB57BFF), Hex(0x5EC8FF), false);
    else if (category == "eyelash") Wand(cr);
    else if (category == "blusher") Brush(cr, 78, 56, Hex(0xFF8FA8), Hex(0xFFFFFF), false);
    else if (category == "jembrush") Brush(cr, 60, 40, Hex(0xFFC547), Hex(0xE05BD3), true);
}

// A dressing-table room: striped wallpaper, a bulb-lit mirror behind her, the table with pots.
void Vanity(cairo_t* cr) {
    // Painted from back to front: wall, mirror, bulbs, table, then the things on it. The mirror
    // reaches down to y = 570, and the table painted later from 560 hides its lowest edge.
    StageBand(cr, Scenery::top, 560);
    FillPathDown(cr, 0, 560, Hex(0xFFE3EE), Hex(0xFFD2E4));
    for (int x = -256; x < Scenery::right; x += 64) {
        cairo_rectangle(cr, x, Scenery::top, 28, 560 - Scenery::top);
        SetColour(cr, Hex(0xFFFFFF, 0.35));
        cairo_fill(cr);
    }
    // The mirror, centred behind her head.
    const double mx = 540, my = 300;
    Outlined(cr, [&] { Ellipse(cr, mx, my, 300, 270); }, Hex(0xFFD36B), Hex(0xC98A2E), 5);
    cairo_new_path(cr);
    // The glass is 30 px smaller than the gold ellipse in both radii, and that difference is the
    // visible frame.
    Ellipse(cr, mx, my, 270, 240);
    FillPathDown(cr, my - 240, my + 240, Hex(0xE6F6FF), Hex(0xC9E6FA));
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // Nothing clips these streaks to the glass, so their corners must stay inside it by
        // themselves. The first corner, 200 left and 160 up, only just does: (200/270)² +
        // (160/240)² is about 0.99. Moving or widening the streaks can spill them onto the frame.
        cairo_move_to(cr, mx - 200 + i * 40, my - 160);
        cairo_line_to(cr, mx - 150 + i * 40, my - 200);
        cairo_line_to(cr, mx - 60 + i * 40, my + 60);
        cairo_line_to(cr, mx - 110 + i * 40, my + 100);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xFFFFFF, i % 2 ? 0.25 : 0.4));
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        // From 180 to 360 degrees is the upper half, as y grows downwards. Dividing by 11 gives
        // twelve bulbs with one at each end, at x = 240 and x = 840.
        const double a = M_PI + i * M_PI / 11;
        const double bx = mx + 300 * std::cos(a), by = my + 270 * std::sin(a);
        SoftDisc(cr, bx, by, 26, Hex(0xFFF6C0, 0.8), 0.4);
        FillEllipse(cr, bx, by, 13, 13, Hex(0xFFFBE0));
    }
    // The table top and its front.
    StageBand(cr, 560, Scenery::bottom);
    FillPathDown(cr, 560, Scenery::bottom, Hex(0xF4B7CF), Hex(0xE093B4));
    // The light edge starts 8 px above the table top and must come after both wall and table,
    // since it lies over the two.
    StageBand(cr, 552, 574);
    SetColour(cr, Hex(0xFFFFFF, 0.55));
    cairo_fill(cr);
    // Three drawers, outlined like everything she uses, with golden handles.
    for (int i = 0; i < 3; ++i) {
        // Drawers start at 90, 450 and 810 and are 220 wide, leaving gaps of 140. The handles are
        // 48 wide at offsets 22 and 150, so both stand 22 px from their end of the drawer.
        const double x = 90 + i * 360;
        Outlined(cr, [&] { RoundedRectPath(cr, x, 604, 220, 92, 18); }, Hex(0xF9C4D9), Hex(0xC9789C), 4);
        cairo_new_path(cr);
        RoundedRectPath(cr, x + 10, 612, 200, 20, 10);
        SetColour(cr, Hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
        // A handle at each end, so one shows wherever she sits.
        for (double hx : {x + 22, x + 150}) {
            Outlined(cr, [&] { RoundedRectPath(cr, hx, 640, 48, 20, 10); }, Hex(0xFFD36B), Hex(0xC98A2E), 3);
            cairo_new_path(cr);
            FillEllipse(cr, hx + 14, 646, 8, 4, Hex(0xFFFFFF, 0.7));
        }
    }
    // Pots and a flower on the table, away from where she sits.
    Outlined(cr, [&] { RoundedRectPath(cr, 70, 470, 70, 90, 18); }, Hex(0xB5E8FF));
    Outlined(cr, [&] { RoundedRectPath(cr, 80, 448, 50, 26, 8); }, Hex(0xFF8FB4));
    Outlined(cr, [&] { RoundedRectPath(cr, 160, 500, 60, 60, 26); }, Hex(0xFFE08A));
    SetColour(cr, Hex(0x4FB07A));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 1000, 556);
    cairo_curve_to(cr, 990, 500, 1010, 470, 1000, 420);
    cairo_stroke(cr);
    for (int p = 0; p < 6; ++p) {
        const double a = p * M_PI / 3;
        FillEllipse(cr, 1000 + 20 * std::cos(a), 410 + 20 * std::sin(a), 14, 14, Hex(0xFF8FB4));
    }
    // The petals leave a hole of radius 6 around the middle, so this disc of radius 11 goes on
    // last to close it.
    FillEllipse(cr, 1000, 410, 11, 11, Hex(0xFFE08A));
}

void Tray(cairo_t* cr) {
    // The shadow starts 4 px lower than the panel, so it shows more below than above.
    SoftRoundedShadow(cr, -214, -226, 428, 458, 40, 14, 0.18);
    RimmedRoundedPath(cr, -214, -230, 428, 458, 40, 8, Hex(0xFFFFFF));
    FillPathDown(cr, -222, 222, Hex(0xFFF4FA), Hex(0xFFE0EE));
}

void PageArrow(cairo_t* cr, bool left) {
    BadgePath(cr, 0, 0, 42, 6, 4, Hex(0x5A3D6E, 0.25));
    FillPathDown(cr, -38, 38, Hex(0xFFD1E3), Hex(0xFF8FB4));
    // Flipping after the badge is painted mirrors the triangle alone, taking its point from x = 16
    // to x = -16, and leaves the badge as it was.
    if (left) cairo_scale(cr, -1, 1);
    Outlined(cr, [&] {
        cairo_move_to(cr, -10, -22);
        cairo_line_to(cr, 16, 0);
        cairo_line_to(cr, -10, 22);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF), Hex(0xD0577F), 2);
}

void RoundButton(cairo_t* cr, std::uint32_t top, std::uint32_t bottom, bool back) {
    ArrowBadge(cr, Hex(top), Hex(bottom), Mix(Hex(bottom), Ink, 0.4), back);
}

void Hint(cairo_t* cr) {
    // A round arrow pointing down at the tool to take.
    Outlined(cr, [&] {
        // The arrow's point is 34 px below the picture's centre, which matters when placing it
        // over a tool.
        cairo_move_to(cr, -14, -36);
        cairo_line_to(cr, 14, -36);
        cairo_line_to(cr, 14, 0);
        cairo_line_to(cr, 30, 0);
        cairo_line_to(cr, 0, 34);
        cairo_line_to(cr, -30, 0);
        cairo_line_to(cr, -14, 0);
        cairo_close_path(cr);
    }, Hex(0xFFE08A), Hex(0xE0843A), 4);
}

void Twinkle(cairo_t* cr, double arm, const Colour& colour) {
    cairo_new_path(cr);
    AddTwinklePath(cr, 0, 0, arm);
    SetColour(cr, colour);
    cairo_fill(cr);
}

} // namespace

// Lip and category names are put together in the loops, so a search for a whole name such as
// ui_lipstick1 finds nothing here. Renaming a picture means changing its prefix or its entry in
// the category list.
std::vector<Picture> MakeupPictures() {
    std::vector<Picture> out;
    out.push_back(Backdrop("bg_makeup", Vanity));
    out.push_back(Draw("tool_eyebrow", 260, 260, Pencil));
    out.push_back(Draw("tool_eyeliner", 260, 260, Liner));
    out.push_back(Draw("tool_eyeshadow", 260, 260, [](cairo_t* cr) { Brush(cr, 52, 34, Hex(0xB57BFF), Hex(0x5EC8FF), false); }));
    out.push_back(Draw("tool_eyelash", 260, 260, Wand));
    out.push_back(Draw("tool_blusher", 260, 260, [](cairo_t* cr) { Brush(cr, 78, 56, Hex(0xFF8FA8), Hex(0xFFFFFF), false); }));
    out.push_back(Draw("tool_jembrush", 260, 260, [](cairo_t* cr) { Brush(cr, 60, 40, Hex(0xFFC547), Hex(0xE05BD3), true); }));
    // The lips' colours are the lips' own: lipstick n wears item colour n - 1, glitter lip n colour n + 4.
    for (int i = 1; i <= salonitems::Lipsticks; ++i)
        out.push_back(Draw("ui_lipstick" + std::to_string(i), 100, 200, [i](cairo_t* cr) { Lipstick(cr, Hex(ItemRgb(i - 1))); }));
    for (int i = 1; i <= salonitems::Blinglips; ++i)
        out.push_back(Draw("ui_blinglip" + std::to_string(i), 100, 200, [i](cairo_t* cr) {
            // The item number goes into the seed, so neighbouring pots differ in their glitter as
            // well as their colour, yet look the same each time they are painted.
            GlitterGloss(cr, Hex(ItemRgb(i + 4)), static_cast<std::uint32_t>(40 + i));
        }));
    for (const char* category : {"eye", "eyebrow", "eyeliner", "eyeshadow", "eyelash", "blusher", "jembrush", "earrings", "necklace"}) {
        const std::string name = category;
        // The same word names the picture and picks the branch in CategoryPicture, so a new
        // category needs an entry in both.
        out.push_back(Draw("cat_" + name, 110, 110, [name](cairo_t* cr) { CategoryPicture(cr, name); }));
    }
    out.push_back(Draw("cat_bg", 132, 132, [](cairo_t* cr) { Badge(cr, Hex(0xFFB3CF)); }));
    out.push_back(Draw("cat_blin", 150, 150, [](cairo_t* cr) {
        for (int i = 0; i < 6; ++i) {
            // Save and restore make every turn start from the upright position; without them the
            // turns and shifts would pile up. The ring's radius of 62 matches the category badge,
            // so the twinkles sit around its rim, with large and small ones alternating.
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_translate(cr, 0, -62);
            Twinkle(cr, i % 2 ? 8 : 12, Hex(0xFFF3A0));
            cairo_restore(cr);
        }
    }));
    out.push_back(Draw("makeup_tray", 440, 470, Tray));
    out.push_back(Draw("makeup_left", 92, 92, [](cairo_t* cr) { PageArrow(cr, true); }));
    out.push_back(Draw("makeup_right", 92, 92, [](cairo_t* cr) { PageArrow(cr, false); }));
    out.push_back(Draw("step_off", 28, 28, [](cairo_t* cr) { FillEllipse(cr, 0, 0, 11, 11, Hex(0xFFFFFF)); }));
    out.push_back(Draw("step_on", 28, 28, [](cairo_t* cr) { FillEllipse(cr, 0, 0, 12, 12, Hex(0xFF6F9C)); }));
    out.push_back(Draw("makeup_hint", 80, 90, Hint));
    out.push_back(Draw("makeup_twinkle", 80, 80, [](cairo_t* cr) { Twinkle(cr, 30, Hex(0xFFF3A0)); }));
    out.push_back(Draw("makeup_heart", 190, 170, [](cairo_t* cr) {
        Outlined(cr, [&] {
            // Begins at the bottom point and runs up the left side to the notch at y = -35, then
            // back down a mirrored right side. Change the two curves together to keep the heart
            // even.
            cairo_move_to(cr, 0, 70);
            cairo_curve_to(cr, -110, -5, -45, -95, 0, -35);
            cairo_curve_to(cr, 45, -95, 110, -5, 0, 70);
            cairo_close_path(cr);
        }, Hex(0xFF7FA8), Hex(0xFFFFFF), 6);
        FillEllipse(cr, -34, -26, 16, 10, Hex(0xFFFFFF, 0.8));
    }));
    out.push_back(Draw("btn_makeup_back", 132, 132, BackBadge));
    out.push_back(Draw("btn_makeup_next", 132, 132, [](cairo_t* cr) { RoundButton(cr, 0x8DE3A8, 0x4CC47A, false); }));
    return out;
}

} // namespace salonart
