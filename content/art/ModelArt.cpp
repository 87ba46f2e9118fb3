#include "content/art/ModelArt.h"

#include "content/art/Painting.h"
#include "model/ItemCounts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace salonart {

namespace {

// The figure's shared look: a warm plum outline, soft skin, white-to-light hair for tinting.
const Colour Outline = Hex(0x7A4A63);
const Colour Skin = Hex(0xFFE4D3);
const Colour SkinShade = Hex(0xF9C9B4);
// Hair is drawn a little below white so that its white highlights still show once it is tinted.
const Colour HairOutline = Hex(0x9E9E9E);
// Darker than both ends of HairFill's gradient, so strand lines stay visible on it, and lighter
// than the outline. All hair greys are neutral, which leaves the hue to the tint.
const Colour HairShade = Hex(0xC9C9C9);
// In model pixels. Hair strokes use twice this and the fill hides the inner half, so 5 shows; skin
// parts pass half of it to StrokeThenFill, so 2.5 shows. At their resolutions that comes to about
// 2 picture pixels for both hair and face.
constexpr double LineWidth = 5;

// Pixels drawn per model pixel. Every scene loads the model atlas, so it must stay small: the face,
// which the makeup table shows at 0.9, is drawn closest to that; hair, garments and backdrops are
// soft shapes without fine lines and are drawn smaller than the scenes show them.
constexpr double FaceRes = 0.8;
// Shadow and blush are soft blurs, and the necklace sits below the face: they lose nothing drawn smaller.
constexpr double SoftRes = 0.5;
constexpr double NeckRes = 0.6;
constexpr double HairRes = 0.3;
constexpr double MachineHairRes = 0.18;
constexpr double MachineBackRes = 0.14;
constexpr double BodyRes = 0.6;
constexpr double SpaRes = 0.5;
// For the garments and accessories in the dressing room; pets and effects carry their own
// resolution in their functions.
constexpr double WearRes = 0.4;

struct Point {
    double x, y;
};

// Part boxes of the left side; the right side mirrors x.
constexpr PartBox HeadBox{0, -35, 360, 340};
// The numbers are centre x, centre y, width and height. The body thus spans -220 to 220 across and
// -660 to -180 in height. Moving a centre moves the canvas and the template object together, while
// the drawing inside stays where its own coordinates put it.
constexpr PartBox BodyBox{0, -420, 440, 480};
// Both arm boxes have a positive x because this arm exists on one side only; the other one is part
// of the body picture.
constexpr PartBox HandNormalBox{150, -300, 90, 220};
constexpr PartBox HandDressBox{190, -240, 150, 160};
// Shared by eye, eyeliner, eyelash and eyeshadow, so these layers line up without offsets of their
// own.
constexpr PartBox EyeBox{-62, -20, 140, 130};
constexpr PartBox EyebrowBox{-62, 62, 100, 50};
constexpr PartBox BlushBox{-98, -70, 80, 55};
constexpr PartBox JemBox{-112, -35, 50, 50};
constexpr PartBox MouthBox{0, -95, 100, 60};
constexpr PartBox EarringBox{-150, -60, 50, 90};
constexpr PartBox NeckBox{0, -215, 180, 100};
constexpr PartBox HairTopBox{-120, 150, 220, 260};
constexpr PartBox BangBox{0, 110, 440, 200};
constexpr PartBox MachineFrontBox{0, 40, 460, 400};
constexpr PartBox MachineBackBox{0, -20, 500, 520};
constexpr PartBox SpaFrontBox{0, 40, 460, 420};
constexpr PartBox SpaBackBox{0, -40, 500, 560};
constexpr PartBox SkirtBox{0, -400, 340, 200};
constexpr PartBox ShoeBox{-48, -628, 110, 80};
constexpr PartBox WingBox{-185, -290, 280, 320};
constexpr PartBox CrownBox{0, 190, 230, 150};
constexpr PartBox StickBox{240, -150, 120, 300};
// Pets and effects do not belong to the figure's template, so their boxes are centred on zero.
constexpr PartBox PetBox{0, 0, 150, 150};
constexpr PartBox EffectBox{0, 0, 200, 200};

// A drawn picture trimmed to its ink, with the pivot that keeps its box centre in place.
struct Drawn {
    engine::Image image;
    // Height of the box centre above the picture's bottom edge, as a share of the picture's
    // height. There is no matching x value, since Trim keeps the centre in the middle of the
    // columns.
    float pivotY = 0.5f;
    float pixelsPerUnit = 100;
    // Set when ink reached the border of the canvas, which means that the part has outgrown its
    // box and may be cut off.
    bool clipped = false;
};

// Rounds up to an even number of at least 2: 131.4 becomes 132. Even sides let Trim halve them
// without a remainder, so the box centre falls exactly between two pixels.
int EvenSide(double side) { return std::max(2, 2 * static_cast<int>(std::ceil(side / 2))); }

// Crops to what was drawn: rows freely, columns evenly about the middle so that a
// mirrored copy (flipX) still has the box centre under its pivot.
Drawn Trim(const engine::Image& image, double resolution) {
    const int w = image.width, h = image.height, cx = w / 2, cy = h / 2;
    // The bounds start inside out, so the first pixel with any alpha sets all four, and xmax still
    // at -1 afterwards means that nothing was drawn.
    int xmin = w, xmax = -1, ymin = h, ymax = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0) {
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, y);
                ymax = std::max(ymax, y);
            }
    // An empty picture shrinks to the centre pixel. The minimum sizes below then turn it into a 2
    // by 2 transparent image, so no zero-sized picture leaves this function.
    if (xmax < 0) xmin = xmax = cx, ymin = ymax = cy;
    const bool touchesEdge = xmin == 0 || ymin == 0 || xmax == w - 1 || ymax == h - 1;
    // The side that reaches further decides. With the centre at 50 and ink in columns 30 to 60 the
    // sides need 20 and 11, so 20 is kept on both. This stays within the image because its width
    // is even.
    const int half = std::max({cx - xmin, xmax + 1 - cx, 1});
    const int x0 = cx - half, x1 = cx + half;
    // Keeps at least one row above and one below the centre, even if all ink lies on one side, so
    // the pivot stays inside the picture.
    const int y0 = std::min(ymin, cy - 1), y1 = std::max(ymax + 1, cy + 1);
    Drawn out;
    out.image.width = x1 - x0;
    out.image.height = y1 - y0;
    out.image.pixels.resize(static_cast<std::size_t>(out.image.width) * out.image.height * 4);
    for (int y = y0; y < y1; ++y)
        std::copy_n(&image.pixels[(static_cast<std::size_t>(y) * w + x0) * 4], static_cast<std::size_t>(x1 - x0) * 4,
                    &out.image.pixels[static_cast<std::size_t>(y - y0) * out.image.width * 4]);
    // Rows count from the top, but the pivot is measured from the bottom. For rows 20 to 59 and a
    // centre at 50 this gives 10 / 40 = 0.25.
    out.pivotY = static_cast<float>(y1 - cy) / static_cast<float>(y1 - y0);
    // A hundred model pixels make one unit, the same division that Object applies to positions. A
    // part drawn at 0.8 therefore has 80 pixels per unit and appears at its model size.
    out.pixelsPerUnit = static_cast<float>(100 * resolution);
    out.clipped = touchesEdge;
    return out;
}

