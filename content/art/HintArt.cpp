// The hand that shows a child who cannot read yet what to do next.
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

namespace salonart {

namespace {

constexpr std::uint32_t kPlum = 0x7A3D6B;

// A friendly cartoon hand pointing up, 120 × 150: the tip of its finger 50 px from the left
// and 8 px from the top is where it touches (frame/IdleHint.cpp places it there). A white glove
// with a soft pink cuff, outlined in the game's plum, reads on every background.
engine::Image PointingHand() {
    Canvas canvas(120, 150);
    cairo_t* cr = canvas.Context();
    // A soft shadow under it, so it lifts off the screen.
    SoftRoundedShadow(cr, 26, 60, 78, 84, 30, 8, 0.18);
    const auto hand = [cr] {
        RoundedRectPath(cr, 38, 8, 24, 82, 12);          // the pointing finger
        RoundedRectPath(cr, 30, 58, 68, 70, 26);         // the palm
        RoundedRectPath(cr, 58, 56, 18, 30, 9);          // three fingers folded over it
        RoundedRectPath(cr, 72, 60, 17, 28, 8.5);
        RoundedRectPath(cr, 84, 66, 15, 26, 7.5);
        cairo_save(cr);                                  // the thumb, tucked at the side
        cairo_translate(cr, 29, 92);
        cairo_rotate(cr, -0.5);
        Ellipse(cr, 0, 0, 11, 21);
        cairo_restore(cr);
    };
    OutlinedPath(cr, hand, Hex(0xFFFFFF), Hex(kPlum), 4.5);
    // The knuckles' creases and a nail, in thin plum lines.
    for (double x : {72.0, 85.0}) {
        cairo_move_to(cr, x, 66);
        cairo_line_to(cr, x, 78);
    }
    cairo_move_to(cr, 44, 22);
    cairo_curve_to(cr, 46, 16, 54, 16, 56, 22);
    RoundStroke(cr, 2.5, Hex(kPlum, 0.75));
    // A little light on the finger, and the pink cuff.
    FillEllipse(cr, 45, 40, 3.5, 12, Hex(0xFFFFFF, 0.9));
    OutlinedPath(cr, [cr] { RoundedRectPath(cr, 36, 122, 60, 22, 9); }, Hex(0xFFB3CF), Hex(kPlum), 4);
    FillEllipse(cr, 54, 129, 12, 3, Hex(0xFFFFFF, 0.55));
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> HintPictures() { return {{"common", "hint_hand", PointingHand()}}; }

} // namespace salonart
