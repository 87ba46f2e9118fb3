/*
 * Draws with cairo the small marks used on list items, two locks and a tick, and a set of sample
 * items for a test list. ListPictures runs the painters one after another; each makes its own
 * canvas, draws in final pixels and returns an image, so no drawing state passes between pictures.
 * The marks go to the atlas common, the samples to listtest. ShapePath only lays an outline, which
 * SampleItem then strokes and fills.
 */
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

#include <cmath>
#include <string>

namespace salonart {

namespace {

// A small padlock: a rounded body with a keyhole under a shackle.
void Padlock(cairo_t* cr, double cx, double cy, double size, const Colour& body) {
    const double w = size * 0.78, h = size * 0.6;
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Hex(0x9A7BB0));
    // The arc ends on the right, so the right leg simply continues it, while the left leg needs
    // its own move. Both legs run down to cy, below the body's top edge at cy - 0.1 h, and the
    // body painted afterwards hides their ends.
    cairo_arc(cr, cx, cy - h * 0.25, w * 0.32, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w * 0.32, cy);
    cairo_move_to(cr, cx - w * 0.32, cy - h * 0.25);
    cairo_line_to(cr, cx - w * 0.32, cy);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - w / 2, cy - h * 0.1, w, h, size * 0.14);
    SetColour(cr, body);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.06);
    SetColour(cr, Hex(0xFFFFFF, 0.9));
    cairo_stroke(cr);
    FillEllipse(cr, cx, cy + h * 0.15, size * 0.08, size * 0.08, Hex(0x7B5A94));
    RoundedRectPath(cr, cx - size * 0.035, cy + h * 0.15, size * 0.07, size * 0.2, size * 0.03);
    SetColour(cr, Hex(0x7B5A94));
    cairo_fill(cr);
}

// The diamond lock: a ribbon the price label sits on, with a padlock at its right end.
engine::Image DiamondLock() {
    Canvas canvas(132, 56);
    cairo_t* cr = canvas.Context();
    SoftRoundedShadow(cr, 4, 8, 124, 44, 22, 4, 0.25);
    RoundedRectPath(cr, 2, 2, 128, 46, 23);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 2, 0, 48);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.80, 0.42);
    cairo_pattern_add_color_stop_rgb(fill, 1, 1.0, 0.55, 0.62);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so this one can be dropped while the
    // pattern is still the source.
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_stroke(cr);
    Padlock(cr, 110, 23, 30, Hex(0xFFE27A));
    return canvas.ToImage();
}

// A round badge: a soft shadow, a white rim and a filled face of radius r, centred at (c, c - 1).
void Badge(cairo_t* cr, double c, double r, const Colour& shadow, const Colour& face) {
    BadgePath(cr, c, c - 1, r, 4, 4, shadow);
    SetColour(cr, face);
    cairo_fill(cr);
}

// The video lock: a blue badge with a play symbol.
engine::Image VideoLock() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.Context();
    Badge(cr, 32, 27, Hex(0x5A3D6E, 0.3), Hex(0x5C8FF5));
    // The corners average to (32, 31), the centre of the badge at (c, c - 1), so the triangle
    // looks centred; centring its bounding box instead would push it 3 pixels to the left.
    cairo_move_to(cr, 26, 19);
    cairo_line_to(cr, 44, 31);
    cairo_line_to(cr, 26, 43);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    // Stroking the filled triangle in the same white rounds its corners and makes it 2 pixels
    // larger all round.
    cairo_stroke(cr);
    return canvas.ToImage();
}

// The chosen mark: a green badge with a white tick.
engine::Image ChosenTick() {
    Canvas canvas(52, 52);
    cairo_t* cr = canvas.Context();
    Badge(cr, 26, 22, Hex(0x2F6B4F, 0.3), Hex(0x4CCB8A));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_move_to(cr, 17, 26);
    cairo_line_to(cr, 24, 33);
    cairo_line_to(cr, 36, 18);
    cairo_stroke(cr);
    return canvas.ToImage();
}

enum class Shape { Heart, Star, Flower, Bow, Gem, Moon };