// A canvas for a part whose drawing code works in model coordinates, at the part's resolution.
struct PartCanvas {
    // The canvas is half as large again as the box, with the same centre: trimming takes the
    // spare room away, and ink that still reaches its edge has outgrown the box.
    PartCanvas(const PartBox& box, double res)
        : resolution(res), canvas(EvenSide((box.width * 1.5 + 40) * res), EvenSide((box.height * 1.5 + 40) * res)) {
        cairo_t* cr = canvas.Context();
        cairo_translate(cr, canvas.Width() / 2.0, canvas.Height() / 2.0);
        // The negative y scale turns y upward for everything drawn on this canvas. EmojiPicture
        // has to undo it for its text.
        cairo_scale(cr, res, -res);
        // Puts the box centre on the canvas centre. For the eye the canvas is 200 by 188 pixels:
        // the model point -62, -20 lands at 100, 94, and a point 10 further right and up at 108,
        // 86.
        cairo_translate(cr, -box.cx, -box.cy);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    cairo_t* Cr() const { return canvas.Context(); }
    Drawn Take() const { return Trim(canvas.ToImage(), resolution); }
    double resolution;
    Canvas canvas;
};

// Outline first at double width, then the fill over it: only the outer edge of overlapping shapes shows.
void StrokeThenFill(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line,
                    double width) {
    // The path is built twice because cairo_stroke uses it up. The callback must therefore add the
    // same path on every call. The fill covers the inner half of the stroke, so `width` is what
    // remains visible outside the shape.
    path();
    SetColour(cr, line);
    cairo_set_line_width(cr, width * 2);
    cairo_stroke(cr);
    path();
    SetColour(cr, fill);
    cairo_fill(cr);
}

// A cubic curve that gives p[0] at t = 0 and p[3] at t = 1; the two middle points pull it without
// lying on it.
Point Bezier(const Point p[4], double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// Adds the star to the current path and leaves painting to the caller, so several can share one
// fill. It starts at plus 90 degrees, which is up here. It has 2 * points corners, alternating
// between the two radii.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Heart with its point down, in y-up model coordinates.
void HeartPath(cairo_t* cr, double cx, double cy, double size) {
    // The tip is half a size below cy and the notch 0.28 above it: size 150 puts them 75 below and
    // 42 above. The second curve mirrors the first about cx.
    cairo_move_to(cr, cx, cy - size * 0.5);
    cairo_curve_to(cr, cx - size * 0.7, cy + size * 0.02, cx - size * 0.45, cy + size * 0.62, cx, cy + size * 0.28);
    cairo_curve_to(cr, cx + size * 0.45, cy + size * 0.62, cx + size * 0.7, cy + size * 0.02, cx, cy - size * 0.5);
    cairo_close_path(cr);
}

// A hair lock along a curve, wide at the root and tapering to a round tip; `length` cuts it short.
struct Lock {
    // Control points, root first. Mirrored copies come from flipping the picture or negating x,
    // not from reversing this order.
    Point curve[4];
    // Full width at the root; HalfWidth tapers it from there.
    double width;
    double ripple = 0; // sideways wave toward the tip, in pixels
    // Counts half waves over the whole lock: 2 swings once to each side.
    double waves = 0;
};

// A point on the lock's centre line, waved sideways by its ripple.
Point Along(const Lock& lock, double t) {
    const Point p = Bezier(lock.curve, t);
    if (lock.ripple == 0) return p;
    // The direction is taken from two nearby points on the curve, held within 0 and 1 so that the
    // ends work too. The two points must differ, since the distance between them is divided by
    // below.
    const Point a = Bezier(lock.curve, std::max(0.0, t - 0.01)), b = Bezier(lock.curve, std::min(1.0, t + 0.01));
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
    // The factor t keeps the root in place and lets the wave grow toward the tip. With ripple 8
    // and waves 3, the middle of the lock moves by 8 * 0.5 * sin(1.5 pi) = -4.
    const double offset = lock.ripple * t * std::sin(t * lock.waves * M_PI);
    return {p.x - dy / n * offset, p.y + dx / n * offset};
}

// Unit normal of the lock's centre line at t.
Point NormalAt(const Lock& lock, double t) {
    // Measured on the waved line and not on the bare curve, so that edges and strands bend along
    // with the ripple.
    const Point q = Along(lock, std::min(1.0, t + 0.01));
    const Point o = Along(lock, std::max(0.0, t - 0.01));
    const double dx = q.x - o.x, dy = q.y - o.y, n = std::hypot(dx, dy);
    return {-dy / n, dx / n};
}

// Half the width at the root, down to 0.19 of the width at the tip: 52.5 and about 20 for a lock
// 105 wide. The sine term adds a slight bulge of up to 8 percent in between.
double HalfWidth(const Lock& lock, double t) { return lock.width * 0.5 * (1 - 0.62 * t * t) * (1 + 0.08 * std::sin(t * M_PI)); }

// Collects both edges at 49 places, then runs down one edge, round the tip and back up the other.
// Adds a closed sub-path without painting, so several locks can be outlined and filled as one.
void LockPath(cairo_t* cr, const Lock& lock, double length) {
    constexpr int Steps = 48;
    std::vector<Point> left, right;
    for (int i = 0; i <= Steps; ++i) {
        // A shorter length stops the sampling early but does not squeeze the taper. A lock cut at
        // 0.45 is still about 0.94 of its root width there, so it ends blunt, as cut hair does.
        const double t = length * i / Steps;
        const Point p = Along(lock, t);
        const Point n = NormalAt(lock, t);
        const double half = HalfWidth(lock, t);
        left.push_back({p.x + n.x * half, p.y + n.y * half});
        right.push_back({p.x - n.x * half, p.y - n.y * half});
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Point& p : left) cairo_line_to(cr, p.x, p.y);
    const Point tipLeft = left.back(), tipRight = right.back();
    const Point tip = Along(lock, length);
    // The direction at the tip, taken over the last 0.02 of the lock. The length must therefore be
    // well above zero, or both points would be the same.
    const Point before = Along(lock, length - 0.02);
    // Both control points of the cap stand this far ahead of the edges. The curve bulges by three
    // quarters of that, 0.45 of the tip's width, which is close to a half circle.
    const double reach = std::hypot(tipLeft.x - tipRight.x, tipLeft.y - tipRight.y) * 0.6;
    const double along = std::hypot(tip.x - before.x, tip.y - before.y);
    const double ux = (tip.x - before.x) / along, uy = (tip.y - before.y) / along;
    cairo_curve_to(cr, tipLeft.x + ux * reach, tipLeft.y + uy * reach, tipRight.x + ux * reach,
                   tipRight.y + uy * reach, tipRight.x, tipRight.y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

// A round root without an outline, so locks meeting at the crown show neither square ends nor rings.
void RootPath(cairo_t* cr, const Lock& lock) {
    // Begins a fresh sub-path, as cairo_arc would otherwise draw a line from the end of the lock
    // to the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, lock.curve[0].x, lock.curve[0].y, lock.width * 0.5, 0, 2 * M_PI);
}

// Thin strand lines inside a lock, following its flow, so the tinted hair reads as hair.
void LockStrands(cairo_t* cr, const Lock& lock, double length, int lines, const Colour& colour, double width) {
    for (int k = 0; k < lines; ++k) {
        // Spreads the lines evenly across the lock as shares of its half width. Four lines lie at
        // -0.48, -0.16, 0.16 and 0.48; a single one runs down the middle.
        const double side = ((k + 1.0) / (lines + 1.0) - 0.5) * 1.6;
        // Starts and ends differ from line to line, so they do not stop in one row. At full length
        // the first runs from 0.1 to 0.72 and the second from 0.16 to 0.82.
        const double start = 0.1 + 0.06 * (k % 3), end = length * (0.62 + 0.1 * ((k + 1) % 3));
        for (int i = 0; i <= 24; ++i) {
            const double t = start + (end - start) * i / 24.0;
            const Point p = Along(lock, t);
            const Point n = NormalAt(lock, t);
            const double offset = HalfWidth(lock, t) * side;
            if (i == 0)
                cairo_move_to(cr, p.x + n.x * offset, p.y + n.y * offset);
            else
                cairo_line_to(cr, p.x + n.x * offset, p.y + n.y * offset);
        }
    }
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A glossy band across a lock: short bright dashes along the flow between t0 and t1.
void LockShine(cairo_t* cr, const Lock& lock, double t0, double t1, double alpha) {
    for (int k = -1; k <= 1; ++k) {
        // The dashes lie at -0.4, -0.08 and 0.24 of the half width, a little off centre. The outer
        // two begin 0.02 later, which bows the band around the lock.
        const double side = k * 0.32 - 0.08;
        for (int i = 0; i <= 12; ++i) {
            const double t = t0 + (t1 - t0) * i / 12.0 + 0.02 * std::abs(k);
            const Point p = Along(lock, t);
            const Point n = NormalAt(lock, t);
            const double offset = HalfWidth(lock, t) * side;
            if (i == 0)
                cairo_move_to(cr, p.x + n.x * offset, p.y + n.y * offset);
            else
                cairo_line_to(cr, p.x + n.x * offset, p.y + n.y * offset);
        }
    }
    SetColour(cr, Hex(0xFFFFFF, alpha));
    cairo_set_line_width(cr, lock.width * 0.16);
    cairo_stroke(cr);
}

// Fills the path with the hair's white-to-light from the root down.
void HairFill(cairo_t* cr, double yTop, double yBottom) { FillPathDown(cr, yTop, yBottom, Hex(0xFAFAFA), Hex(0xDCDCDC)); }

// What a wand makes of a strand: each style has an outline of its own, so a child sees the change
// at a glance, not only a change of shading.
enum class Flow { Straight, Wavy, Curly, Braided, Zigzag, Bubbles, Flicked };

struct HairStyle {
    Flow flow;
    double fullness;
};

// Plain first, then the six wands: wavy, curly, braided, crimped, bubble ponytail, flicked out.
constexpr HairStyle HairStyles[] = {{Flow::Straight, 1},  {Flow::Wavy, 1.05},    {Flow::Curly, 1.12},  {Flow::Braided, 0.9},
                                    {Flow::Zigzag, 1.05}, {Flow::Bubbles, 1.05}, {Flow::Flicked, 1}};

// ModelPictures reads indices 0 to salonitems::HairStyles inclusive, so one row too few would mean
// reading past the end of the table.
static_assert(std::size(HairStyles) == salonitems::HairStyles + 1, "one shape per hair style, plus the plain one");

struct StrandKind {
    const char* segment;
    PartBox box;   // holds the long strand
    PartBox reach; // where the tools touch it: its own lower part, beside the other two
    Point curve[4]; // the centre line from the root (where the segment object sits) to the long tip
    double width;
    double shortEnd; // where the short strand's centre line ends: its tip then lies at the jaw, above the shoulder (-200)
    bool front;      // reaches over the crown to the parting, covering the roots of the strands behind it
};

// The front strand falls over her ear onto her chest, the middle one beside her arm, the back one
// outermost, each clear of the others below the jaw, so a cut or a style shows on its own; long,
// all end well below the shoulder and above the tool strip.
const StrandKind Strands[] = {
    {"q", {-82, -60, 270, 590}, {-130, -185, 90, 290}, {{-15, 170}, {-150, 182}, {-185, -60}, {-100, -330}}, 112, -80,
     true},
    {"z", {-136, -70, 300, 620}, {-215, -200, 60, 300}, {{-55, 175}, {-215, 178}, {-240, -120}, {-200, -360}}, 122,
     -85, false},
    {"h", {-192, -80, 350, 640}, {-287, -215, 66, 310}, {{-90, 165}, {-268, 158}, {-305, -170}, {-292, -380}}, 132,
     -95, false},
};

// One strand as drawn: its kind, the wand's style and how far down its centre line it reaches (0..1).
struct StrandShape {
    const StrandKind& kind;
    HairStyle style;
    double length;
};

double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Unit normal of the plain centre line, pointing toward the face.
Point CurveNormal(const Point curve[4], double t) {
    const Point a = Bezier(curve, std::max(0.0, t - 0.005)), b = Bezier(curve, std::min(1.0, t + 0.005));
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
    return {-dy / n, dx / n};
}

// A point of the centre line, moved sideways by the style: waves, crimps, coils or a flick at the tip.
// Before its root (t < 0) the line runs straight on, so the front strand reaches the parting.
Point StrandCentre(const StrandShape& s, double t) {
    Point p = Bezier(s.kind.curve, std::max(0.0, t));
    if (t < 0) {
        const Point next = Bezier(s.kind.curve, 0.01);
        p = {p.x + (p.x - next.x) * -t / 0.01, p.y + (p.y - next.y) * -t / 0.01};
    }
    const Point n = CurveNormal(s.kind.curve, std::max(0.0, t));
    // Nothing waves over the crown.
    const double ramp = Smooth(0.1, 0.3, t), u = t / s.length;
    double side = 0;
    switch (s.style.flow) {
    case Flow::Wavy: side = 30 * ramp * std::sin((t - 0.1) * 5.2 * M_PI); break;
    case Flow::Zigzag: {
        const double phase = t * 9;
        side = 17 * ramp * (4 * std::abs(phase - std::floor(phase) - 0.5) - 1);
        break;
    }
    case Flow::Curly: side = 9 * ramp * std::sin(t * 14 * M_PI); break;
    case Flow::Flicked: side = -85 * std::pow(Smooth(0.65, 1.0, u), 1.5); break;
    default: break;
    }
    return {p.x + n.x * side, p.y + n.y * side};
}

Point StrandNormal(const StrandShape& s, double t) {
    const Point a = StrandCentre(s, std::max(0.0, t - 0.004)), b = StrandCentre(s, std::min(1.0, t + 0.004));
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
    return {-dy / n, dx / n};
}

// Half the strand's width at t before its tip narrows: full down to the shoulders, so that
// neighbouring strands overlap into one head of hair; the strands behind the front one are slimmer
// at the root, where it covers them.
double BodyHalfWidth(const StrandShape& s, double t) {
    const double u = std::max(0.0, t) / s.length;
    const double root = s.kind.front ? 1 : 0.72 + 0.28 * Smooth(0, 0.2, t);
    return s.kind.width * 0.5 * s.style.fullness * root * (1 - 0.22 * u * u) * (1 + 0.1 * std::sin(u * M_PI));
}

// Where the tip starts to narrow, as a share of the strand's length.
constexpr double TipStart = 0.66;

// Half the strand's width at t: tapering to a fine point, swelling into coils, bubbles or plaits.
double PlainHalfWidth(const StrandShape& s, double t) {
    const double u = std::max(0.0, t) / s.length;
    return BodyHalfWidth(s, t) * (0.16 + 0.84 * std::sqrt(1 - Smooth(TipStart, 1.0, u)));
}

// Where a braid's plaits begin and where it is tied, as parts of the centre line.
constexpr double BraidStart = 0.14, PlaitStep = 0.1;
double BraidTie(const StrandShape& s) { return s.length * 0.88; }

double StrandHalfWidth(const StrandShape& s, double t) {
    const double u = t / s.length;
    double half = PlainHalfWidth(s, t);
    const double ramp = Smooth(0.1, 0.25, t);
    switch (s.style.flow) {
    case Flow::Curly: half *= 1 - ramp * (0.3 - 0.42 * std::abs(std::sin(t * 7 * M_PI))); break;
    case Flow::Bubbles: half *= 1 - ramp * (0.5 - 0.62 * std::pow(std::abs(std::sin((t - 0.1) * 4.5 * M_PI)), 0.6)); break;
    case Flow::Braided:
        // A slim core the plaits lie over; tied near the end, with a tuft below the tie.
        half *= 1 - ramp * 0.4;
        if (u > 0.88) half *= 0.75 + 3 * (u - 0.88);
        break;
    default: break;
    }
    return half;
}

// A point on the strand's edge (side -1 or 1) or inside it (between).
Point StrandPoint(const StrandShape& s, double t, double side) {
    // A ringlet's edges follow its coils sideways: measured off its own tight turns, they would loop into holes.
    const Point c = StrandCentre(s, t),
                n = s.style.flow == Flow::Curly ? CurveNormal(s.kind.curve, std::clamp(t, 0.0, 1.0)) : StrandNormal(s, t);
    const double h = StrandHalfWidth(s, t) * side;
    return {c.x + n.x * h, c.y + n.y * h};
}

// Calls `plait` with each plait of a braid: its middle, its slant and its two half axes.
void ForEachPlait(const StrandShape& s, const std::function<void(Point, double, double, double)>& plait) {
    for (int k = 0; BraidStart + (k + 1) * PlaitStep <= BraidTie(s) + 0.02; ++k) {
        const double t = BraidStart + (k + 0.5) * PlaitStep, side = k % 2 == 0 ? 1 : -1;
        const Point a = StrandCentre(s, t - PlaitStep / 2), b = StrandCentre(s, t + PlaitStep / 2);
        const double along = std::atan2(b.y - a.y, b.x - a.x);
        plait(StrandPoint(s, t, side * 0.32 * StrandHalfWidth(s, t) / PlainHalfWidth(s, t)), along + side * 0.55,
              std::hypot(b.x - a.x, b.y - a.y) * 0.72, PlainHalfWidth(s, t) * 0.62);
    }
}

void PlaitPath(cairo_t* cr, Point centre, double angle, double along, double across) {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, along, across);
    cairo_new_sub_path(cr);
    // Turning the way the strand's outline turns, so the fill adds up instead of cancelling.
    cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
    cairo_restore(cr);
}

// Where the strand's outline begins: the front strand starts just past the parting.
double RootT(const StrandShape& s) { return s.kind.front ? -0.06 : 0; }

// Whether the style's end parts into fine points, as loose hair does.
bool PartedEnds(const StrandShape& s) {
    return s.style.flow == Flow::Straight || s.style.flow == Flow::Wavy || s.style.flow == Flow::Zigzag ||
           s.style.flow == Flow::Flicked;
}

// A round cap from the edge point `from` to `to` at the end `t` of a shape, bulging `outward` (1 past
// t1, -1 before t0), so no square end shows where a strand starts or stops.
void RoundEnd(cairo_t* cr, double t, double outward, const std::function<Point(double, double)>& edge, double from,
              double to) {
    const Point a = edge(t, from), b = edge(t, to);
    const Point end = edge(t, 0), before = edge(t - 0.01 * outward, 0);
    const double along = std::hypot(end.x - before.x, end.y - before.y);
    const double ux = (end.x - before.x) / along, uy = (end.y - before.y) / along;
    const double reach = std::hypot(a.x - b.x, a.y - b.y) * 0.62;
    cairo_curve_to(cr, a.x + ux * reach, a.y + uy * reach, b.x + ux * reach, b.y + uy * reach, b.x, b.y);
}

// Adds a closed shape along the strand from t0 to t1, its edges from `edge(t, side)`, with round ends.
void AlongPath(cairo_t* cr, double t0, double t1, const std::function<Point(double, double)>& edge) {
    constexpr int Steps = 160;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= Steps; ++i) {
        const Point p = edge(t0 + (t1 - t0) * i / Steps, 1);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    RoundEnd(cr, t1, 1, edge, 1, -1);
    for (int i = Steps; i >= 0; --i) {
        const Point p = edge(t0 + (t1 - t0) * i / Steps, -1);
        cairo_line_to(cr, p.x, p.y);
    }
    RoundEnd(cr, t0, -1, edge, -1, 1);
    cairo_close_path(cr);
}

// The two side points a loose end parts into, one each side of the middle one: `side` is -1 or 1.
// Each leaves the strand where its tip begins to narrow and ends a little short of the middle one.
std::pair<double, double> EndPointSpan(const StrandShape& s, double side) {
    return {s.length * (TipStart - 0.08), s.length * (side > 0 ? 0.92 : 0.88)};
}

Point EndPoint(const StrandShape& s, double side, double t, double across) {
    const auto [t0, t1] = EndPointSpan(s, side);
    const double v = std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
    const Point c = StrandCentre(s, t), n = StrandNormal(s, t);
    const double body = BodyHalfWidth(s, t);
    const double offset = side * body * (0.36 + 0.22 * Smooth(0, 1, v)) + across * body * 0.5 * (0.3 + 0.7 * std::sqrt(1 - v * v));
    return {c.x + n.x * offset, c.y + n.y * offset};
}

void StrandPath(cairo_t* cr, const StrandShape& s) {
    if (s.style.flow == Flow::Braided)
        ForEachPlait(s, [&](Point c, double angle, double along, double across) { PlaitPath(cr, c, angle, along, across); });
    AlongPath(cr, RootT(s), s.length, [&](double t, double side) { return StrandPoint(s, t, side); });
    if (!PartedEnds(s)) return;
    for (double side : {-1.0, 1.0}) {
        const auto [t0, t1] = EndPointSpan(s, side);
        AlongPath(cr, t0, t1, [&](double t, double across) { return EndPoint(s, side, t, across); });
    }
}

// A line inside the strand from t0 to t1 at a fixed share of its half width.
void StrandLine(cairo_t* cr, const StrandShape& s, double t0, double t1, double side) {
    for (int i = 0; i <= 30; ++i) {
        const Point p = StrandPoint(s, t0 + (t1 - t0) * i / 30.0, side);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
}

// A coil line across each swell of a ringlet, bowed downward, added to the path.
void CoilLines(cairo_t* cr, const StrandShape& s) {
    for (double t = 0.1 + 1 / 7.0; t < s.length - 0.03; t += 1 / 7.0) {
        const Point a = StrandPoint(s, t - 0.03, 0.85), b = StrandPoint(s, t - 0.03, -0.85);
        const Point m = StrandPoint(s, t + 0.035, 0);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + (m.x - a.x) * 0.7, m.y, b.x + (m.x - b.x) * 0.7, m.y, b.x, b.y);
    }
}

// What shows the style inside the outline: strand lines that follow the flow, coils across a
// ringlet, the crossings of a plait, the bands between bubbles.
void StrandMarks(cairo_t* cr, const StrandShape& s) {
    const double end = s.length;
    const Colour shade = HairShade, deep = Mix(HairShade, HairOutline, 0.5);
    const auto stroke = [&](const Colour& colour, double width) {
        SetColour(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    switch (s.style.flow) {
    case Flow::Curly:
        CoilLines(cr, s);
        stroke(deep, 4);
        for (int k = 0; k < 2; ++k) StrandLine(cr, s, 0.06, std::min(0.22, end), -0.4 + 0.8 * k);
        stroke(shade, 3);
        break;
    case Flow::Braided: {
        // Each plait's lower rim, where the next one tucks under it, and a hair tie.
        ForEachPlait(s, [&](Point c, double angle, double along, double across) {
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, angle);
            cairo_scale(cr, along, across);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 0.9, -0.45 * M_PI, 0.45 * M_PI);
            cairo_restore(cr);
        });
        stroke(HairOutline, 4.5);
        const Point a = StrandPoint(s, BraidTie(s), 1.1), b = StrandPoint(s, BraidTie(s), -1.1);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        stroke(HairOutline, 10);
        break;
    }
    case Flow::Bubbles:
        // A band at each pinch between bubbles.
        for (double t = 0.1 + 1 / 4.5; t < end - 0.04; t += 1 / 4.5) {
            const Point a = StrandPoint(s, t, 1.05), b = StrandPoint(s, t, -1.05);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
        }
        stroke(HairOutline, 8);
        for (int k = -1; k <= 1; ++k) StrandLine(cr, s, 0.06, end * 0.95, k * 0.45);
        stroke(shade, 2.5);
        break;
    default:
        // Soft lines along the fall, the outer two running into the gaps between the points of its end.
        for (int k = 0; k < 3; ++k) StrandLine(cr, s, 0.08 + 0.05 * (k % 2), end * (0.86 - 0.05 * (k % 2)), -0.42 + 0.44 * k);
        stroke(Mix(shade, Hex(0xFFFFFF), 0.25), 3.5);
        break;
    }
}

// A glossy band across the strand, soft at its rim: bright dashes along the flow between t0 and t1.
// It lies over the crown, where the front strands show it on both sides of the parting.
void StrandShine(cairo_t* cr, const StrandShape& s, double t0, double t1) {
    const auto band = [&](double alpha, double width) {
        for (int k = -1; k <= 1; ++k) StrandLine(cr, s, t0 + 0.015 * std::abs(k), t1, k * 0.3 - 0.1);
        SetColour(cr, Hex(0xFFFFFF, alpha));
        cairo_set_line_width(cr, s.kind.width * width);
        cairo_stroke(cr);
    };
    band(0.45, 0.36);
    band(1, 0.18);
}

// How far down the centre line the short strand reaches: where it passes its short height.
double ShortLength(const StrandKind& kind) {
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (Bezier(kind.curve, mid).y > kind.shortEnd ? low : high) = mid;
    }
    return low;
}

// The hair's outline, drawn this wide (half of it shows outside the fill): about the weight of the
// figure's own line and a little softer, since where strands overlap it is the line between two locks.
constexpr double HairLineWidth = 6.5;
const Colour HairLine = Mix(HairOutline, HairShade, 0.25);
// How far past the parting a left strand reaches, under its mirror, so the two meet without a seam.
constexpr double PartingOverlap = 3;

Drawn StrandPicture(const StrandKind& strand, bool cut, const HairStyle& style) {
    PartCanvas part(strand.box, HairRes);
    cairo_t* cr = part.Cr();
    const StrandShape shape{strand, style, cut ? ShortLength(strand) : 1.0};
    const double tipY = StrandCentre(shape, shape.length).y;
    cairo_rectangle(cr, -1000, -1000, 1000 + PartingOverlap, 2000);
    cairo_clip(cr);
    StrandPath(cr, shape);
    SetColour(cr, HairLine);
    cairo_set_line_width(cr, HairLineWidth);
    cairo_stroke(cr);
    StrandPath(cr, shape);
    cairo_clip(cr);
    // Lightest down the middle of its fall, a shade deeper over the crown, where the white shine lies,
    // and at the tip: tinted, nothing is lighter than the tint, so the shine needs the deeper ground.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, strand.curve[0].y + 60, 0, tipY);
    const double fall = strand.curve[0].y + 60 - tipY;
    for (const auto& [at, grey] : {std::pair{0.0, 0.87}, std::pair{std::min(0.4, 110 / fall), 0.88},
                                   std::pair{std::min(0.7, 250 / fall), 0.96}, std::pair{1.0, 0.9}})
        cairo_pattern_add_color_stop_rgb(light, at, grey, grey, grey);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // Shade along the side toward her face, where the strand passes under the one in front of it.
    for (const auto& [side, alpha, width] : {std::tuple{0.95, 0.25, 0.5}, std::tuple{1.0, 0.4, 0.22}}) {
        StrandLine(cr, shape, 0.05, shape.length, side);
        SetColour(cr, Colour{HairShade.r, HairShade.g, HairShade.b, alpha});
        cairo_set_line_width(cr, strand.width * width);
        cairo_stroke(cr);
    }
    StrandMarks(cr, shape);
    StrandShine(cr, shape, 0.1, std::min(0.26, shape.length * 0.6));
    return part.Take();
}
// A bright arc following the head's curve, as a shine on hair over the crown.
void CrownShine(cairo_t* cr, double cy, double rx, double ry, double from, double to, double alpha, double width) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, M_PI * from, M_PI * to);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, alpha));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The hair's outline and fill for any closed path, then strand lines and a shine.
void HairShape(cairo_t* cr, const std::function<void()>& path, double yTop, double yBottom) {
    path();
    SetColour(cr, HairLine);
    cairo_set_line_width(cr, HairLineWidth);
    cairo_stroke(cr);
    path();
    HairFill(cr, yTop, yBottom);
}

