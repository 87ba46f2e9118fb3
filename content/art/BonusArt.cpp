#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <cmath>

namespace salonart {

namespace {

void Twinkle(cairo_t* cr, double x, double y, double arm, const Colour& colour) {
    AddTwinklePath(cr, x, y, arm);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A day cell: a rounded tile with a white rim over a soft shadow. The corners
// stay within 40 pixels of the edges, so the tile slices for the bigger last day.
engine::Image DayCell(std::uint32_t light, std::uint32_t deep, std::uint32_t rim) {
    const int width = 130, height = 170;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    const double x = 6, y = 4, w = width - 12, h = height - 14, radius = 26;
    SoftRoundedShadow(cr, x + 2, y + 6, w - 4, h - 2, radius, 5, 0.22);
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, Hex(rim));
    cairo_fill(cr);
    const double inset = 5;
    RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset);
    FillPathDown(cr, y, y + h, Hex(light), Hex(deep));
    // A light band near the top makes the tile look raised.
    RoundedRectPath(cr, x + 16, y + 11, w - 32, 9, 4.5);
    SetColour(cr, Hex(0xFFFFFF, 0.5));
    cairo_fill(cr);
    return canvas.ToImage();
}

// Today's cell: a golden tile in a warm glow with twinkles in its corners,
// 14 pixels bigger on each side than the cell so the glow spills out.
engine::Image TodayCell() {
    const int margin = 14, width = 130 + 2 * margin, height = 170 + 2 * margin;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    for (int i = 0; i < margin; ++i) {
        const double grow = margin - i;
        RoundedRectPath(cr, margin - grow, margin - grow, 130 + 2 * grow, 170 + 2 * grow, 30 + grow);
        SetColour(cr, Hex(0xFFE45C, 0.05));
        cairo_fill(cr);
    }
    const double x = margin + 2, y = margin, w = 126, h = 164, radius = 28;
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    const double inset = 6;
    RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset);
    FillPathDown(cr, y, y + h, Hex(0xFFF6B8), Hex(0xFFC94D));
    RoundedRectPath(cr, x + 16, y + 12, w - 32, 10, 5);
    SetColour(cr, Hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
    Twinkle(cr, x + 10, y + 12, 11, Hex(0xFFFFFF));
    Twinkle(cr, x + w - 9, y + h - 14, 9, Hex(0xFFFFFF));
    Twinkle(cr, x + w - 4, y + 20, 6, Hex(0xFFF3A0));
    return canvas.ToImage();
}

// A claimed day: a round green badge with a white tick.
engine::Image CheckMark() {
    Canvas canvas(88, 88);
    cairo_t* cr = canvas.Context();
    BadgePath(cr, 44, 42, 38, 6, 6, Hex(0x2F6B45, 0.3));
    FillPathDown(cr, 10, 74, Hex(0x8FEA8A), Hex(0x34B85A));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_move_to(cr, 28, 43);
    cairo_line_to(cr, 40, 55);
    cairo_line_to(cr, 61, 30);
    cairo_stroke(cr);
    return canvas.ToImage();
}

void Gem(cairo_t* cr, double cx, double cy, double size, std::uint32_t light, std::uint32_t deep) {
    const double half = size / 2;
    cairo_move_to(cr, cx - half * 0.55, cy - half * 0.6);
    cairo_line_to(cr, cx + half * 0.55, cy - half * 0.6);
    cairo_line_to(cr, cx + half, cy - half * 0.1);
    cairo_line_to(cr, cx, cy + half);
    cairo_line_to(cr, cx - half, cy - half * 0.1);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    FillPathDown(cr, cy - half, cy + half, Hex(light), Hex(deep));
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    SetColour(cr, Hex(0xFFFFFF, 0.85));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - half * 0.75, cy - half * 0.1);
    cairo_line_to(cr, cx + half * 0.75, cy - half * 0.1);
    SetColour(cr, Hex(0xFFFFFF, 0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// The last day's prize: an open treasure chest heaped with gems.
engine::Image TreasureChest() {
    const int width = 164, height = 136;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    FillEllipse(cr, 82, 126, 70, 9, Hex(0x5A3D6E, 0.22));
    SoftDisc(cr, 82, 54, 66, Hex(0xFFF2A0, 0.75), 0.3);

    // The lid, tipped open behind the heap.
    RoundedRectPath(cr, 26, 14, 112, 40, 18);
    FillPathDown(cr, 14, 54, Hex(0xE0805A), Hex(0xB4553E));
    RoundedRectPath(cr, 30, 18, 104, 10, 5);
    SetColour(cr, Hex(0xFFFFFF, 0.3));
    cairo_fill(cr);

    // The heap of gems spilling over the rim.
    const struct {
        double x, y, size;
        std::uint32_t light, deep;
    } gems[] = {
        {50, 56, 30, 0xB8F0FF, 0x3FA9E8}, {82, 48, 36, 0xFFC4E4, 0xE0508F}, {114, 56, 30, 0xD6C4FF, 0x8A5CE0},
        {64, 66, 26, 0xC4FFD6, 0x35B86A}, {100, 66, 26, 0xFFF0A0, 0xF0A020},
    };
    for (const auto& gem : gems) Gem(cr, gem.x, gem.y, gem.size, gem.light, gem.deep);

    // The box, with gold bands and a lock plate.
    RoundedRectPath(cr, 18, 66, 128, 60, 14);
    FillPathDown(cr, 66, 126, Hex(0xF0946A), Hex(0xC0603F));
    SetColour(cr, Hex(0xFFD65C));
    RoundedRectPath(cr, 18, 66, 128, 12, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, 36, 78, 12, 48);
    cairo_rectangle(cr, 116, 78, 12, 48);
    cairo_fill(cr);
    RoundedRectPath(cr, 70, 80, 24, 28, 7);
    SetColour(cr, Hex(0xFFE07A));
    cairo_fill(cr);
    SetColour(cr, Hex(0x9A5A2E));
    cairo_arc(cr, 82, 91, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 80.5, 93, 3, 8);
    cairo_fill(cr);

    Twinkle(cr, 30, 30, 10, Hex(0xFFFFFF));
    Twinkle(cr, 140, 40, 8, Hex(0xFFFFFF));
    Twinkle(cr, 120, 18, 6, Hex(0xFFF6C0));
    return canvas.ToImage();
}

// The title banner: a pink ribbon with folded tails and a gold edge. The
// outer 150 pixels on each side keep their shape, so the middle stretches to fit.
engine::Image TitleRibbon() {
    const double width = 420, height = 132, cx = width / 2, bandHalf = 140, tipHalf = 206;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.Context();
    for (const double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + sign * (bandHalf - 30), 44);
        cairo_line_to(cr, cx + sign * tipHalf, 50);
        cairo_line_to(cr, cx + sign * (tipHalf - 30), 80);
        cairo_line_to(cr, cx + sign * tipHalf, 112);
        cairo_line_to(cr, cx + sign * (bandHalf - 30), 106);
        cairo_close_path(cr);
        FillPathDown(cr, 44, 112, Hex(0xF47FA8), Hex(0xD9568A));
        // The fold where the tail tucks behind the band.
        cairo_move_to(cr, cx + sign * (bandHalf - 30), 92);
        cairo_line_to(cr, cx + sign * (bandHalf + 2), 106);
        cairo_line_to(cr, cx + sign * (bandHalf - 30), 106);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xA83A68));
        cairo_fill(cr);
    }

