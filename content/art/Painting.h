#pragma once

#include "content/art/ArtSets.h"
#include "engine/platform/Image.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace salonart {

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
};

// A colour from 0xRRGGBB, fully opaque unless alpha says otherwise.
Colour Hex(std::uint32_t rgb, double alpha = 1.0);
// Mixes a toward b by t in 0..1.
Colour Mix(const Colour& a, const Colour& b, double t);

// A transparent drawing surface and its context, freed together.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return context; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The drawing as straight (not premultiplied) RGBA.
    engine::Image ToImage() const;

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* context;
};

void SetColour(cairo_t* cr, const Colour& colour);
void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius);
// Adds an ellipse to the path as a closed sub-path of its own.
void Ellipse(cairo_t* cr, double cx, double cy, double radiusX, double radiusY);
void FillEllipse(cairo_t* cr, double cx, double cy, double radiusX, double radiusY, const Colour& colour);
// A blurred-looking disc: full colour inside `core` of the radius, fading to nothing at the radius.
void SoftDisc(cairo_t* cr, double cx, double cy, double radius, const Colour& colour, double core = 0.55);
// A soft shadow under a rounded rectangle, built from layers that grow outward.
void SoftRoundedShadow(cairo_t* cr, double x, double y, double width, double height, double radius, double blur,
                       double alpha);

// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1.
void FillPathDown(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom);
// A rounded rectangle filled with `rimColour`; leaves the face `rim` inside it
// as the current path, for the caller to fill.
void RimmedRoundedPath(cairo_t* cr, double x, double y, double width, double height, double radius, double rim,
                       const Colour& rimColour);
// A round badge: a soft shadow `drop` pixels below and a white rim `rim` wide;
// leaves the face inside the rim as the current path, for the caller to fill.
void BadgePath(cairo_t* cr, double cx, double cy, double radius, double rim, double drop, const Colour& shadow);
// Strokes the current path with round caps and joins.
void RoundStroke(cairo_t* cr, double width, const Colour& colour);
// Adds a four-pointed twinkle with curved sides to the path.
void AddTwinklePath(cairo_t* cr, double cx, double cy, double arm);

// Adds a circle to the path as a closed sub-path of its own.
void Circle(cairo_t* cr, double cx, double cy, double r);
// Adds a star of `points` points, alternating `outer` and `inner` radii, the first point straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// An outlined shape: `path` adds the path and is called twice, once to stroke it `width` wide
// on each side in `line` and once to fill it with `fill`, so the outline sits outside the fill.
void OutlinedPath(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line,
                  double width);
// A round badge with a fat white arrow pointing right (left when `back`), its face shaded
// from `top` to `bottom` and the arrow outlined in `line`.
void ArrowBadge(cairo_t* cr, const Colour& top, const Colour& bottom, const Colour& line, bool back);

// Scene backdrops are drawn in the coordinates of the 1280x720 play area, over a stage that
// reaches past it on every side: 120 above and below it for a 4:3 screen, 224 to its left and
// right for 12:5 (and a little more for rounding), so that a backdrop covers every screen shape
// the game fills.
struct Scenery {
    static constexpr double left = -228, top = -120, right = 1508, bottom = 840;
    static constexpr double width = right - left, height = bottom - top;
};
// Adds a band across the whole width of the stage, from y0 down to y1, to the path.
void StageBand(cairo_t* cr, double y0, double y1);
// A backdrop of `atlas` shown over the whole stage: `paint` draws in play-area coordinates
// (x 0 to 1280 in the middle, y down), and the picture is kept at `res` of its shown size.
Picture PaintBackdrop(const std::string& atlas, const std::string& name, const std::function<void(cairo_t*)>& paint,
                      double res);
// A scene's backdrop as big as it is shown, 100 pixels a unit, in an atlas of its own named after
// it: one big picture used alone is a texture of its own, outside the scene's atlas sheets.
Picture Backdrop(const std::string& name, const std::function<void(cairo_t*)>& paint);

// The game's one back button, drawn about the origin to fit 132 × 132: a pink badge with a white arrow.
void BackBadge(cairo_t* cr);

// One picture of `atlas` drawn about its centre: `width`, `height` and `ppu` are those of the
// picture as shown, and it is drawn at `res` of that size (its pixels per unit scale with it).
Picture PaintPicture(const std::string& atlas, const std::string& name, int width, int height,
                     const std::function<void(cairo_t*)>& paint, float ppu, double res);

// Small fixed-seed random numbers, so every run draws the same picture.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    // Uniform in [low, high).
    double Between(double low, double high);

private:
    std::uint32_t state;
};

} // namespace salonart