// A swirl of strand lines inside a round bun.
void BunLines(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 3; ++k) {
        // Three arcs at 0.35, 0.55 and 0.75 of the radius. Each sweeps 0.9 pi and starts 0.3 pi
        // further round than the last, which reads as a swirl.
        const double rr = r * (0.35 + 0.2 * k);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, rr, M_PI * (0.15 + 0.3 * k), M_PI * (1.05 + 0.3 * k));
    }
    SetColour(cr, HairShade);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.95));
    cairo_set_line_width(cr, r * 0.16);
    cairo_new_sub_path(cr);
    // From 0.55 to 0.85 pi is the upper left, where the other shines on her hair lie too.
    cairo_arc(cr, cx, cy, r * 0.66, M_PI * 0.55, M_PI * 0.85);
    cairo_stroke(cr);
}

// The left piece of a hair top; the right one is its mirror.
Drawn HairTop(int style) {
    PartCanvas part(HairTopBox, HairRes);
    cairo_t* cr = part.Cr();
    // All shapes below are offsets from the box centre, so the piece follows if HairTopBox is
    // moved.
    const double x = HairTopBox.cx, y = HairTopBox.cy;
    const double top = y + 120, bottom = y - 120;
    // The style counts from zero, so hairtop_1 is case 0. Numbers past 9 begin again, and the
    // default branch is the tenth shape.
    switch (style % 10) {
    case 0:
        HairShape(cr, [&] { Circle(cr, x, y + 10, 62); }, top, bottom);
        BunLines(cr, x, y + 10, 62);
        break;
    case 1:
        HairShape(cr, [&] { Circle(cr, x - 5, y + 20, 80); }, top, bottom);
        BunLines(cr, x - 5, y + 20, 80);
        break;
    case 2: {
        // A bunch tied high, falling in a soft lock.
        const Lock lock{{{x + 25, y + 35}, {x - 70, y + 60}, {x - 95, y - 40}, {x - 60, y - 110}}, 75, 8, 3};
        // The circle sits on the lock's first point and covers its straight-cut root, so the bunch
        // seems to come out of a knot.
        HairShape(cr, [&] { LockPath(cr, lock, 1); Circle(cr, x + 25, y + 35, 34); }, top, bottom);
        LockStrands(cr, lock, 1, 3, HairShade, 3);
        LockShine(cr, lock, 0.1, 0.3, 0.95);
        break;
    }
    case 3:
        HairShape(cr, [&] { HeartPath(cr, x, y + 10, 150); }, top, bottom);
        BunLines(cr, x, y + 22, 48);
        break;
    case 4:
        HairShape(cr, [&] { Circle(cr, x, y + 5, 66); }, top, bottom);
        // A spiral of about two turns. Its radius grows from 6 to 60 and so stays within the bun's
        // 66.
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.22, r = 6 + i * 0.9;
            const double px = x + r * std::cos(a), py = y + 5 + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        SetColour(cr, HairShade);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    case 5:
        HairShape(cr, [&] { Circle(cr, x + 15, y + 50, 46); Circle(cr, x - 45, y - 15, 50); }, top, bottom);
        BunLines(cr, x + 15, y + 50, 46);
        BunLines(cr, x - 45, y - 15, 50);
        break;
    case 6:
        // A cat-ear bun.
        HairShape(cr,
                  [&] {
                      cairo_move_to(cr, x - 70, y - 30);
                      cairo_curve_to(cr, x - 70, y + 40, x - 40, y + 95, x - 10, y + 110);
                      cairo_curve_to(cr, x + 20, y + 80, x + 55, y + 20, x + 60, y - 20);
                      cairo_curve_to(cr, x + 20, y - 45, x - 30, y - 45, x - 70, y - 30);
                      cairo_close_path(cr);
                  },
                  top, bottom);
        cairo_move_to(cr, x - 40, y - 10);
        cairo_curve_to(cr, x - 35, y + 30, x - 20, y + 60, x - 10, y + 75);
        SetColour(cr, HairShade);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    case 7:
        // A braid looped over the crown.
        HairShape(cr,
                  [&] {
                      // Five overlapping circles that step 28 left and 30 down, with every other
                      // one raised by 8. The arcs below repeat the same centre formula, so both
                      // must change together.
                      for (int i = 0; i < 5; ++i) Circle(cr, x + 40 - i * 28, y + 60 - i * 30 + (i % 2) * 8, 30);
                  },
                  top, bottom);
        for (int i = 0; i < 5; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 40 - i * 28, y + 60 - i * 30 + (i % 2) * 8, 18, M_PI * 0.2, M_PI * 0.9);
        }
        SetColour(cr, HairShade);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        break;
    case 8: {
        // A ponytail curling up and out.
        const Lock lock{{{x + 30, y + 20}, {x - 20, y + 120}, {x - 110, y + 80}, {x - 80, y - 10}}, 70, 6, 2};
        HairShape(cr, [&] { LockPath(cr, lock, 1); Circle(cr, x + 30, y + 20, 30); }, top, bottom);
        LockStrands(cr, lock, 1, 3, HairShade, 3);
        LockShine(cr, lock, 0.15, 0.35, 0.95);
        break;
    }
    default:
        // A flower bun of round petals.
        HairShape(cr,
                  [&] {
                      for (int i = 0; i < 6; ++i)
                          Circle(cr, x + 42 * std::cos(i * M_PI / 3), y + 10 + 42 * std::sin(i * M_PI / 3), 30);
                      // The petals stand 42 from the middle with a radius of 30, which would leave
                      // a hole; this circle closes it.
                      Circle(cr, x, y + 10, 30);
                  },
                  top, bottom);
        BunLines(cr, x, y + 10, 26);
        break;
    }
    return part.Take();
}

