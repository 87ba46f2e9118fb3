// The question page's ✕, drawn on the round button; its ▶, ✓ and price are the
// video button, the gate's check key and the counter's pill.
#include "content/art/ArtSets.h"
#include "content/art/Painting.h"

namespace salonart {

namespace {

engine::Image NoSign() {
    Canvas canvas(60, 60);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 50, 50);
    cairo_move_to(cr, 50, 10);
    cairo_line_to(cr, 10, 50);
    RoundStroke(cr, 15, Hex(0xFFFFFF));
    return canvas.ToImage();
}

} // namespace

std::vector<Picture> ChoicePictures() {
    return {{"common", "sign_no", NoSign()}};
}

} // namespace salonart