// Lays the outline around (c, c) and leaves the painting to the caller, who must start with an
// empty path. The value r is a nominal radius, which the shapes fill to different extents.
void ShapePath(cairo_t* cr, Shape shape, double c, double r) {
    switch (shape) {
    case Shape::Heart:
        cairo_move_to(cr, c, c + r * 0.85);
        cairo_curve_to(cr, c - r * 1.35, c - r * 0.05, c - r * 0.6, c - r * 1.05, c, c - r * 0.4);
        cairo_curve_to(cr, c + r * 0.6, c - r * 1.05, c + r * 1.35, c - r * 0.05, c, c + r * 0.85);
        break;
    case Shape::Star:
        // Ten points 36 degrees apart alternate between r and 0.48 r, starting at the top: for r =
        // 40 the tips lie at 40 and the notches at 19.2.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double d = i % 2 == 0 ? r : r * 0.48;
            if (i == 0) cairo_move_to(cr, c + d * std::cos(a), c + d * std::sin(a));
            else cairo_line_to(cr, c + d * std::cos(a), c + d * std::sin(a));
        }
        break;
    case Shape::Flower:
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            // A new sub-path per petal prevents lines from one circle to the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + r * 0.55 * std::cos(a), c + r * 0.55 * std::sin(a), r * 0.42, 0, 2 * M_PI);
        }
        break;
    case Shape::Bow:
        cairo_move_to(cr, c, c);
        cairo_curve_to(cr, c - r * 0.5, c - r * 0.9, c - r * 1.1, c - r * 0.5, c - r, c);
        cairo_curve_to(cr, c - r * 1.1, c + r * 0.5, c - r * 0.5, c + r * 0.9, c, c);
        cairo_curve_to(cr, c + r * 0.5, c - r * 0.9, c + r * 1.1, c - r * 0.5, c + r, c);
        cairo_curve_to(cr, c + r * 1.1, c + r * 0.5, c + r * 0.5, c + r * 0.9, c, c);
        break;
    case Shape::Gem:
        cairo_move_to(cr, c - r * 0.55, c - r * 0.6);
        cairo_line_to(cr, c + r * 0.55, c - r * 0.6);
        cairo_line_to(cr, c + r * 0.95, c - r * 0.15);
        cairo_line_to(cr, c, c + r * 0.9);
        cairo_line_to(cr, c - r * 0.95, c - r * 0.15);
        break;
    case Shape::Moon:
        cairo_arc(cr, c, c, r * 0.9, M_PI * 0.2, M_PI * 1.8);
        // The inner arc runs backwards about a centre shifted right, which carves the hollow of
        // the crescent; cairo joins the two arcs with a short line.
        cairo_arc_negative(cr, c + r * 0.45, c - r * 0.1, r * 0.7, M_PI * 1.55, M_PI * 0.45);
        break;
    }
    cairo_close_path(cr);
}

// A sample item of the list test scene: a bright shape with a white rim and a shine.
engine::Image SampleItem(Shape shape, std::uint32_t light, std::uint32_t deep) {
    constexpr int side = 104;
    constexpr double c = side / 2.0, r = 40;
    Canvas canvas(side, side);
    cairo_t* cr = canvas.Context();
    ShapePath(cr, shape, c, r);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0xFFFFFF));
    // The rim is stroked before the fill, so the fill covers its inner half and 3.5 of the 7
    // pixels remain outside. It also hides the strokes where the flower's petals overlap.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, c - r, 0, c + r);
    const Colour top = Hex(light), bottom = Hex(deep);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    if (shape == Shape::Flower) FillEllipse(cr, c, c, r * 0.3, r * 0.3, Hex(0xFFE27A));
    FillEllipse(cr, c - r * 0.3, c - r * 0.3, r * 0.16, r * 0.1, Hex(0xFFFFFF, 0.75));
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> ListPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"common", "lock_diamond", DiamondLock()});
    pictures.push_back({"common", "lock_video", VideoLock()});
    pictures.push_back({"common", "item_tick", ChosenTick()});
    struct Sample {
        Shape shape;
        std::uint32_t light, deep;
    };
    const Sample samples[] = {
        {Shape::Heart, 0xFF9EC4, 0xF2578F}, {Shape::Star, 0xFFE58A, 0xFFB22E}, {Shape::Flower, 0xD7A8FF, 0xA65CF0},
        {Shape::Bow, 0x9FE6FF, 0x3FB3F2},   {Shape::Gem, 0xA8F5D6, 0x35C98E},  {Shape::Moon, 0xFFD0A8, 0xFF8A5C},
        {Shape::Star, 0xFFB8E0, 0xFF6FB8},  {Shape::Heart, 0xC8B5FF, 0x8A6CF5}, {Shape::Gem, 0x9FD8FF, 0x4A8DF2},
        {Shape::Flower, 0xFFF0A0, 0xFFC93C},
    };
    // The number rises with each row, giving lt_1 to lt_10; the order of samples therefore fixes
    // the names, and a row put in between shifts the later ones.
    int n = 1;
    for (const Sample& sample : samples) {
        pictures.push_back({"listtest", "lt_" + std::to_string(n++), SampleItem(sample.shape, sample.light, sample.deep)});
    }
    return pictures;
}

} // namespace salonart