// The fringe's lower edge at x, by style.
double FringeEdge(int style, double x) {
    // HairBang asks for x between -170 and 170, which gives u from 0 to 1.
    const double u = (x + 170) / 340; // 0 at her right temple (screen left), 1 at the left
    // Returns a height in model pixels, so a larger value means a shorter fringe there. Style 1
    // rises evenly from 60 to 130, while style 2 leaves 55 at both temples and opens to 145 in the
    // middle. Numbers past 7 repeat.
    switch (style % 8) {
    case 0: return 82 + 6 * std::cos(u * 2 * M_PI);
    case 1: return 60 + 70 * u;
    case 2: return 55 + 90 * std::sin(u * M_PI) * std::sin(u * M_PI);
    case 3: return 72 + 22 * std::abs(std::cos(u * 5 * M_PI));
    case 4: return 78 + 16 * std::abs(std::sin(u * 4 * M_PI));
    case 5: return 130 - 75 * u * u;
    case 6: return 70 + 18 * std::abs(std::sin(u * 2 * M_PI)) + 40 * std::exp(-std::pow((u - 0.5) * 9, 2));
    default: return 80 + 14 * std::abs(std::sin(u * 6 * M_PI));
    }
}

Drawn HairBang(int style) {
    PartCanvas part(BangBox, HairRes);
    cairo_t* cr = part.Cr();
    // From temple to temple over the crown, then back along the fringe's edge: it ends where the
    // edge does, so no sliver of outline hangs down beside her face.
    const auto path = [&] {
        cairo_move_to(cr, -172, FringeEdge(style, -170));
        cairo_curve_to(cr, -180, 150, -90, 205, 0, 205);
        cairo_curve_to(cr, 90, 205, 180, 150, 172, FringeEdge(style, 170));
        for (int i = 0; i <= 68; ++i) {
            const double x = 170 - i * 5;
            cairo_line_to(cr, x, FringeEdge(style, x));
        }
        cairo_close_path(cr);
    };
    HairShape(cr, path, 205, 40);
    // Strands fall from the crown to the edge.
    for (int i = 0; i < 9; ++i) {
        const double x = -150 + i * 37.5;
        cairo_move_to(cr, x * 0.35, 195);
        cairo_curve_to(cr, x * 0.7, 170, x * 0.95, 130, x, FringeEdge(style, x) + 18);
    }
    SetColour(cr, HairShade);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    CrownShine(cr, 40, 130, 120, 0.58, 0.8, 0.95, 14);
    return part.Take();
}

// The twenty hair colours of the perm machine, in the order of its colour table.
constexpr std::uint32_t HairColours[] = {0xFFF000, 0xFF8B00, 0xFF582F, 0xFF312D, 0xFF2F70, 0xFF45C7, 0xFFBAC1,
                                         0xFFBAE2, 0xE547FF, 0x9F70FF, 0x676CFF, 0x379DFF, 0x1FEBFF, 0x07FDB1,
                                         0x08FD62, 0x35CB42, 0xBDFD5A, 0xD1FFF3, 0x028E88, 0x827B7A};
// The colours are read by index without wrapping, so both counts must agree.
static_assert(std::size(HairColours) == salonitems::HairColours);

// A closed shape outlined in `line` and shaded from `top` at y0 to `bottom` at y1.
void OutlinedShade(cairo_t* cr, const std::function<void()>& path, const Colour& line, double y0, double y1,
                   const Colour& top, const Colour& bottom) {
    path();
    SetColour(cr, line);
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    path();
    FillPathDown(cr, y0, y1, top, bottom);
}

// The perm's curls, coloured: outlined a shade deeper, shaded from a light crown to a deeper tip.
struct CurlColours {
    Colour line, light, base, deep;
};

CurlColours CurlColoursOf(const Colour& colour) {
    return {Mix(colour, Hex(0x5A2E48), 0.4), Mix(colour, Hex(0xFFFFFF), 0.45), colour, Mix(colour, Hex(0x5A2E48), 0.2)};
}

// Short C-shaped curl lines scattered over a part, so a mass of hair reads as curls.
void CurlLines(cairo_t* cr, std::uint32_t seed, int count, double x0, double x1, double y0, double y1,
               const std::function<bool(double, double)>& inside, const Colour& colour) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.Between(x0, x1), y = dice.Between(y0, y1), r = dice.Between(14, 22);
        const double start = dice.Between(0, 2 * M_PI);
        if (!inside(x, y)) continue;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, start, start + M_PI * 1.3);
    }
    SetColour(cr, colour);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The ringlets down one side of her face (the left; the right is drawn mirrored).
const StrandKind PermRinglets[] = {
    {"front", {}, {}, {{-120, 95}, {-205, 70}, {-215, -100}, {-180, -215}}, 96, 0, false},
    {"back", {}, {}, {{-75, 150}, {-235, 120}, {-260, -80}, {-228, -185}}, 90, 0, false},
};

void PermRinglet(cairo_t* cr, const StrandKind& kind, const CurlColours& c) {
    const StrandShape shape{kind, {Flow::Curly, 1.15}, 1.0};
    StrandPath(cr, shape);
    SetColour(cr, c.line);
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    StrandPath(cr, shape);
    FillPathDown(cr, kind.curve[0].y + 40, kind.curve[3].y, c.light, c.deep);
    CoilLines(cr, shape);
    SetColour(cr, c.line);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    StrandShine(cr, shape, 0.12, 0.3);
}

// The perm's one-piece hair in front of the face: a curly cap with its hairline over the forehead,
// and ringlets down both cheeks.
Drawn MachineHairFront(const Colour& colour) {
    PartCanvas part(MachineFrontBox, MachineHairRes);
    cairo_t* cr = part.Cr();
    const CurlColours c = CurlColoursOf(colour);
    for (double side : {1.0, -1.0}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        for (auto it = std::rbegin(PermRinglets); it != std::rend(PermRinglets); ++it) PermRinglet(cr, *it, c);
        cairo_restore(cr);
    }
    // The cap: over the crown, down to each temple, and back along a hairline of little curls.
    const auto cap = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 40);
        cairo_scale(cr, 190, 168);
        cairo_arc(cr, 0, 0, 1, -0.06 * M_PI, 1.06 * M_PI);
        cairo_restore(cr);
        constexpr int Bumps = 9;
        for (int i = 0; i < Bumps; ++i) {
            const double u0 = static_cast<double>(i) / Bumps, u1 = (i + 1.0) / Bumps;
            const auto edge = [](double u) {
                const double x = -175 + 350 * u;
                return Point{x, 18 + 82 * std::sin(u * M_PI)};
            };
            const Point a = edge(u0), b = edge(u1);
            const double dip = 22;
            cairo_curve_to(cr, a.x + 4, a.y - dip, b.x - 4, b.y - dip, b.x, b.y);
        }
        cairo_close_path(cr);
    };
    OutlinedShade(cr, cap, c.line, 210, 20, c.light, c.base);
    // Curls over the cap, a parting of curls at the crown, and a shine.
    CurlLines(cr, 7, 40, -175, 175, 40, 200,
              [](double x, double y) { return std::pow(x / 175, 2) + std::pow((y - 40) / 160, 2) < 0.85 && y > 40 + 80 * std::cos(x / 175 * M_PI / 2); },
              c.line);
    CrownShine(cr, 40, 150, 135, 0.6, 0.82, 0.75, 14);
    return part.Take();
}

// Its back part: a full cloud of curls behind the head, with a scalloped rim.
Drawn MachineHairBack(const Colour& colour) {
    PartCanvas part(MachineBackBox, MachineBackRes);
    cairo_t* cr = part.Cr();
    const CurlColours c = CurlColoursOf(colour);
    const auto cloud = [&] {
        constexpr int Steps = 240;
        cairo_new_sub_path(cr);
        for (int i = 0; i <= Steps; ++i) {
            const double a = 2 * M_PI * i / Steps;
            // A curl every so often along the rim, wider at the shoulders than at the crown.
            const double bump = 1 + 0.07 * std::abs(std::sin(a * 11));
            const double rx = 240 + 20 * std::max(0.0, -std::sin(a)), ry = 235;
            const double x = rx * bump * std::cos(a), y = -20 + ry * bump * std::sin(a) * (std::sin(a) < 0 ? 0.95 : 1);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    OutlinedShade(cr, cloud, c.line, 220, -260, c.base, c.deep);
    CurlLines(cr, 11, 60, -250, 250, -250, 210,
              [](double x, double y) { return std::pow(x / 235, 2) + std::pow((y + 20) / 225, 2) < 0.92; },
              Mix(c.line, c.deep, 0.3));
    return part.Take();
}
// The spa's hair in one piece, coloured: a cap over the crown and locks down both sides.
void SpaHair(cairo_t* cr, const Colour& colour, double ripple, double reach, bool wet, bool back) {
    const Colour line = Mix(colour, Hex(0x6B4A2A), 0.45);
    const Colour light = Mix(colour, Hex(0xFFFFFF), wet ? 0.15 : 0.45);
    const Colour deep = Mix(colour, Hex(0x6B4A2A), wet ? 0.35 : 0.15);
    std::vector<Lock> locks;
    for (int side : {-1, 1}) {
        if (back) {
            locks.push_back({{{side * 90.0, 150}, {side * 250.0, 120}, {side * 250.0, -150}, {side * 190.0, reach}},
                             170, ripple, 3});
            locks.push_back({{{side * 40.0, 150}, {side * 150.0, 60}, {side * 150.0, -160}, {side * 110.0, reach + 30}},
                             150, ripple * 0.8, 4});
        } else {
            locks.push_back({{{side * 60.0, 175}, {side * 200.0, 165}, {side * 205.0, -40}, {side * 160.0, reach}},
                             110, ripple, 3});
        }
    }
    const auto path = [&] {
        for (const Lock& lock : locks) {
            LockPath(cr, lock, 1);
            RootPath(cr, lock);
        }
        if (back) {
            Ellipse(cr, 0, 10, 200, 190);
        } else {
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, 60);
            cairo_scale(cr, 178, 150);
            cairo_arc(cr, 0, 0, 1, M_PI * 0.05, M_PI * 0.95);
            cairo_restore(cr);
            // The hairline over the forehead.
            cairo_curve_to(cr, -120, 110, 120, 110, 177, 70);
            cairo_close_path(cr);
        }
    };
    path();
    SetColour(cr, line);
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    path();
    FillPathDown(cr, 210, reach, light, deep);
    // The shine stays on the crown: bands lower down would lie across her cheeks as pale stripes.
    for (const Lock& lock : locks) LockStrands(cr, lock, 1, 4, Mix(deep, line, 0.4), 3);
    if (!back) CrownShine(cr, 60, 140, 120, 0.55, 0.8, 0.85, 16);
    if (wet) {
        // Drops of water running down.
        Dice dice(77);
        for (int i = 0; i < 14; ++i) {
            const double x = dice.Between(-200, 200), y = dice.Between(-200, 170);
            if (std::abs(x) < 130 && y < 120 && y > -150) continue;
            cairo_move_to(cr, x, y + 14);
            cairo_curve_to(cr, x + 9, y, x + 9, y - 10, x, y - 10);
            cairo_curve_to(cr, x - 9, y - 10, x - 9, y, x, y + 14);
            SetColour(cr, Hex(0xBFEFFF, 0.9));
            cairo_fill_preserve(cr);
            SetColour(cr, Hex(0x4AA8D8));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

Drawn SpaFront(bool wet) {
    PartCanvas part(SpaFrontBox, SpaRes);
    // Wet hair hangs almost straight and 30 lower, -190 against -160; brushed hair ripples by 16.
    SpaHair(part.Cr(), wet ? Hex(0xD9B85A) : Hex(0xFFE070), wet ? 2 : 16, wet ? -190 : -160, wet, false);
    return part.Take();
}

// Loose, wavy hair, a shade duller than when it has been cared for.
Drawn SpaArrival() {
    // Uses the box of SpaFront, so the arrival, wet and brushed pictures can replace one another
    // on a single object.
    PartCanvas part(SpaFrontBox, SpaRes);
    SpaHair(part.Cr(), Hex(0xE8C76A), 26, -150, false, false);
    return part.Take();
}

Drawn SpaBack() {
    // Ends at -300, well below the front locks, so the long hair shows behind her shoulders.
    PartCanvas part(SpaBackBox, SpaRes);
    SpaHair(part.Cr(), Hex(0xFFD860), 18, -300, false, true);
    return part.Take();
}

// The neck is painted first, because the chin at about -143 has to cover its upper part.
Drawn Head() {
    PartCanvas part(HeadBox, FaceRes);
    cairo_t* cr = part.Cr();
    // Neck behind the face.
    const auto neck = [&] { RoundedRectPath(cr, -34, -200, 68, 110, 20); };
    StrokeThenFill(cr, neck, SkinShade, Outline, LineWidth / 2);
    // Ears and face are one path: the fill removes the lines where they overlap, so the ears grow
    // out of the head.
    const auto face = [&] {
        Ellipse(cr, -150, -15, 26, 30);
        Ellipse(cr, 150, -15, 26, 30);
        Ellipse(cr, 0, -5, 152, 138);
    };
    StrokeThenFill(cr, face, Skin, Outline, LineWidth / 2);
    // Inner ears and a tiny button nose.
    FillEllipse(cr, -152, -15, 11, 15, SkinShade);
    FillEllipse(cr, 152, -15, 11, 15, SkinShade);
    FillEllipse(cr, 0, -55, 9, 6, SkinShade);
    // A faint glow on the forehead keeps the face round.
    SoftDisc(cr, -40, 40, 70, Hex(0xFFFFFF, 0.35), 0.3);
    return part.Take();
}

// Painted from back to front: legs, socks, arm, top and shoes, each over the ends of what came
// before. The other arm is missing here on purpose, as Hand draws it.
Drawn Body() {
    PartCanvas part(BodyBox, BodyRes);
    cairo_t* cr = part.Cr();
    const auto legs = [&] {
        RoundedRectPath(cr, -62, -640, 44, 200, 20);
        RoundedRectPath(cr, 18, -640, 44, 200, 20);
    };
    StrokeThenFill(cr, legs, Skin, Outline, LineWidth / 2);
    // Shade on the inner side of each leg and a glow on the knees give the legs their roundness.
    for (int side : {-1, 1}) {
        const double inner = side * 22;
        SetColour(cr, Colour{SkinShade.r, SkinShade.g, SkinShade.b, 0.9});
        // The strip is 12 wide and lies 4 inside the inner edge of the leg: -34 to -22 on the
        // left, 22 to 34 on the right.
        RoundedRectPath(cr, side < 0 ? inner - 12 : inner, -600, 12, 150, 6);
        cairo_fill(cr);
        SoftDisc(cr, side * 42, -520, 12, Hex(0xFFFFFF, 0.5), 0.3);
    }
    // Frilled ankle socks.
    for (int side : {-1, 1}) {
        const double x = side * 40;
        const auto sock = [&] { RoundedRectPath(cr, x - 24, -642, 48, 48, 14); };
        StrokeThenFill(cr, sock, Hex(0xFFFFFF), Outline, LineWidth / 2);
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(cr);
            // Upper half circles, since y points up. They are 12 apart with a radius of 6.5, so
            // they just overlap into one frill.
            cairo_arc(cr, x - 18 + i * 12, -596, 6.5, 0, M_PI);
        }
        SetColour(cr, Hex(0xFFB5CC));
        cairo_fill(cr);
        SetColour(cr, Hex(0xFF8FB0));
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, x - 24, -612);
        cairo_line_to(cr, x + 24, -612);
        cairo_stroke(cr);
    }
    // The left arm hangs at her side; the right arm is its own object so it can hold a wand.
    const auto arm = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -95, -205);
        cairo_curve_to(cr, -150, -230, -165, -300, -158, -370);
        cairo_line_to(cr, -128, -372);
        cairo_curve_to(cr, -130, -310, -118, -260, -90, -245);
        cairo_close_path(cr);
        Ellipse(cr, -143, -380, 22, 22);
    };
    StrokeThenFill(cr, arm, Skin, Outline, LineWidth / 2);
    // A simple pink top; skirts go over it.
    const auto top = [&] {
        cairo_new_sub_path(cr);
        // The left and right halves mirror each other. The skirt object sorts above the body and
        // its waist lies at -330, so it hides the lower part of this top.
        cairo_move_to(cr, -60, -190);
        cairo_curve_to(cr, -105, -195, -115, -230, -110, -260);
        cairo_curve_to(cr, -95, -330, -85, -380, -95, -440);
        cairo_line_to(cr, 95, -440);
        cairo_curve_to(cr, 85, -380, 95, -330, 110, -260);
        cairo_curve_to(cr, 115, -230, 105, -195, 60, -190);
        cairo_curve_to(cr, 30, -210, -30, -210, -60, -190);
        cairo_close_path(cr);
    };
    StrokeThenFill(cr, top, Hex(0xFFB5CC), Outline, LineWidth / 2);
    SetColour(cr, Hex(0xFFFFFF, 0.5));
    RoundedRectPath(cr, -70, -300, 140, 16, 8);
    cairo_fill(cr);
    // Little white shoes until a pair is chosen.
    const auto feet = [&] {
        // Shoe draws at the same height and from -90 to -14 across, which covers these feet at -78
        // to -14. The two must move together.
        Ellipse(cr, -46, -642, 32, 16);
        Ellipse(cr, 46, -642, 32, 16);
    };
    StrokeThenFill(cr, feet, Hex(0xFFFFFF), Outline, LineWidth / 2);
    return part.Take();
}

