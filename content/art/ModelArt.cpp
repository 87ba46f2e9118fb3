#include "content/art/ModelArt.h"

#include "content/art/Painting.h"
#include "games/model/ItemCounts.h"

#include <cmath>
#include <functional>

namespace salonart {

namespace {

// The figure's shared look: a warm plum outline, soft skin, white-to-light hair for tinting.
const Colour Outline = Hex(0x7A4A63);
const Colour Skin = Hex(0xFFE4D3);
const Colour SkinShade = Hex(0xF9C9B4);
const Colour HairOutline = Hex(0xA9A9A9);
const Colour HairShade = Hex(0xDCDCDC);
constexpr double LineWidth = 5;

struct Point {
    double x, y;
};

// Part boxes of the left side; the right side mirrors x.
constexpr PartBox HeadBox{0, -35, 360, 340};
constexpr PartBox BodyBox{0, -420, 440, 480};
constexpr PartBox HandNormalBox{150, -300, 90, 220};
constexpr PartBox HandDressBox{185, -260, 130, 180};
constexpr PartBox EyeBox{-62, -20, 140, 130};
constexpr PartBox EyebrowBox{-62, 62, 100, 50};
constexpr PartBox BlushBox{-98, -70, 80, 55};
constexpr PartBox JemBox{-112, -35, 50, 50};
constexpr PartBox MouthBox{0, -95, 100, 60};
constexpr PartBox EarringBox{-150, -60, 50, 90};
constexpr PartBox NeckBox{0, -215, 180, 100};

// A canvas for a part whose drawing code works in model coordinates.
struct PartCanvas {
    explicit PartCanvas(const PartBox& box) : canvas(box.width, box.height) {
        cairo_t* cr = canvas.Context();
        cairo_translate(cr, box.width / 2.0 - box.cx, box.height / 2.0 + box.cy);
        cairo_scale(cr, 1, -1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
    cairo_t* Cr() const { return canvas.Context(); }
    Canvas canvas;
};

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Outline first at double width, then the fill over it: only the outer edge of overlapping shapes shows.
void StrokeThenFill(cairo_t* cr, const std::function<void()>& path, const Colour& fill, const Colour& line,
                    double width) {
    path();
    SetColour(cr, line);
    cairo_set_line_width(cr, width * 2);
    cairo_stroke(cr);
    path();
    SetColour(cr, fill);
    cairo_fill(cr);
}

Point Bezier(const Point p[4], double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// A hair lock along a curve, wide at the root and tapering to a round tip; `length` cuts it short.
struct Lock {
    Point curve[4];
    double width;
    double ripple = 0; // sideways wave toward the tip, in pixels
    double waves = 0;
};

// A point on the lock's centre line, waved sideways by its ripple.
Point Along(const Lock& lock, double t) {
    const Point p = Bezier(lock.curve, t);
    if (lock.ripple == 0) return p;
    const Point a = Bezier(lock.curve, std::max(0.0, t - 0.01)), b = Bezier(lock.curve, std::min(1.0, t + 0.01));
    const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
    const double offset = lock.ripple * t * std::sin(t * lock.waves * M_PI);
    return {p.x - dy / n * offset, p.y + dx / n * offset};
}

void LockPath(cairo_t* cr, const Lock& lock, double length) {
    constexpr int Steps = 48;
    std::vector<Point> left, right;
    for (int i = 0; i <= Steps; ++i) {
        const double t = length * i / Steps;
        const Point p = Along(lock, t);
        const Point q = Along(lock, std::min(1.0, t + 0.01));
        const Point o = Along(lock, std::max(0.0, t - 0.01));
        double dx = q.x - o.x, dy = q.y - o.y;
        const double n = std::hypot(dx, dy);
        dx /= n;
        dy /= n;
        const double half = lock.width * 0.5 * (1 - 0.62 * t * t) * (1 + 0.08 * std::sin(t * M_PI));
        left.push_back({p.x - dy * half, p.y + dx * half});
        right.push_back({p.x + dy * half, p.y - dx * half});
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Point& p : left) cairo_line_to(cr, p.x, p.y);
    const Point tipLeft = left.back(), tipRight = right.back();
    const Point tip = Along(lock, length);
    const Point before = Along(lock, length - 0.02);
    const double reach = std::hypot(tipLeft.x - tipRight.x, tipLeft.y - tipRight.y) * 0.6;
    const double ux = (tip.x - before.x) / std::hypot(tip.x - before.x, tip.y - before.y);
    const double uy = (tip.y - before.y) / std::hypot(tip.x - before.x, tip.y - before.y);
    cairo_curve_to(cr, tipLeft.x + ux * reach, tipLeft.y + uy * reach, tipRight.x + ux * reach,
                   tipRight.y + uy * reach, tipRight.x, tipRight.y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

// A round root without an outline, so locks meeting at the crown show neither square ends nor rings.
void RootPath(cairo_t* cr, const Lock& lock) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, lock.curve[0].x, lock.curve[0].y, lock.width * 0.5, 0, 2 * M_PI);
}

// Light strand lines inside a lock, so the tinted hair reads as hair.
void LockStrands(cairo_t* cr, const Lock& lock, double length, int lines) {
    for (int k = 0; k < lines; ++k) {
        const double side = (k + 1.0) / (lines + 1.0) - 0.5;
        const double start = 0.08 + 0.05 * (k % 2), end = length * (0.7 + 0.12 * ((k + 1) % 2));
        for (int i = 0; i <= 24; ++i) {
            const double t = start + (end - start) * i / 24.0;
            const Point p = Along(lock, t);
            const Point q = Along(lock, std::min(1.0, t + 0.01));
            double dx = q.x - p.x, dy = q.y - p.y;
            const double n = std::hypot(dx, dy);
            const double half = lock.width * (1 - 0.62 * t * t) * side * 0.8;
            const double x = p.x - dy / n * half, y = p.y + dx / n * half;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    }
    SetColour(cr, HairShade);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void WhiteToLight(cairo_t* cr, Point from, Point to) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.93, 0.93, 0.93);
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
}

// One segment's picture: the lock, plus for the middle strand the half dome over the skull.
struct HairStyle {
    double wave, ripple, waves, fullness;
};

// Plain first, then the six styles: swept, wavy, sleek, curly, soft, zigzag.
constexpr HairStyle HairStyles[] = {{0, 0, 0, 1},      {-16, 6, 2, 1.05}, {12, 14, 4, 1.05}, {0, 0, 0, 0.85},
                                    {-10, 20, 6, 1.12}, {20, 9, 3, 1},     {-6, 16, 8, 0.95}};

static_assert(std::size(HairStyles) == salonitems::HairStyles + 1, "one shape per hair style, plus the plain one");

engine::Image StrandPicture(const PartBox& box, const Lock& lock, double length, bool withDome, const HairStyle& style) {
    const double wave = style.wave;
    PartCanvas part(box);
    cairo_t* cr = part.Cr();
    Lock shaped = lock;
    shaped.curve[1].x += wave;
    shaped.curve[2].x -= wave;
    shaped.ripple = style.ripple;
    shaped.waves = style.waves;
    shaped.width *= style.fullness;
    // The dome over the crown gets no outline of its own: it only fills the gap between the locks.
    const auto dome = [&] {
        cairo_save(cr);
        cairo_translate(cr, 0, 145);
        cairo_scale(cr, 190, 56);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, M_PI / 2, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    LockPath(cr, shaped, length);
    SetColour(cr, HairOutline);
    cairo_set_line_width(cr, LineWidth * 2);
    cairo_stroke(cr);
    LockPath(cr, shaped, length);
    RootPath(cr, shaped);
    if (withDome) dome();
    WhiteToLight(cr, shaped.curve[0], Bezier(shaped.curve, length));
    cairo_fill(cr);
    LockStrands(cr, shaped, length, 3);
    // A shine band near the root.
    const Point shine = Bezier(shaped.curve, 0.22);
    SoftDisc(cr, shine.x, shine.y, lock.width * 0.28, Hex(0xFFFFFF, 0.45), 0.4);
    return part.canvas.ToImage();
}

struct StrandKind {
    const char* segment;
    PartBox box;
    Lock lock;
    bool dome;
};

const StrandKind Strands[] = {
    {"q", {-75, 50, 280, 420}, {{{-5, 165}, {-110, 175}, {-175, 40}, {-135, -115}}, 105}, false},
    {"z", {-120, 10, 270, 520}, {{{-50, 175}, {-200, 170}, {-210, -80}, {-150, -215}}, 120}, true},
    {"h", {-165, -55, 290, 650}, {{{-80, 165}, {-250, 150}, {-260, -170}, {-175, -350}}, 135}, false},
};

engine::Image Head() {
    PartCanvas part(HeadBox);
    cairo_t* cr = part.Cr();
    // Neck behind the face.
    const auto neck = [&] { RoundedRectPath(cr, -34, -200, 68, 110, 20); };
    StrokeThenFill(cr, neck, SkinShade, Outline, LineWidth / 2);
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
    return part.canvas.ToImage();
}

engine::Image Body() {
    PartCanvas part(BodyBox);
    cairo_t* cr = part.Cr();
    const auto legs = [&] {
        RoundedRectPath(cr, -62, -640, 44, 200, 20);
        RoundedRectPath(cr, 18, -640, 44, 200, 20);
    };
    StrokeThenFill(cr, legs, Skin, Outline, LineWidth / 2);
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
        Ellipse(cr, -48, -640, 32, 16);
        Ellipse(cr, 48, -640, 32, 16);
    };
    StrokeThenFill(cr, feet, Hex(0xFFFFFF), Outline, LineWidth / 2);
    return part.canvas.ToImage();
}

engine::Image Hand(bool raised) {
    PartCanvas part(raised ? HandDressBox : HandNormalBox);
    cairo_t* cr = part.Cr();
    const auto arm = [&] {
        cairo_new_sub_path(cr);
        if (raised) {
            cairo_move_to(cr, 130, -225);
            cairo_curve_to(cr, 175, -250, 200, -300, 225, -300);
            cairo_line_to(cr, 232, -272);
            cairo_curve_to(cr, 205, -272, 180, -230, 140, -195);
            cairo_close_path(cr);
            Ellipse(cr, 225, -258, 22, 22);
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
    return part.canvas.ToImage();
}

// The default eye; iris colours vary per item.
engine::Image Eye(const Colour& iris) {
    PartCanvas part(EyeBox);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    const auto white = [&] { Ellipse(cr, x, y, 40, 48); };
    StrokeThenFill(cr, white, Hex(0xFFFFFF), Outline, 2.5);
    cairo_save(cr);
    Ellipse(cr, x, y, 40, 48);
    cairo_clip(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + 34, 0, y - 34);
    const Colour deep = Mix(iris, Hex(0x2A1830), 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, iris.r, iris.g, iris.b);
    cairo_set_source(cr, fill);
    Ellipse(cr, x + 4, y - 4, 31, 36);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    FillEllipse(cr, x + 4, y - 4, 15, 18, Hex(0x2A1830));
    cairo_restore(cr);
    FillEllipse(cr, x - 8, y + 14, 11, 12, Hex(0xFFFFFF));
    FillEllipse(cr, x + 16, y - 18, 5, 5, Hex(0xFFFFFF, 0.9));
    return part.canvas.ToImage();
}

void LidArc(cairo_t* cr, double lift) {
    const double x = EyeBox.cx, y = EyeBox.cy;
    cairo_move_to(cr, x - 44, y + 8);
    cairo_curve_to(cr, x - 30, y + 56 + lift, x + 30, y + 56 + lift, x + 46, y + 14);
}

engine::Image Eyelash(int style, const Colour& colour) {
    PartCanvas part(EyeBox);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    LidArc(cr, 0);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const int count = 3 + style % 3;
    const double length = 14 + 3 * (style % 4);
    for (int i = 0; i < count; ++i) {
        // Lashes sweep outward at the outer corner (screen left on the left eye).
        const double t = 0.1 + 0.35 * i / std::max(1, count - 1);
        const double px = x - 44 + t * 40, py = y + 20 + t * 60;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px - length * 0.6, py + length * 0.3, px - length, py + length * 0.4, px - length * 1.1,
                       py + length * (0.2 + 0.1 * (style % 2)));
    }
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    return part.canvas.ToImage();
}

engine::Image Eyeliner(int style, const Colour& colour) {
    PartCanvas part(EyeBox);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    LidArc(cr, 2);
    // The wing flicks out at the outer corner.
    const double wing = 10 + 5 * (style % 3);
    cairo_move_to(cr, x - 44, y + 8);
    cairo_line_to(cr, x - 44 - wing, y + 10 + wing * 0.8);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 6 + style % 3 * 2);
    cairo_stroke(cr);
    return part.canvas.ToImage();
}

engine::Image Eyeshadow(const Colour& colour) {
    PartCanvas part(EyeBox);
    cairo_t* cr = part.Cr();
    const double x = EyeBox.cx, y = EyeBox.cy;
    cairo_save(cr);
    Ellipse(cr, x, y + 30, 58, 36);
    cairo_clip(cr);
    SoftDisc(cr, x - 4, y + 26, 62, Hex(0xFFFFFF, 0), 0.5);
    SoftDisc(cr, x - 4, y + 30, 58, Colour{colour.r, colour.g, colour.b, 0.85}, 0.45);
    cairo_restore(cr);
    return part.canvas.ToImage();
}

engine::Image Eyebrow(int style, const Colour& colour, double lift) {
    PartCanvas part(EyebrowBox);
    cairo_t* cr = part.Cr();
    const double x = EyebrowBox.cx, y = EyebrowBox.cy - 4;
    cairo_move_to(cr, x + 32, y - 4);
    cairo_curve_to(cr, x + 10, y + 12 + lift, x - 18, y + 14 + lift, x - 34, y - 2 + lift * 0.3);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 8 + 2 * (style % 3));
    cairo_stroke(cr);
    return part.canvas.ToImage();
}

engine::Image Blusher(int style, const Colour& colour) {
    PartCanvas part(BlushBox);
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
    return part.canvas.ToImage();
}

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

void Gem(cairo_t* cr, int style, double cx, double cy, double size, const Colour& colour) {
    const auto path = [&] {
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

engine::Image Jembrush(int style, const Colour& colour) {
    PartCanvas part(JemBox);
    cairo_t* cr = part.Cr();
    Gem(cr, style, JemBox.cx, JemBox.cy + 4, 13, colour);
    Gem(cr, style + 3, JemBox.cx + 12, JemBox.cy - 14, 6, Mix(colour, Hex(0xFFFFFF), 0.4));
    return part.canvas.ToImage();
}

void LipsPath(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 30, y);
    cairo_curve_to(cr, x - 20, y + 14, x - 8, y + 14, x, y + 7);
    cairo_curve_to(cr, x + 8, y + 14, x + 20, y + 14, x + 30, y);
    cairo_curve_to(cr, x + 18, y - 20, x - 18, y - 20, x - 30, y);
    cairo_close_path(cr);
}

engine::Image Lips(const Colour& colour, bool bling) {
    PartCanvas part(MouthBox);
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
        Star(cr, x - 14, y - 7, 5, 2, 4);
        Star(cr, x + 20, y + 6, 4, 1.6, 4);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    return part.canvas.ToImage();
}

engine::Image Mouth(bool open) {
    PartCanvas part(MouthBox);
    cairo_t* cr = part.Cr();
    const double x = MouthBox.cx, y = MouthBox.cy;
    if (open) {
        const auto shape = [&] {
            cairo_move_to(cr, x - 26, y + 6);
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
    return part.canvas.ToImage();
}

engine::Image Earring(int style, const Colour& colour) {
    PartCanvas part(EarringBox);
    cairo_t* cr = part.Cr();
    const double x = EarringBox.cx, y = EarringBox.cy + 32;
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
    return part.canvas.ToImage();
}

engine::Image Necklace(int style, const Colour& colour) {
    PartCanvas part(NeckBox);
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
    return part.canvas.ToImage();
}

// Bright item colours that every family picks from in turn.
constexpr std::uint32_t ItemColours[] = {0xFF6F9C, 0xB57BFF, 0x5EC8FF, 0x4FD6A4, 0xFFC547, 0xFF8A5C,
                                          0xE05BD3, 0x7C8CFF, 0x46D4D4, 0xFF5C72, 0xA8E05C, 0xFFA3C8};
constexpr std::uint32_t IrisColours[] = {0x7A4E2D, 0x3D8BFF, 0x3FBF7F, 0x9B5CFF, 0xFF6FA8,
                                          0x2EC4D6, 0xC98A2E, 0x5A5A9A, 0xE0508A, 0x44A05A};
constexpr std::uint32_t BrowColours[] = {0x6B4330, 0x8A5A3C, 0x4A3026, 0xB07A50, 0x7A4A63, 0x5B3A2E,
                                          0xA0664A, 0x3E2A24};

// Cheeks stay warm: mixing the cool item colours with pink turns them grey.
constexpr std::uint32_t BlushColours[] = {0xFF8FA8, 0xFF9E80, 0xFF7FB8, 0xF5A3FF, 0xFFB070,
                                           0xFF6F8F, 0xFFA8C8, 0xE88AFF, 0xFF9090, 0xFFC08A};

Colour ItemColour(int i) { return Hex(ItemColours[i % std::size(ItemColours)]); }

void Add(std::vector<NamedImage>& out, const std::string& name, engine::Image image) {
    out.push_back({name, std::move(image)});
}

} // namespace

std::vector<NamedImage> ModelPictures() {
    std::vector<NamedImage> out;
    Add(out, "model_head", Head());
    Add(out, "model_body", Body());
    Add(out, "hand_normal", Hand(false));
    Add(out, "hand_dress", Hand(true));
    Add(out, "eyebrow1", Eyebrow(0, Hex(0x6B4330), 0));
    Add(out, "eyebrow2", Eyebrow(0, Hex(0x6B4330), 10));
    Add(out, "mouth1", Mouth(false));
    Add(out, "mouth2", Mouth(true));

    // Plain strands, and the six styles with a wave of their own.
    for (int style = 0; style <= salonitems::HairStyles; ++style) {
        const std::string prefix = style == 0 ? "hair" : "hair" + std::to_string(style);
        for (const StrandKind& strand : Strands) {
            const std::string name = prefix + "_" + strand.segment;
            Add(out, name, StrandPicture(strand.box, strand.lock, 1.0, strand.dome, HairStyles[style]));
            Add(out, name + "_d", StrandPicture(strand.box, strand.lock, 0.45, strand.dome, HairStyles[style]));
        }
    }

    for (int i = 1; i <= salonitems::Eyes; ++i)
        Add(out, "eye_" + std::to_string(i), Eye(Hex(IrisColours[(i - 1) % std::size(IrisColours)])));
    for (int i = 1; i <= salonitems::Eyebrows; ++i)
        Add(out, "eyebrow_" + std::to_string(i),
            Eyebrow(i - 1, Hex(BrowColours[(i - 1) % std::size(BrowColours)]), 2.0 * (i % 3)));
    for (int i = 1; i <= salonitems::Eyelashes; ++i)
        Add(out, "eyelash_" + std::to_string(i), Eyelash(i - 1, i % 3 == 0 ? ItemColour(i) : Hex(0x3A2233)));
    for (int i = 1; i <= salonitems::Eyeshadows; ++i)
        Add(out, "eyeshadow_" + std::to_string(i), Eyeshadow(ItemColour(i - 1)));
    for (int i = 1; i <= salonitems::Eyeliners; ++i)
        Add(out, "eyeliner_" + std::to_string(i), Eyeliner(i - 1, i <= 2 ? Hex(0x3A2233) : ItemColour(i)));
    for (int i = 1; i <= salonitems::Blushers; ++i)
        Add(out, "blusher_" + std::to_string(i), Blusher(i - 1, Hex(BlushColours[(i - 1) % std::size(BlushColours)])));
    for (int i = 1; i <= salonitems::Jembrushes; ++i)
        Add(out, "jembrush_" + std::to_string(i), Jembrush(i - 1, ItemColour(i + 2)));
    for (int i = 1; i <= salonitems::Lipsticks; ++i)
        Add(out, "lipstick_" + std::to_string(i), Lips(ItemColour(i - 1), false));
    for (int i = 1; i <= salonitems::Blinglips; ++i)
        Add(out, "blinglip_" + std::to_string(i), Lips(ItemColour(i + 4), true));
    for (int i = 1; i <= salonitems::Earrings; ++i)
        Add(out, "earring_" + std::to_string(i), Earring(i - 1, ItemColour(i + 1)));
    for (int i = 1; i <= salonitems::Necklaces; ++i)
        Add(out, "neck_" + std::to_string(i), Necklace(i - 1, ItemColour(i + 5)));
    return out;
}

} // namespace salonart
