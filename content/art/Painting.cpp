/*
 * Wraps cairo in a small set of drawing helpers and turns finished surfaces into RGBA images. Some
 * helpers leave a current path on the context, others fill or stroke it and so clear it, and
 * callers chain the two kinds. Colour, line width, cap and join settings stay on the context after
 * a helper returns. PaintPicture and PaintBackdrop create a Canvas, set its coordinates, run the
 * caller's paint function and copy the pixels out.
 */
#include "content/art/Painting.h"

#include <algorithm>
#include <cmath>

namespace salonart {

// Bits above the low 24 are ignored, so opacity comes only from alpha. 0xFF8FB1 gives 1.0, 143/255
// and 177/255.
Colour Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Opacity is blended along with the colour. t is not clamped: 0 gives a, 1 gives b, and values
// outside that range extrapolate.
Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The context is made from the surface, so surface must stay declared before context in the class.
// A new ARGB32 surface starts fully transparent.
Canvas::Canvas(int w, int h)
    : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      context(cairo_create(surface)) {
    cairo_set_antialias(context, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

engine::Image Canvas::ToImage() const {
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Stride is in bytes and may exceed width * 4, so each row is located by stride.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native-endian words; PNG wants straight RGBA.
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            // Undoes the premultiplication, rounding to nearest: channel 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 returns 0 to avoid dividing by zero.
            const auto straight = [alpha](unsigned channel) {
                return alpha == 0 ? 0u : std::min(255u, (channel * 255u + alpha / 2) / alpha);
            };
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = static_cast<std::uint8_t>(straight((argb >> 16) & 0xFF));
            out[1] = static_cast<std::uint8_t>(straight((argb >> 8) & 0xFF));
            out[2] = static_cast<std::uint8_t>(straight(argb & 0xFF));
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

void SetColour(cairo_t* cr, const Colour& colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Larger radii would make the corner arcs overlap; an 80 by 11 bar asked for radius 20 gets
    // 5.5, a pill.
    radius = std::min({radius, width / 2, height / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double radiusX, double radiusY) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, radiusX, radiusY);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring the matrix keeps the path but drops the scale, so a later stroke has even width.
    // Both radii must be non-zero, as a zero scale puts the context into an error state.
    cairo_restore(cr);
}

// Expects no pending path: the arc would join onto it and both would be filled.
void FillEllipse(cairo_t* cr, double cx, double cy, double radiusX, double radiusY, const Colour& colour) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, radiusX, radiusY);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// The colour is solid out to core * radius, then fades to nothing at the edge. Radius 30 with core
// 0.7 stays solid for 21 units.
void SoftDisc(cairo_t* cr, double cx, double cy, double radius, const Colour& colour, double core) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(pattern, core, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, pattern);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void SoftRoundedShadow(cairo_t* cr, double x, double y, double width, double height, double radius, double blur,
                       double alpha) {
    // At least one layer keeps the divisions below valid when blur is 0. Blur 6 at alpha 0.28
    // gives six layers of about 0.047 each, which build up to roughly 0.25 where all overlap.
    const int layers = std::max(1, static_cast<int>(std::ceil(blur)));
    for (int i = layers; i >= 1; --i) {
        const double grow = blur * i / layers;
        // Each layer adds a little, so the stack is darkest under the shape and fades out.
        cairo_set_source_rgba(cr, 0.25, 0.18, 0.35, alpha / layers);
        RoundedRectPath(cr, x - grow, y - grow, width + 2 * grow, height + 2 * grow, radius + grow);
        cairo_fill(cr);
    }
}

// y0 and y1 place the gradient, not the shape; parts of the path beyond them take the nearest end
// colour.
void FillPathDown(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

// Paints the whole shape in the rim colour, then leaves the inset path for the caller to fill.
// Taking rim off the radius keeps the corners concentric: radius 40 with rim 6 leaves 34.
void RimmedRoundedPath(cairo_t* cr, double x, double y, double width, double height, double radius, double rim,
                       const Colour& rimColour) {
    RoundedRectPath(cr, x, y, width, height, radius);
    SetColour(cr, rimColour);
    cairo_fill(cr);
    RoundedRectPath(cr, x + rim, y + rim, width - 2 * rim, height - 2 * rim, radius - rim);
}

void BadgePath(cairo_t* cr, double cx, double cy, double radius, double rim, double drop, const Colour& shadow) {
    SoftDisc(cr, cx, cy + drop, radius + 4, shadow, 0.8);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius - rim, 0, 2 * M_PI);
}

// Both control points of each curve sit at the same spot near the centre, pulling the sides
// inwards. Nothing is filled, so several twinkles can share one fill.
void AddTwinklePath(cairo_t* cr, double cx, double cy, double arm) {
    const double waist = arm * 0.22;
    cairo_move_to(cr, cx, cy - arm);
    cairo_curve_to(cr, cx + waist, cy - waist, cx + waist, cy - waist, cx + arm, cy);
    cairo_curve_to(cr, cx + waist, cy + waist, cx + waist, cy + waist, cx, cy + arm);
    cairo_curve_to(cr, cx - waist, cy + waist, cx - waist, cy + waist, cx - arm, cy);
    cairo_curve_to(cr, cx - waist, cy - waist, cx - waist, cy - waist, cx, cy - arm);
    cairo_close_path(cr);
}

// Every call advances state, so adding or reordering calls changes all later draws. State must
// start non-zero, because zero maps to itself.
double Dice::Between(double low, double high) {
    // xorshift32: tiny and the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return low + (high - low) * (state / 4294967296.0);
}

void RoundStroke(cairo_t* cr, double width, const Colour& colour) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Corners alternate between outer and inner, starting at the top; five points give ten corners 36
// degrees apart.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A stroke is centred on its path, so it is drawn at double width and the fill then covers the
// inner half. Stroking clears the path, so path runs twice and must build the same shape both
// times.
void OutlinedPath(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line,
                  double width) {
    path();
    SetColour(cr, line);
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path();
    SetColour(cr, fill);
    cairo_fill(cr);
}

void ArrowBadge(cairo_t* cr, const Colour& top, const Colour& bottom, const Colour& line, bool back) {
    BadgePath(cr, 0, 0, 56, 7, 5, Hex(0x5A3D6E, 0.25));
    FillPathDown(cr, -50, 50, top, bottom);
    // The badge is symmetric, so only the arrow needs mirroring. The flip remains on the context
    // afterwards.
    if (back) cairo_scale(cr, -1, 1);
    OutlinedPath(cr, [&] {
        cairo_move_to(cr, -22, -14);
        cairo_line_to(cr, 6, -14);
        cairo_line_to(cr, 6, -30);
        cairo_line_to(cr, 32, 0);
        cairo_line_to(cr, 6, 30);
        cairo_line_to(cr, 6, 14);
        cairo_line_to(cr, -22, 14);
        cairo_close_path(cr);
    }, Hex(0xFFFFFF), line, 2);
}

void BackBadge(cairo_t* cr) { ArrowBadge(cr, Hex(0xFFB3CF), Hex(0xFF7FAA), Hex(0xD0577F), true); }

// paint works in unscaled units with the origin at the centre. Sizes round up so that fractions
// are not cropped: 101 at res 1.5 becomes 152 pixels. Scaling ppu by res keeps the displayed size
// the same.
Picture PaintPicture(const std::string& atlas, const std::string& name, int width, int height,
                     const std::function<void(cairo_t*)>& paint, float ppu, double res) {
    const int w = static_cast<int>(std::ceil(width * res)), h = static_cast<int>(std::ceil(height * res));
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, res, res);
    paint(cr);
    return {atlas, name, canvas.ToImage(), static_cast<float>(ppu * res)};
}

void StageBand(cairo_t* cr, double y0, double y1) { cairo_rectangle(cr, Scenery::left, y0, Scenery::width, y1 - y0); }

Picture PaintBackdrop(const std::string& atlas, const std::string& name, const std::function<void(cairo_t*)>& paint,
                      double res) {
    Canvas canvas(static_cast<int>(std::lround(Scenery::width * res)), static_cast<int>(std::lround(Scenery::height * res)));
    cairo_t* cr = canvas.Context();
    cairo_scale(cr, res, res);
    // Coming after the scale, this shift is in scene units and puts the scenery's top left corner
    // at pixel 0, 0.
    cairo_translate(cr, -Scenery::left, -Scenery::top);
    paint(cr);
    return {atlas, name, canvas.ToImage(), static_cast<float>(100 * res)};
}

// The name also serves as the atlas name, and one scene unit becomes one pixel.
Picture Backdrop(const std::string& name, const std::function<void(cairo_t*)>& paint) {
    return PaintBackdrop(name, name, paint, 1);
}

} // namespace salonart