Drawn Hand(bool raised) {
    // The box has to match the pose, because the template places normalhand and dresshand by these
    // same boxes.
    PartCanvas part(raised ? HandDressBox : HandNormalBox, BodyRes);
    cairo_t* cr = part.Cr();
    const auto arm = [&] {
        cairo_new_sub_path(cr);
        if (raised) {
            // Lifted to the side, holding up a wand.
            cairo_move_to(cr, 122, -200);
            cairo_curve_to(cr, 160, -190, 200, -190, 225, -196);
            cairo_line_to(cr, 228, -236);
            cairo_curve_to(cr, 195, -236, 165, -250, 132, -258);
            cairo_close_path(cr);
            // The raised hand lies at 236, -216, where the shaft drawn by Stick passes through.
            // Moving one without the other would leave the wand floating.
            Ellipse(cr, 236, -216, 22, 22);
        } else {
            cairo_move_to(cr, 125, -205);
            cairo_curve_to(cr, 170, -230, 165, -300, 158, -370);
            cairo_line_to(cr, 128, -372);
            cairo_curve_to(cr, 130, -310, 118, -260, 110, -245);
            cairo_close_path(cr);
            Ellipse(cr, 143, -380, 22, 22);
        }
    };
    StrokeThenFill(cr, arm, Skin, Outline, LineWidth / 2);
    return part.Take();
}

// The default eye; iris colours vary per item.
Drawn Eye(const Colour& iris) {
    PartCanvas part(EyeBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    const auto white = [&] { Ellipse(cr, x, y, 40, 48); };
    StrokeThenFill(cr, white, Hex(0xFFFFFF), Outline, 2.5);
    // Holds the iris and the pupil inside the white. The restore further down lifts the limit
    // before the highlights are painted.
    cairo_save(cr);
    Ellipse(cr, x, y, 40, 48);
    cairo_clip(cr);
    // Runs from the upper part of the eye to the lower one: dark under the lid, the item's own
    // colour at the bottom.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + 34, 0, y - 34);
    const Colour deep = Mix(iris, Hex(0x2A1830), 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, iris.r, iris.g, iris.b);
    cairo_set_source(cr, fill);
    // Set 4 toward the nose and 4 down. The mirrored right eye shifts the other way, so both look
    // slightly inward.
    Ellipse(cr, x + 4, y - 4, 31, 36);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    FillEllipse(cr, x + 4, y - 4, 15, 18, Hex(0x2A1830));
    cairo_restore(cr);
    FillEllipse(cr, x - 8, y + 14, 11, 12, Hex(0xFFFFFF));
    FillEllipse(cr, x + 16, y - 18, 5, 5, Hex(0xFFFFFF, 0.9));
    return part.Take();
}

// Adds the open lid curve and leaves the stroke to the caller. Eyelash and Eyeliner share it so
// that they fit each other; `lift` raises the middle while the corners stay.
void LidArc(cairo_t* cr, double lift) {
    const double x = EyeBox.cx, y = EyeBox.cy;
    cairo_move_to(cr, x - 44, y + 8);
    cairo_curve_to(cr, x - 30, y + 56 + lift, x + 30, y + 56 + lift, x + 46, y + 14);
}

Drawn Eyelash(int style, const Colour& colour) {
    PartCanvas part(EyeBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    LidArc(cr, 0);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Three to five lashes of length 14 to 23. The two remainders differ, so number and length
    // repeat together after twelve styles: style 5 has five lashes of 17.
    const int count = 3 + style % 3;
    const double length = 14 + 3 * (style % 4);
    for (int i = 0; i < count; ++i) {
        // Lashes sweep outward at the outer corner (screen left on the left eye).
        const double t = 0.1 + 0.35 * i / std::max(1, count - 1);
        // The roots follow the lid roughly on a straight line over its outer part, from x - 40, y
        // + 26 to x - 26, y + 47.
        const double px = x - 44 + t * 40, py = y + 20 + t * 60;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px - length * 0.6, py + length * 0.3, px - length, py + length * 0.4, px - length * 1.1,
                       py + length * (0.2 + 0.1 * (style % 2)));
    }
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    return part.Take();
}

Drawn Eyeliner(int style, const Colour& colour) {
    PartCanvas part(EyeBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    LidArc(cr, 2);
    // The wing flicks out at the outer corner.
    const double wing = 10 + 5 * (style % 3);
    // Starts at the same point as LidArc, so the wing joins the line without a gap. Keep the two
    // in step.
    cairo_move_to(cr, x - 44, y + 8);
    cairo_line_to(cr, x - 44 - wing, y + 10 + wing * 0.8);
    SetColour(cr, colour);
    // The remainder is doubled, which gives widths of 6, 8 and 10; the longest wing has the
    // thickest line.
    cairo_set_line_width(cr, 6 + style % 3 * 2);
    cairo_stroke(cr);
    return part.Take();
}

Drawn Eyeshadow(const Colour& colour) {
    PartCanvas part(EyeBox, SoftRes);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    cairo_save(cr);
    Ellipse(cr, x, y + 30, 58, 36);
    cairo_clip(cr);
    SoftDisc(cr, x - 4, y + 26, 62, Hex(0xFFFFFF, 0), 0.5);
    SoftDisc(cr, x - 4, y + 30, 58, Colour{colour.r, colour.g, colour.b, 0.85}, 0.45);
    cairo_restore(cr);
    return part.Take();
}

Drawn Eyebrow(int style, const Colour& colour, double lift) {
    PartCanvas part(EyebrowBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = EyebrowBox.cx, y = EyebrowBox.cy - 4;
    cairo_move_to(cr, x + 32, y - 4);
    // `lift` raises the arch in full but the outer end by 0.3 of it, so the brow bends upward and
    // does not simply slide. With 10 instead of 0 this gives eyebrow2, the raised form of
    // eyebrow1.
    cairo_curve_to(cr, x + 10, y + 12 + lift, x - 18, y + 14 + lift, x - 34, y - 2 + lift * 0.3);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 8 + 2 * (style % 3));
    cairo_stroke(cr);
    return part.Take();
}

Drawn Blusher(int style, const Colour& colour) {
    PartCanvas part(BlushBox, SoftRes);
    cairo_t* cr = part.Cr();
    const double x = BlushBox.cx, y = BlushBox.cy;
    if (style % 3 == 2) {
        // A little heart for every third item.
        cairo_move_to(cr, x, y - 16);
        cairo_curve_to(cr, x - 26, y, x - 18, y + 20, x, y + 8);
        cairo_curve_to(cr, x + 18, y + 20, x + 26, y, x, y - 16);
        SetColour(cr, Colour{colour.r, colour.g, colour.b, 0.8});
        cairo_fill(cr);
    } else {
        SoftDisc(cr, x, y, 30, Colour{colour.r, colour.g, colour.b, 0.75}, 0.35);
        if (style % 3 == 1) {
            SetColour(cr, Hex(0xFFFFFF, 0.8));
            cairo_set_line_width(cr, 3);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, x + i * 10 - 3, y - 6);
                cairo_line_to(cr, x + i * 10 + 3, y + 6);
            }
            cairo_stroke(cr);
        }
    }
    return part.Take();
}

void Gem(cairo_t* cr, int style, double cx, double cy, double size, const Colour& colour) {
    const auto path = [&] {
        // Star, heart, diamond or round stone in turn. Jembrush, Earring and Necklace all come
        // here, so a changed shape alters all three.
        switch (style % 4) {
        case 0: Star(cr, cx, cy, size, size * 0.45, 5); break;
        case 1:
            cairo_move_to(cr, cx, cy - size);
            cairo_curve_to(cr, cx - size * 1.5, cy, cx - size, cy + size * 1.2, cx, cy + size * 0.5);
            cairo_curve_to(cr, cx + size, cy + size * 1.2, cx + size * 1.5, cy, cx, cy - size);
            break;
        case 2:
            cairo_move_to(cr, cx, cy + size);
            cairo_line_to(cr, cx + size * 0.8, cy);
            cairo_line_to(cr, cx, cy - size);
            cairo_line_to(cr, cx - size * 0.8, cy);
            cairo_close_path(cr);
            break;
        default: Ellipse(cr, cx, cy, size * 0.8, size * 0.8); break;
        }
    };
    StrokeThenFill(cr, path, colour, Mix(colour, Outline, 0.55), 1.5);
    FillEllipse(cr, cx - size * 0.25, cy + size * 0.3, size * 0.2, size * 0.16, Hex(0xFFFFFF, 0.9));
}

Drawn Jembrush(int style, const Colour& colour) {
    PartCanvas part(JemBox, FaceRes);
    cairo_t* cr = part.Cr();
    Gem(cr, style, JemBox.cx, JemBox.cy + 4, 13, colour);
    // Adding 3 picks the shape before the large one in the cycle, so the two stones always differ:
    // a large star comes with a small round stone.
    Gem(cr, style + 3, JemBox.cx + 12, JemBox.cy - 14, 6, Mix(colour, Hex(0xFFFFFF), 0.4));
    return part.Take();
}

// Adds a closed outline 60 wide with a dip in the upper edge at the middle. Lips calls it through
// StrokeThenFill, which needs it twice.
void LipsPath(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 30, y);
    cairo_curve_to(cr, x - 20, y + 14, x - 8, y + 14, x, y + 7);
    cairo_curve_to(cr, x + 8, y + 14, x + 20, y + 14, x + 30, y);
    cairo_curve_to(cr, x + 18, y - 20, x - 18, y - 20, x - 30, y);
    cairo_close_path(cr);
}

