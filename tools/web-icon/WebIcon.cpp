// web-icon: the browser build's home-screen icons, made from the game's own
// art: the start page's sun on the game's pastel, in a round-cornered square.
// The sun keeps inside the middle 80%, so a launcher that cuts the icon to a
// circle ("maskable") still shows it whole.
//   web-icon SUN.png OUT_DIR   writes OUT_DIR/icon-192.png and OUT_DIR/icon-512.png
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void RoundedSquare(cairo_t* cr, double size, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - radius, radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, size - radius, size - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, radius, size - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

bool WriteIcon(cairo_surface_t* sun, int size, const std::string& path) {
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(icon);
    const double s = size;
    // The start page's sky, warm at the bottom.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.80, 0.91, 0.99);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.00, 0.84, 0.91);
    RoundedSquare(cr, s, s * 0.22);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    const double width = cairo_image_surface_get_width(sun), height = cairo_image_surface_get_height(sun);
    const double scale = s * 0.72 / std::max(width, height);
    cairo_translate(cr, (s - width * scale) / 2, (s - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, sun, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(icon, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(icon);
    if (!written) std::fprintf(stderr, "web-icon: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web-icon SUN.png OUT_DIR\n");
        return 2;
    }
    cairo_surface_t* sun = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(sun) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "web-icon: cannot read %s\n", argv[1]);
        cairo_surface_destroy(sun);
        return 1;
    }
    bool written = true;
    for (int size : {192, 512}) {
        written = WriteIcon(sun, size, std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png") && written;
    }
    cairo_surface_destroy(sun);
    return written ? 0 : 1;
}