    // The band, with rounded ends; straight between them so it stretches cleanly.
    const auto band = [cr, cx, bandHalf](double inset) {
        RoundedRectPath(cr, cx - bandHalf + inset, 14 + inset, 2 * (bandHalf - inset), 80 - 2 * inset, 14 - inset / 2);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    band(0);
    SetColour(cr, Hex(0x7A3D6B, 0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    band(0);
    SetColour(cr, Hex(0xFFD65C));
    cairo_fill(cr);
    band(5);
    FillPathDown(cr, 10, 96, Hex(0xFF9EC2), Hex(0xEE6A9C));
    // A soft shine along the top; solid, so it stretches with the band.
    RoundedRectPath(cr, cx - bandHalf + 18, 24, 2 * (bandHalf - 18), 12, 6);
    SetColour(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);

    Twinkle(cr, cx - bandHalf + 26, 34, 9, Hex(0xFFFFFF));
    Twinkle(cr, cx + bandHalf - 26, 72, 8, Hex(0xFFFFFF));
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> BonusPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"common", "bonus_cell_next", DayCell(0xFFFFFF, 0xF1E8FF, 0xE3D3F5)});
    pictures.push_back({"common", "bonus_cell_done", DayCell(0xE4FAEA, 0xC9F0D4, 0xFFFFFF)});
    pictures.push_back({"common", "bonus_cell_today", TodayCell()});
    pictures.push_back({"common", "bonus_check", CheckMark()});
    pictures.push_back({"common", "bonus_chest", TreasureChest()});
    pictures.push_back({"common", "bonus_ribbon", TitleRibbon()});
    return pictures;
}

} // namespace salonart