Drawn Lips(const Colour& colour, bool bling) {
    PartCanvas part(MouthBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = MouthBox.cx, y = MouthBox.cy;
    StrokeThenFill(cr, [&] { LipsPath(cr, x, y); }, colour, Mix(colour, Outline, 0.5), 1.5);
    cairo_move_to(cr, x - 26, y + 1);
    cairo_curve_to(cr, x - 10, y - 4, x + 10, y - 4, x + 26, y + 1);
    SetColour(cr, Mix(colour, Outline, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    FillEllipse(cr, x + 8, y - 8, 8, 3.5, Hex(0xFFFFFF, bling ? 0.95 : 0.55));
    if (bling) {
        // Both four-pointed sparkles go into one path and share the fill below.
        Star(cr, x - 14, y - 7, 5, 2, 4);
        Star(cr, x + 20, y + 6, 4, 1.6, 4);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    return part.Take();
}

Drawn Mouth(bool open) {
    PartCanvas part(MouthBox, FaceRes);
    cairo_t* cr = part.Cr();
    const double x = MouthBox.cx, y = MouthBox.cy;
    if (open) {
        const auto shape = [&] {
            cairo_move_to(cr, x - 26, y + 6);
            // The curve sags below the corners and closing it draws a straight upper edge, which
            // makes an open, laughing mouth.
            cairo_curve_to(cr, x - 20, y - 28, x + 20, y - 28, x + 26, y + 6);
            cairo_close_path(cr);
        };
        StrokeThenFill(cr, shape, Hex(0xC2455F), Outline, 2);
        FillEllipse(cr, x, y - 12, 12, 6, Hex(0xFF8FA3));
    } else {
        cairo_move_to(cr, x - 24, y + 4);
        cairo_curve_to(cr, x - 12, y - 14, x + 12, y - 14, x + 24, y + 4);
        SetColour(cr, Outline);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return part.Take();
}

Drawn Earring(int style, const Colour& colour) {
    PartCanvas part(EarringBox, FaceRes);
    cairo_t* cr = part.Cr();
    // The point where the earring meets the ear, above the box centre. Everything else hangs from
    // it at a smaller y.
    const double x = EarringBox.cx, y = EarringBox.cy + 32;
    // Even styles are hoops, stroked twice so that the wider dark ring forms the edge. Odd ones
    // are drops, and halving the style walks them through all gem shapes: 1, 3, 5 and 7 give
    // shapes 0, 1, 2 and 3.
    if (style % 2 == 0) {
        cairo_arc(cr, x, y - 22, 16, 0, 2 * M_PI);
        SetColour(cr, Mix(colour, Outline, 0.35));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_arc(cr, x, y - 22, 16, 0, 2 * M_PI);
        SetColour(cr, colour);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 20);
        SetColour(cr, Hex(0xE8C26A));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Gem(cr, style / 2, x, y - 34, 14, colour);
    }
    FillEllipse(cr, x, y, 5, 5, Hex(0xF4D27A));
    return part.Take();
}

Drawn Necklace(int style, const Colour& colour) {
    PartCanvas part(NeckBox, NeckRes);
    cairo_t* cr = part.Cr();
    const double x = NeckBox.cx, y = NeckBox.cy;
    cairo_move_to(cr, x - 62, y + 30);
    cairo_curve_to(cr, x - 45, y - 20, x + 45, y - 20, x + 62, y + 30);
    SetColour(cr, Hex(0xE8B84E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (style % 2 == 1) {
        // A string of beads.
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0;
            const Point curve[4] = {{x - 62, y + 30}, {x - 45, y - 20}, {x + 45, y - 20}, {x + 62, y + 30}};
            const Point p = Bezier(curve, t);
            FillEllipse(cr, p.x, p.y, 7, 7, Mix(colour, Hex(0xFFFFFF), (i % 2) * 0.4));
        }
    }
    Gem(cr, style, x, y - 16, 18, colour);
    return part.Take();
}

// Bright item colours that every family picks from in turn.
constexpr std::uint32_t ItemColours[] = {0xFF6F9C, 0xB57BFF, 0x5EC8FF, 0x4FD6A4, 0xFFC547, 0xFF8A5C,
                                          0xE05BD3, 0x7C8CFF, 0x46D4D4, 0xFF5C72, 0xA8E05C, 0xFFA3C8};
// Shorter or longer than the number of eyes does not matter, as ModelPictures wraps the index.
constexpr std::uint32_t IrisColours[] = {0x7A4E2D, 0x3D8BFF, 0x3FBF7F, 0x9B5CFF, 0xFF6FA8,
                                          0x2EC4D6, 0xC98A2E, 0x5A5A9A, 0xE0508A, 0x44A05A};
constexpr std::uint32_t BrowColours[] = {0x6B4330, 0x8A5A3C, 0x4A3026, 0xB07A50, 0x7A4A63, 0x5B3A2E,
                                          0xA0664A, 0x3E2A24};

// Cheeks stay warm: mixing the cool item colours with pink turns them grey.
constexpr std::uint32_t BlushColours[] = {0xFF8FA8, 0xFF9E80, 0xFF7FB8, 0xF5A3FF, 0xFFB070,
                                           0xFF6F8F, 0xFFA8C8, 0xE88AFF, 0xFF9090, 0xFFC08A};


// Expects an index of zero or more and wraps it at the end of the table: with twelve colours, 13
// gives the second one. ItemRgb follows the same rule for use outside this file.
Colour ItemColour(int i) { return Hex(ItemColours[i % std::size(ItemColours)]); }

// A flared skirt over the top's hem; patterns and hems vary by item.
Drawn Skirt(int style, const Colour& colour) {
    PartCanvas part(SkirtBox, WearRes);
    cairo_t* cr = part.Cr();
    // Heights of the upper and lower edge. The side seams, the hem and the patterns are drawn
    // between them.
    const double waist = -330, hem = -480;
    const auto shape = [&] {
        cairo_move_to(cr, -92, waist);
        cairo_line_to(cr, 92, waist);
        cairo_curve_to(cr, 120, -390, 150, -440, 160, hem + 10);
        // Scalloped, pointed or smooth hems.
        const int bumps = 6;
        // Six bumps of about 53 each, from the right edge at 160 to the left at -160, continuing
        // the direction of the right seam.
        for (int i = 0; i < bumps; ++i) {
            const double x0 = 160 - i * 320.0 / bumps, x1 = x0 - 320.0 / bumps;
            const double dip = style % 3 == 0 ? -22 : style % 3 == 1 ? -6 : -14;
            if (style % 3 == 1)
                cairo_line_to(cr, (x0 + x1) / 2, hem + dip - 16);
            else
                cairo_curve_to(cr, x0 - 8, hem + dip, x1 + 8, hem + dip, x1, hem + 10);
            // Brings the pointed hem back up from its tip to the next notch. After a curve this
            // point has already been reached and nothing changes.
            cairo_line_to(cr, x1, hem + 10);
        }
        cairo_curve_to(cr, -150, -440, -120, -390, -92, waist);
        cairo_close_path(cr);
    };
    // The shape is built three times: for the stroke, for the fill and for the clip, as each of
    // them uses the path up.
    shape();
    SetColour(cr, Mix(colour, Outline, 0.5));
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    shape();
    FillPathDown(cr, waist, hem, Mix(colour, Hex(0xFFFFFF), 0.35), colour);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    const Colour mark = Mix(colour, Hex(0xFFFFFF), 0.7);
    // The pattern repeats after five styles and the hem after three, so a pair of both comes back
    // after fifteen.
    switch (style % 5) {
    case 0:
        // Two rows of seven dots, the second one 55 lower and shifted by half a step. What falls
        // outside the skirt is cut off by the clip.
        for (int i = 0; i < 14; ++i) FillEllipse(cr, -130 + (i % 7) * 44 + (i / 7) * 22, -370 - (i / 7) * 55, 9, 9, mark);
        break;
    case 1:
        for (int i = 0; i < 8; ++i) {
            // The stripes are 30 apart at the waist and 48 at the hem, so they fan out with the
            // flare.
            cairo_move_to(cr, -110 + i * 30, waist);
            cairo_line_to(cr, -170 + i * 48, hem);
        }
        SetColour(cr, Colour{mark.r, mark.g, mark.b, 0.8});
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        break;
    case 2:
        for (int i = 0; i < 6; ++i) {
            Star(cr, -120 + i * 48, -400 - (i % 2) * 40, 13, 6, 5);
            SetColour(cr, Hex(0xFFF3A0));
            cairo_fill(cr);
        }
        break;
    case 3:
        for (int i = 0; i < 6; ++i) {
            HeartPath(cr, -120 + i * 48, -395 - (i % 2) * 40, 30);
            SetColour(cr, mark);
            cairo_fill(cr);
        }
        break;
    default:
        // A frill of a lighter layer along the hem.
        SetColour(cr, Colour{mark.r, mark.g, mark.b, 0.85});
        cairo_rectangle(cr, -170, hem - 10, 340, 45);
        cairo_fill(cr);
        break;
    }
    // Ends the clip, because the waistband is a little wider than the skirt's top edge and would
    // lose its ends.
    cairo_restore(cr);
    // A waistband with a bow.
    SetColour(cr, Mix(colour, Outline, 0.25));
    RoundedRectPath(cr, -96, waist - 22, 192, 24, 10);
    cairo_fill(cr);
    const auto bow = [&] {
        cairo_move_to(cr, 0, waist - 10);
        cairo_curve_to(cr, -30, waist + 20, -45, waist - 40, 0, waist - 10);
        cairo_curve_to(cr, 45, waist - 40, 30, waist + 20, 0, waist - 10);
        cairo_close_path(cr);
    };
    StrokeThenFill(cr, bow, Mix(colour, Hex(0xFFFFFF), 0.5), Mix(colour, Outline, 0.5), 2);
    return part.Take();
}

// The left shoe; the right one is its mirror.
Drawn Shoe(int style, const Colour& colour) {
    PartCanvas part(ShoeBox, WearRes);
    cairo_t* cr = part.Cr();
    // The height of the feet in Body, not the middle of the box, which lies higher to leave room
    // for the boot.
    const double x = ShoeBox.cx, y = -642;
    const auto shape = [&] {
        // Remainder 1 makes a boot and 0 a shoe with a strap. The star or heart below goes by
        // four, so the combinations repeat after twelve styles.
        if (style % 3 == 1) {
            // A little boot up the ankle.
            RoundedRectPath(cr, x - 26, y - 4, 50, 62, 16);
        }
        Ellipse(cr, x - 4, y, 38, 20);
    };
    StrokeThenFill(cr, shape, colour, Mix(colour, Outline, 0.55), LineWidth / 2);
    SetColour(cr, Mix(colour, Outline, 0.35));
    RoundedRectPath(cr, x - 40, y - 20, 72, 8, 4);
    cairo_fill(cr);
    if (style % 3 == 0) {
        // A strap and button.
        cairo_move_to(cr, x - 20, y + 12);
        cairo_line_to(cr, x + 18, y + 22);
        SetColour(cr, Mix(colour, Outline, 0.4));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        FillEllipse(cr, x + 16, y + 21, 5, 5, Hex(0xFFE58A));
    }
    if (style % 4 == 2) {
        Star(cr, x - 10, y + 4, 12, 5, 5);
        SetColour(cr, Hex(0xFFF3A0));
        cairo_fill(cr);
    } else if (style % 4 == 3) {
        HeartPath(cr, x - 10, y + 4, 22);
        SetColour(cr, Hex(0xFFFFFF, 0.9));
        cairo_fill(cr);
    }
    FillEllipse(cr, x - 22, y + 8, 8, 4, Hex(0xFFFFFF, 0.7));
    return part.Take();
}

// The left wing, behind her shoulder; the right one is its mirror.
Drawn Wing(int style, const Colour& colour) {
    PartCanvas part(WingBox, WearRes);
    cairo_t* cr = part.Cr();
    const double x = -70, y = -280; // where the wing meets her back
    const Colour line = Mix(colour, Outline, 0.5);
    const auto lobes = [&] {
        // Each shape touches or covers the root at x, y, so the wing stays joined to her back.
        switch (style % 4) {
        case 0: // butterfly
            Ellipse(cr, x - 110, y + 60, 105, 85);
            Ellipse(cr, x - 85, y - 80, 75, 60);
            break;
        case 1: // fairy: long and narrow
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x - 80, y + 170, x - 230, y + 160, x - 220, y + 110);
            cairo_curve_to(cr, x - 200, y + 40, x - 90, y + 10, x, y);
            cairo_curve_to(cr, x - 90, y - 40, x - 190, y - 110, x - 150, y - 140);
            cairo_curve_to(cr, x - 100, y - 160, x - 40, y - 80, x, y);
            cairo_close_path(cr);
            break;
        case 2: // feathered: three rounded layers
            for (int i = 0; i < 4; ++i) Ellipse(cr, x - 60 - i * 38, y + 40 - i * 28, 70 - i * 6, 42);
            break;
        default: // heart-shaped
            cairo_save(cr);
            cairo_translate(cr, x - 110, y + 10);
            // Turns the heart a quarter to the left, so its tip points at her back and its lobes
            // outward. The restore below keeps this turn out of the stroke and the fill.
            cairo_rotate(cr, M_PI / 2);
            HeartPath(cr, 0, 0, 250);
            cairo_restore(cr);
            break;
        }
    };
    lobes();
    SetColour(cr, line);
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    lobes();
    // Spreads from the root, nearly white there and in the item's colour at the far edge. The
    // alpha below 1 lets a little of what lies behind show through.
    cairo_pattern_t* fill = cairo_pattern_create_radial(x, y, 10, x - 100, y, 230);
    const Colour light = Mix(colour, Hex(0xFFFFFF), 0.65);
    cairo_pattern_add_color_stop_rgba(fill, 0, light.r, light.g, light.b, 0.95);
    cairo_pattern_add_color_stop_rgba(fill, 1, colour.r, colour.g, colour.b, 0.85);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Veins or feather lines from the root, and a sprinkle of sparkles.
    cairo_save(cr);
    lobes();
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // Five lines fan out from the root between 0.7 and 1.3 pi, that is to the left. They are
        // longer than the wing and end at the clip.
        const double a = M_PI * (0.7 + 0.15 * i);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 90 * std::cos(a), y + 60 * std::sin(a), x + 170 * std::cos(a), y + 120 * std::sin(a),
                       x + 240 * std::cos(a), y + 170 * std::sin(a));
    }
    SetColour(cr, Colour{line.r, line.g, line.b, 0.45});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Dice dice(static_cast<std::uint32_t>(31 + style));
    for (int i = 0; i < 7; ++i) {
        AddTwinklePath(cr, x - dice.Between(40, 200), y + dice.Between(-110, 130), dice.Between(6, 12));
        SetColour(cr, Hex(0xFFFFFF, 0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return part.Take();
}

Drawn Crown(int style, const Colour& gem) {
    PartCanvas part(CrownBox, WearRes);
    cairo_t* cr = part.Cr();
    const double x = CrownBox.cx, base = 140;
    const Colour gold = style % 3 == 2 ? Hex(0xE8E8F4) : Hex(0xFFD25A);
    const auto shape = [&] {
        // Three to five points and a half width of 90 to 114. The balls below need the same two
        // values, so both places must be changed together.
        const int points = 3 + style % 3;
        const double width = 90 + 8 * (style % 4);
        cairo_move_to(cr, x - width, base);
        for (int i = 0; i <= 2 * points; ++i) {
            const double px = x - width + i * width / points;
            // Even corners are peaks and odd ones notches. The middle corner is raised by 14 if it
            // is a peak, which happens with four points: corner 4 of 0 to 8. With three or five it
            // is a notch and stays at 45.
            const double py = i % 2 == 0 ? base + 90 + (i == points ? 14 : 0) : base + 45;
            cairo_line_to(cr, px, py);
        }
        cairo_line_to(cr, x + width, base);
        cairo_curve_to(cr, x + width * 0.5, base - 14, x - width * 0.5, base - 14, x - width, base);
        cairo_close_path(cr);
    };
    StrokeThenFill(cr, shape, gold, Mix(gold, Outline, 0.55), LineWidth / 2);
    // A band of gems and balls on the points.
    for (int i = -2; i <= 2; ++i) FillEllipse(cr, x + i * 34, base + 18, 9, 9, i == 0 ? gem : Mix(gem, Hex(0xFFFFFF), 0.4));
    const int points = 3 + style % 3;
    const double width = 90 + 8 * (style % 4);
    for (int i = 0; i <= points; ++i) {
        const double px = x - width + 2 * i * width / points;
        // Sits on the peaks: 2 * i is the corner number in the outline, so the ball on the raised
        // middle peak moves up by the same 14.
        FillEllipse(cr, px, base + 92 + (2 * i == points ? 14 : 0), 8, 8, Hex(0xFFF6D8));
    }
    if (style % 2 == 1) {
        HeartPath(cr, x, base + 60, 34);
        SetColour(cr, gem);
        cairo_fill(cr);
    }
    SetColour(cr, Hex(0xFFFFFF, 0.6));
    cairo_move_to(cr, x - width + 20, base + 36);
    cairo_line_to(cr, x - width * 0.4, base + 36);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return part.Take();
}

// A wand in her raised right hand.
Drawn Stick(int style, const Colour& colour) {
    PartCanvas part(StickBox, WearRes);
    cairo_t* cr = part.Cr();
    const double x = 234, bottom = -250, top = -100;
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x + 6, top);
    SetColour(cr, Mix(colour, Outline, 0.5));
    cairo_set_line_width(cr, 14);
    // The white line of 8 painted over this one leaves a dark edge of 3 on both sides.
    cairo_stroke(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x + 6, top);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The head's centre lies 20 above the end of the shaft and is painted after it, so it hides
    // the end.
    const double hx = x + 6, hy = top + 20;
    const auto head = [&] {
        switch (style % 4) {
        case 0: Star(cr, hx, hy, 46, 20, 5); break;
        case 1: HeartPath(cr, hx, hy, 80); break;
        case 2:
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, hy, 40, M_PI * 0.3, M_PI * 1.7);
            // Runs back along a smaller circle shifted by 18, which cuts the crescent out of the
            // larger one.
            cairo_arc_negative(cr, hx + 18, hy, 32, M_PI * 1.6, M_PI * 0.4);
            cairo_close_path(cr);
            break;
        default:
            for (int i = 0; i < 5; ++i) Circle(cr, hx + 24 * std::cos(i * 2 * M_PI / 5 + 0.3), hy + 24 * std::sin(i * 2 * M_PI / 5 + 0.3), 18);
            break;
        }
    };
    StrokeThenFill(cr, head, colour, Mix(colour, Outline, 0.5), LineWidth / 2);
    FillEllipse(cr, hx - 12, hy + 12, 9, 6, Hex(0xFFFFFF, 0.85));
    for (int i = 0; i < 3; ++i) {
        AddTwinklePath(cr, hx - 40 + i * 40, hy + 50 - (i % 2) * 20, 9);
        SetColour(cr, Hex(0xFFF6B0));
        cairo_fill(cr);
    }
    return part.Take();
}

// The dressing room's pets, sitting beside her: outlined like her, with bodies, tails and paws.
enum class Pet { Cat, Puppy, Fox, Bunny, Bear };

struct PetLook {
    Pet kind;
    Colour fur, light, inner; // coat, muzzle and belly, inside the ears
};

const PetLook Pets[] = {
    {Pet::Cat, Hex(0xFFB564), Hex(0xFFF1DC), Hex(0xFF9EB5)},
    {Pet::Puppy, Hex(0xE9C49A), Hex(0xFFF6EA), Hex(0xB8875E)},
    {Pet::Fox, Hex(0xFF8C4A), Hex(0xFFFFFF), Hex(0xFFD2B8)},
    {Pet::Bunny, Hex(0xF6F0FF), Hex(0xFFFFFF), Hex(0xFFB3CF)},
    {Pet::Bear, Hex(0xC99466), Hex(0xF5DEC2), Hex(0xE8B690)},
};
static_assert(std::size(Pets) == salonitems::Pets, "one drawing per pet");

Drawn PetPicture(const PetLook& pet) {
    PartCanvas part(PetBox, 1.0);
    cairo_t* cr = part.Cr();
    const Colour line = Mix(pet.fur, Outline, 0.6);
    const double width = LineWidth / 2;
    SoftDisc(cr, 0, -72, 54, Hex(0x5A3D6E, 0.22), 0.45);
    // The tail behind her body.
    const auto tail = [&] {
        switch (pet.kind) {
        case Pet::Cat:
            cairo_move_to(cr, 30, -60);
            cairo_curve_to(cr, 80, -70, 85, -10, 62, 10);
            cairo_curve_to(cr, 58, 14, 52, 10, 55, 4);
            cairo_curve_to(cr, 70, -15, 62, -45, 26, -42);
            cairo_close_path(cr);
            break;
        case Pet::Fox:
            cairo_move_to(cr, 20, -60);
            cairo_curve_to(cr, 90, -80, 105, 0, 78, 30);
            cairo_curve_to(cr, 60, 10, 45, -25, 20, -30);
            cairo_close_path(cr);
            break;
        case Pet::Puppy:
            cairo_move_to(cr, 34, -40);
            cairo_curve_to(cr, 55, -30, 62, -5, 70, 8);
            cairo_curve_to(cr, 60, 12, 50, -5, 32, -22);
            cairo_close_path(cr);
            break;
        default: Circle(cr, 40, -52, 16); break;
        }
    };
    StrokeThenFill(cr, tail, pet.fur, line, width);
    if (pet.kind == Pet::Fox) {
        // A white tip on the brush.
        cairo_save(cr);
        cairo_new_path(cr);
        tail();
        cairo_clip(cr);
        FillEllipse(cr, 82, 22, 22, 20, pet.light);
        cairo_restore(cr);
    }
    // Body, paws and ears, outlined together so only their outer edge shows; then the head over them.
    const auto body = [&] {
        Ellipse(cr, 0, -30, 42, 40);
        Ellipse(cr, -30, -64, 19, 11);
        Ellipse(cr, 30, -64, 19, 11);
    };
    StrokeThenFill(cr, body, pet.fur, line, width);
    FillEllipse(cr, 0, -38, 24, 26, pet.light);
    const auto paws = [&] {
        Ellipse(cr, -13, -64, 11, 9);
        Ellipse(cr, 13, -64, 11, 9);
    };
    StrokeThenFill(cr, paws, pet.fur, line, width);
    for (int side : {-1, 1}) {
        const auto ear = [&] {
            switch (pet.kind) {
            case Pet::Cat:
            case Pet::Fox:
                cairo_move_to(cr, side * 14, 50);
                cairo_line_to(cr, side * 38, 76);
                cairo_line_to(cr, side * 42, 34);
                cairo_close_path(cr);
                break;
            case Pet::Bunny: Ellipse(cr, side * 16, 72, 12, 32); break;
            case Pet::Bear: Circle(cr, side * 32, 50, 14); break;
            case Pet::Puppy:
                cairo_move_to(cr, side * 30, 46);
                cairo_curve_to(cr, side * 56, 44, side * 58, 10, side * 48, -2);
                cairo_curve_to(cr, side * 40, -6, side * 32, 20, side * 30, 46);
                cairo_close_path(cr);
                break;
            }
        };
        const Colour earColour = pet.kind == Pet::Puppy ? pet.inner : pet.fur;
        StrokeThenFill(cr, ear, earColour, line, width);
        if (pet.kind != Pet::Puppy) {
            cairo_save(cr);
            cairo_translate(cr, side * (pet.kind == Pet::Bunny ? 16 : pet.kind == Pet::Bear ? 32 : 33), pet.kind == Pet::Bunny ? 70 : 52);
            cairo_scale(cr, 0.5, 0.55);
            cairo_translate(cr, -side * (pet.kind == Pet::Bunny ? 16 : pet.kind == Pet::Bear ? 32 : 33), pet.kind == Pet::Bunny ? -70 : -52);
            cairo_new_path(cr);
            ear();
            cairo_restore(cr);
            SetColour(cr, pet.inner);
            cairo_fill(cr);
        }
    }
    StrokeThenFill(cr, [&] { Ellipse(cr, 0, 22, 44, 36); }, pet.fur, line, width);
    // A muzzle, a face of the game's own: big shiny eyes, a little nose, pink cheeks.
    if (pet.kind != Pet::Cat && pet.kind != Pet::Bunny) FillEllipse(cr, 0, 8, 19, 13, pet.light);
    if (pet.kind == Pet::Fox) {
        cairo_move_to(cr, -44, 20);
        cairo_curve_to(cr, -30, 2, -14, 0, 0, 4);
        cairo_curve_to(cr, 14, 0, 30, 2, 44, 20);
        cairo_curve_to(cr, 30, -10, -30, -10, -44, 20);
        SetColour(cr, pet.light);
        cairo_fill(cr);
    }
    for (int side : {-1, 1}) {
        FillEllipse(cr, side * 16, 26, 7, 8, Hex(0x3A2233));
        FillEllipse(cr, side * 16 - 2, 29, 2.6, 3, Hex(0xFFFFFF));
        FillEllipse(cr, side * 28, 10, 7, 4.5, Hex(0xFF8FA8, 0.7));
    }
    cairo_move_to(cr, -5, 14);
    cairo_line_to(cr, 5, 14);
    cairo_line_to(cr, 0, 8);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x6B3A4E));
    cairo_fill(cr);
    cairo_move_to(cr, -8, 4);
    cairo_curve_to(cr, -5, 0, -1, 1, 0, 6);
    cairo_curve_to(cr, 1, 1, 5, 0, 8, 4);
    SetColour(cr, Hex(0x6B3A4E));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (pet.kind == Pet::Cat)
        for (int side : {-1, 1})
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(cr, side * 20, 8 + k * 5);
                cairo_line_to(cr, side * 40, 6 + k * 10);
            }
    SetColour(cr, line);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return part.Take();
}

