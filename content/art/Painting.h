#pragma once

#include "engine/platform/Image.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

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