// A decorative overlay for the photo: a scatter of small shapes in one style.
Drawn Effect(int style) {
    PartCanvas part(EffectBox, 0.4);
    cairo_t* cr = part.Cr();
    Dice dice(static_cast<std::uint32_t>(101 + style));
    const Colour colour = ItemColour(style * 5 + 1);
    for (int i = 0; i < 11; ++i) {
        const double x = dice.Between(-80, 80), y = dice.Between(-80, 80), s = dice.Between(10, 22);
        const Colour c = Mix(colour, Hex(0xFFFFFF), dice.Between(0, 0.5));
        switch (style % 5) {
        case 0: AddTwinklePath(cr, x, y, s); break;
        case 1: HeartPath(cr, x, y, s * 2); break;
        case 2: Star(cr, x, y, s, s * 0.45, 5); break;
        case 3: Circle(cr, x, y, s * 0.8); break;
        default:
            // Petals.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, dice.Between(0, M_PI));
            Ellipse(cr, 0, 0, s, s * 0.5);
            cairo_restore(cr);
            break;
        }
        // Outlined like everything else she wears: a deeper shade, or white on the second five.
        SetColour(cr, style >= 5 ? Hex(0xFFFFFF, 0.95) : Mix(c, Outline, 0.45));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke_preserve(cr);
        SetColour(cr, Colour{c.r, c.g, c.b, style % 5 == 3 ? 0.55 : 0.95});
        cairo_fill(cr);
        if (style % 5 == 3) FillEllipse(cr, x - s * 0.3, y + s * 0.3, s * 0.2, s * 0.15, Hex(0xFFFFFF, 0.9));
    }
    return part.Take();
}

void Add(std::vector<ModelPicture>& out, const char* atlas, const std::string& name, Drawn drawn) {
    // Takes the image out of `drawn`, which is this function's own copy, so the pixels are not
    // copied again.
    out.push_back({atlas, name, std::move(drawn.image), drawn.pivotY, drawn.pixelsPerUnit, drawn.clipped});
}

std::string Numbered(const char* pattern, int n) { return pattern + std::to_string(n); }

using Json = nlohmann::ordered_json;

// A template object at a position given in model pixels relative to its parent.
Json Object(const std::string& name, double x, double y) {
    Json node;
    node["name"] = name;
    // Model pixels become units of a hundred: -70, -165 is written as -0.7, -1.65. An object at
    // its parent's origin gets no position at all.
    if (x != 0 || y != 0) node["position"] = {std::round(x) / 100, std::round(y) / 100, 0};
    return node;
}

Json Renderer(int order, const std::string& sprite = "", bool flip = false) {
    Json renderer;
    renderer["type"] = "SpriteRenderer";
    renderer["sortingOrder"] = order;
    // An object without a sprite still gets its renderer and its order, so a picture can be put on
    // it later at the right depth.
    if (!sprite.empty()) renderer["sprite"] = sprite;
    if (flip) renderer["flipX"] = true;
    return renderer;
}

// The trigger area the hair tools touch, a little inside the picture's box.
Json Trigger(const PartBox& box) {
    // Takes 0.6 of the width and 0.8 of the height, rounded to whole model pixels. The area is
    // centred on the object that carries it.
    return {{"type", "TriggerArea"},
            {"size", {std::round(box.width * 0.6) / 100, std::round(box.height * 0.8) / 100}}};
}

// A sprite object at its part box; right-hand copies mirror it.
Json Part(const std::string& name, const PartBox& box, int order, const std::string& sprite = "", bool right = false,
          Point parent = {0, 0}) {
    // The mirroring comes before the parent's offset is taken away, because the box is given in
    // model coordinates. An eye at -62 goes to 62 on the right.
    Json node = Object(name, (right ? -box.cx : box.cx) - parent.x, box.cy - parent.y);
    // The renderer is the first component; the template changes the raised arm's order through
    // that position, and triggers are added behind it.
    node["components"] = Json::array({Renderer(order, sprite, right)});
    return node;
}

Json HairHalf(bool right) {
    const double side = right ? -1 : 1;
    Json half = Object(right ? "hairR" : "hairL", 0, 0);
    half["children"] = Json::array();
    for (auto it = std::rbegin(Strands); it != std::rend(Strands); ++it) {
        const StrandKind& strand = *it;
        const Point root = strand.curve[0];
        Json segment = Object(strand.segment, side * root.x, root.y);
        Json hair = Object("hair", side * (strand.box.cx - root.x), strand.box.cy - root.y);
        // The tools touch the strand's own lower part, where a cut or a new style shows.
        Json reach = {{"type", "TriggerArea"},
                      {"offset", {side * std::round(strand.reach.cx - strand.box.cx) / 100,
                                  std::round(strand.reach.cy - strand.box.cy) / 100}},
                      {"size", {strand.reach.width / 100.0, strand.reach.height / 100.0}}};
        hair["components"] = Json::array({Renderer(40, std::string("hair_") + strand.segment, right), reach});
        segment["children"] = Json::array({hair});
        half["children"].push_back(segment);
    }
    Json top = Part("hairtop", HairTopBox, 45, "", right);
    top["components"].push_back(Trigger({0, 0, 233, 175}));
    half["children"].push_back(top);
    if (!right) {
        Json bang = Part("hairbang", BangBox, 44);
        bang["active"] = false;
        bang["components"].push_back(Trigger(BangBox));
        half["children"].push_back(bang);
    }
    return half;
}

} // namespace

// Gives the same entry as ItemColour as a plain number, so that the makeup table can colour its
// tubes like the lips.
std::uint32_t ItemRgb(int i) { return ItemColours[i % std::size(ItemColours)]; }

std::vector<ModelPicture> ModelPictures() {
    std::vector<ModelPicture> out;
    // Everything she wears travels from scene to scene, so it goes into the atlas every scene loads.
    const char* model = "model";
    Add(out, model, "model_head", Head());
    Add(out, model, "model_body", Body());
    Add(out, model, "hand_normal", Hand(false));
    Add(out, model, "hand_dress", Hand(true));
    Add(out, model, "eyebrow1", Eyebrow(0, Hex(0x6B4330), 0));
    Add(out, model, "eyebrow2", Eyebrow(0, Hex(0x6B4330), 10));
    Add(out, model, "mouth1", Mouth(false));
    Add(out, model, "mouth2", Mouth(true));

    // Plain strands, and the six styles with a wave of their own.
    for (int style = 0; style <= salonitems::HairStyles; ++style) {
        const std::string prefix = style == 0 ? "hair" : "hair" + std::to_string(style);
        for (const StrandKind& strand : Strands) {
            const std::string name = prefix + "_" + strand.segment;
            Add(out, model, name, StrandPicture(strand, false, HairStyles[style]));
            Add(out, model, name + "_d", StrandPicture(strand, true, HairStyles[style]));
        }
    }
    for (int i = 1; i <= salonitems::HairTops; ++i) Add(out, model, Numbered("hairtop_", i), HairTop(i - 1));
    for (int i = 1; i <= salonitems::HairBangs; ++i) Add(out, model, Numbered("hairbang_", i), HairBang(i - 1));
    for (int v = 1; v <= salonitems::HairColours; ++v) {
        const Colour colour = Hex(HairColours[v - 1]);
        Add(out, model, Numbered("haircolor_", v), MachineHairFront(colour));
        Add(out, model, Numbered("haircolor_", v) + "_h", MachineHairBack(colour));
    }

    for (int i = 1; i <= salonitems::Eyes; ++i)
        Add(out, model, Numbered("eye_", i), Eye(Hex(IrisColours[(i - 1) % std::size(IrisColours)])));
    for (int i = 1; i <= salonitems::Eyebrows; ++i)
        Add(out, model, Numbered("eyebrow_", i),
            Eyebrow(i - 1, Hex(BrowColours[(i - 1) % std::size(BrowColours)]), 2.0 * (i % 3)));
    for (int i = 1; i <= salonitems::Eyelashes; ++i)
        Add(out, model, Numbered("eyelash_", i), Eyelash(i - 1, i % 3 == 0 ? ItemColour(i) : Hex(0x3A2233)));
    for (int i = 1; i <= salonitems::Eyeshadows; ++i)
        Add(out, model, Numbered("eyeshadow_", i), Eyeshadow(ItemColour(i - 1)));
    for (int i = 1; i <= salonitems::Eyeliners; ++i)
        Add(out, model, Numbered("eyeliner_", i), Eyeliner(i - 1, i <= 2 ? Hex(0x3A2233) : ItemColour(i)));
    for (int i = 1; i <= salonitems::Blushers; ++i)
        Add(out, model, Numbered("blusher_", i), Blusher(i - 1, Hex(BlushColours[(i - 1) % std::size(BlushColours)])));
    for (int i = 1; i <= salonitems::Jembrushes; ++i)
        Add(out, model, Numbered("jembrush_", i), Jembrush(i - 1, ItemColour(i + 2)));
    for (int i = 1; i <= salonitems::Lipsticks; ++i)
        Add(out, model, Numbered("lipstick_", i), Lips(ItemColour(i - 1), false));
    for (int i = 1; i <= salonitems::Blinglips; ++i)
        Add(out, model, Numbered("blinglip_", i), Lips(ItemColour(i + 4), true));
    for (int i = 1; i <= salonitems::Earrings; ++i)
        Add(out, model, Numbered("earring_", i), Earring(i - 1, ItemColour(i + 1)));
    for (int i = 1; i <= salonitems::Necklaces; ++i)
        Add(out, model, Numbered("neck_", i), Necklace(i - 1, ItemColour(i + 5)));

    // The spa's own hair: as she comes in, wet, then brushed into a style.
    Add(out, "spa", "spa_hair", SpaArrival());
    Add(out, "spa", "hair_water", SpaFront(true));
    Add(out, "spa", "hair4", SpaFront(false));
    Add(out, "spa", "hair4_back", SpaBack());

    // The dressing room's choices live only as long as that scene, so they stay in its atlas.
    const char* dressup = "dressup";
    for (int i = 1; i <= salonitems::Skirts; ++i) Add(out, dressup, Numbered("skirt_", i), Skirt(i - 1, ItemColour(i - 1)));
    for (int i = 1; i <= salonitems::Shoes; ++i) Add(out, dressup, Numbered("shoes_", i), Shoe(i - 1, ItemColour(i + 3)));
    for (int i = 1; i <= salonitems::Wings; ++i) Add(out, dressup, Numbered("wing_", i), Wing(i - 1, ItemColour(i + 1)));
    for (int i = 1; i <= salonitems::Crowns; ++i) Add(out, dressup, Numbered("crown_", i), Crown(i - 1, ItemColour(i + 6)));
    for (int i = 1; i <= salonitems::Sticks; ++i) Add(out, dressup, Numbered("stick_", i), Stick(i - 1, ItemColour(i + 2)));
    for (int i = 1; i <= salonitems::Pets; ++i) Add(out, dressup, Numbered("pet_", i), PetPicture(Pets[i - 1]));
    for (int i = 1; i <= salonitems::Effects; ++i) Add(out, dressup, Numbered("effect_", i), Effect(i - 1));
    return out;
}

std::string ModelTemplateJson() {
    Json root;
    root["name"] = "Model";
    // A reference into root. ordered_json keeps its members in a vector, so adding another key to
    // root could move them and leave this dangling. That is why the components are added after the
    // last use of children.
    Json& children = root["children"] = Json::array();
    for (bool right : {false, true}) children.push_back(Part(right ? "wingR" : "wingL", WingBox, 2, "", right));

    Json body = Part("body", BodyBox, 10, "model_body");
    // Children of the body are placed relative to its centre. The hanging arm at 150, -300 thus
    // gets 1.5, 1.2 under a body at 0, -420.
    const Point bodyAt{BodyBox.cx, BodyBox.cy};
    Json hand = Object("righthand", 0, 0);
    Json normal = Part("normalhand", HandNormalBox, 13, "hand_normal", false, bodyAt);
    Json raised = Part("dresshand", HandDressBox, 13, "hand_dress", false, bodyAt);
    // One of the two arms shows at a time, and the hanging one is the first.
    raised["active"] = false;
    // The holding arm comes out in front of her long hair.
    raised["components"][0]["sortingOrder"] = 49;
    // The list copies both objects, so all changes to them have to come before this line. The same
    // holds for the other children added below.
    hand["children"] = Json::array({normal, raised});
    body["children"] = Json::array({hand});
    children.push_back(body);

    // Starts without a sprite, as do the other items she may go without; they show nothing until
    // one is set.
    children.push_back(Part("skirt", SkirtBox, 11));
    children.push_back(Part("shoesL", ShoeBox, 12));
    children.push_back(Part("shoesR", ShoeBox, 12, "", true));
    children.push_back(Part("necklace", NeckBox, 12));
    // In front of the hair but behind the holding hand, so her fingers close over the wand.
    children.push_back(Part("stick", StickBox, 48));
    children.push_back(Part("head", HeadBox, 20, "model_head"));
    struct FacePart {
        const char* name;
        const PartBox* box;
        int order;
        const char* sprite;
    };
    // Ordered by depth: all lie above the head at 20, shadow under the eye, and liner and lashes
    // over it. The names given here plus L or R are the ones the ModelDress component lists at the
    // end.
    const FacePart paired[] = {{"eyeshadow", &EyeBox, 21, ""},  {"eye", &EyeBox, 22, "eye_1"},
                               {"eyeliner", &EyeBox, 23, ""},   {"eyelash", &EyeBox, 24, "eyelash_1"},
                               {"eyebrow", &EyebrowBox, 25, "eyebrow1"}, {"blush", &BlushBox, 26, ""},
                               {"jembrush", &JemBox, 27, ""}};
    for (const FacePart& p : paired)
        for (bool right : {false, true})
            children.push_back(Part(std::string(p.name) + (right ? "R" : "L"), *p.box, p.order, p.sprite, right));
    children.push_back(Part("mouth", MouthBox, 28, "mouth1"));
    children.push_back(HairHalf(false));
    children.push_back(HairHalf(true));

    // The machine's one-piece hair, in front of the face at 41, with its back part as a child at
    // 5, behind the body at 10. Switching this object switches both.
    Json single = Part("hair", MachineFrontBox, 41);
    single["active"] = false;
    const Point singleAt{MachineFrontBox.cx, MachineFrontBox.cy};
    single["children"] = Json::array({Part("hairbg", MachineBackBox, 5, "", false, singleAt)});
    children.push_back(single);

    // Sits at the origin, so its children can use model coordinates directly. The front hair, the
    // back hair and the water layer over them are switched on and off together.
    Json spa = Object("hairpoint", 0, 0);
    spa["active"] = false;
    Json spaFront = Part("hair", SpaFrontBox, 41);
    // The shampoo foams only over her hair.
    spaFront["components"].push_back(Trigger(SpaFrontBox));
    spa["children"] = Json::array({spaFront, Part("hair_back", SpaBackBox, 5),
                                   Part("water", SpaFrontBox, 42)});
    children.push_back(spa);

    // Earrings sort above the hair strands and the crown above them both, so long hair does not
    // hide them.
    children.push_back(Part("earringL", EarringBox, 46));
    children.push_back(Part("earringR", EarringBox, 46, "", true));
    children.push_back(Part("crown", CrownBox, 47));

    Json dress;
    dress["type"] = "ModelDress";
    // These values are names of objects built above; renaming an object means changing it here as
    // well.
    dress["hairLTrans"] = "hairL";
    dress["hairRTrans"] = "hairR";
    dress["hairTrans"] = "hair";
    // The field names equal the object names, so one list serves for both.
    for (const char* field : {"mouth", "necklace", "eyeL", "eyeR", "eyebrowL", "eyebrowR", "eyelashL", "eyelashR",
                              "blushL", "blushR", "eyeshadowL", "eyeshadowR", "eyelinerL", "eyelinerR", "jembrushL",
                              "jembrushR", "earringL", "earringR"})
        dress[field] = field;
    // Added last, once nothing uses the reference to children any more.
    root["components"] = Json::array({dress});
    // Indented by one space and ended with a newline. As ordered_json keeps the order in which
    // keys were added, the same code gives the same text.
    return root.dump(1) + "\n";
}

} // namespace salonart
