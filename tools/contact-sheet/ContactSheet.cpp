// contact-sheet ARTDIR MODELTEMPLATE OUTDIR: lays every drawn picture of each atlas out on a
// sheet, and draws the model template in a few looks, for review by eye.
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Factors that LoadTinted multiplies into a picture's channels. They are meant to stay in 0..1:
// all ones leave the pixels as they were, and a larger factor could carry one channel into the
// bits of the next.
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
};

// A change a look makes to one object of the template, by its path.
struct Override {
    std::string sprite; // empty: keep
    int active = -1;    // -1 keep, 0 hide, 1 show
    Tint tint;
    // Set apart from the tint itself because a plain white tint is also a valid choice; while this
    // is false Collect ignores the tint above.
    bool tinted = false;
    double scaleY = 0; // 0: keep
};

using Look = std::map<std::string, Override>;

// Reads a PNG and tints its pixels in place. The caller owns the surface returned and must destroy
// it; null means the file could not be read, which has already been printed.
cairo_surface_t* LoadTinted(const fs::path& file, const Tint& tint) {
    cairo_surface_t* source = cairo_image_surface_create_from_png(file.string().c_str());
    // cairo reports a failed read through an error surface, not a null pointer, so the status is
    // the thing to test.
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact-sheet: cannot read %s\n", file.string().c_str());
        cairo_surface_destroy(source);
        return nullptr;
    }
    // Direct access to the pixels needs a flush before and a mark_dirty after, or cairo may work
    // from a stale copy.
    cairo_surface_flush(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    const int stride = cairo_image_surface_get_stride(source);
    for (int y = 0; y < cairo_image_surface_get_height(source); ++y) {
        // Rows are found by the stride, in bytes, because cairo may pad a row beyond its width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(source); ++x) {
            // Premultiplied channels multiply by the tint just like straight ones.
            const std::uint32_t p = row[x];
            // Takes one 8-bit channel out of the pixel, scales it and puts it back in its place.
            // With the blond's blue of 114/255, a channel of 200 becomes 89.4 and is stored as 89.
            const auto ch = [&](int shift, double f) {
                return static_cast<std::uint32_t>(std::lround(((p >> shift) & 0xFF) * f * tint.a)) << shift;
            };
            // Alpha takes the factor 1, so only the tint's own alpha fades it; the colours are
            // multiplied by that alpha too, which keeps them premultiplied.
            row[x] = ch(24, 1) | ch(16, tint.r) | ch(8, tint.g) | ch(0, tint.b);
        }
    }
    cairo_surface_mark_dirty(source);
    return source;
}

// One picture to paint, with everything inherited from its parents worked in: the position is in
// template units with y upwards, and the scales are products down the tree.
struct Draw {
    int order;
    std::size_t index;
    std::string sprite;
    Tint tint;
    double x, y, scaleX, scaleY;
    bool flipX;
};

// Walks the template depth first and appends a Draw for each visible sprite. A node's path leaves
// out the root's name, so a child of the root is just "hairL" and its child "hairL/q"; the looks'
// keys must be written the same way.
void Collect(const nlohmann::json& node, const std::string& path, const Look& look, double px, double py,
             double sx, double sy, std::vector<Draw>& out) {
    const auto found = look.find(path);
    const Override* change = found == look.end() ? nullptr : &found->second;
    bool active = node.value("active", true);
    if (change != nullptr && change->active >= 0) active = change->active == 1;
    // Returning here drops the children as well, so hiding "hairL" hides the strands under it
    // whatever the look says about them.
    if (!active) return;
    double lx = 0, ly = 0, lsx = 1, lsy = 1;
    if (node.contains("position")) {
        lx = node["position"][0].get<double>();
        ly = node["position"][1].get<double>();
    }
    if (node.contains("scale")) {
        lsx = node["scale"][0].get<double>();
        lsy = node["scale"][1].get<double>();
    }
    // This replaces the template's own y scale instead of multiplying it, and through wsy it
    // reaches the children too.
    if (change != nullptr && change->scaleY > 0) lsy = change->scaleY;
    // A local position is stretched by the parent's scale, not by the node's own: a child at 3
    // under a parent at 2 with scale 0.5 lands at 2 + 3 * 0.5 = 3.5.
    const double x = px + lx * sx, y = py + ly * sy, wsx = sx * lsx, wsy = sy * lsy;
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "SpriteRenderer") continue;
        Draw draw{component.value("sortingOrder", 0), out.size(), component.value("sprite", ""), {}, x, y, wsx, wsy,
                  component.value("flipX", false)};
        // The change applies to each SpriteRenderer of the node, since looks address nodes and not
        // components.
        if (change != nullptr && !change->sprite.empty()) draw.sprite = change->sprite;
        if (change != nullptr && change->tinted) draw.tint = change->tint;
        // A renderer with no sprite in the template and none from the look has nothing to paint,
        // so it does not count as a missing picture.
        if (!draw.sprite.empty()) out.push_back(draw);
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        const std::string name = child.value("name", "");
        Collect(child, path.empty() ? name : path + "/" + name, look, x, y, wsx, wsy, out);
    }
}

// A sprite's settings from its sidecar, as the packer reads them: pivot y from the bottom and pixels a unit.
struct SpriteSettings {
    double pivotY = 0.5;
    double pixelsPerUnit = 100;
};

// Reads "name.sprite.json" beside "name.png". A missing or unparsable sidecar gives the defaults:
// the pivot at half height and 100 pixels a unit.
SpriteSettings ReadSettings(const fs::path& png) {
    SpriteSettings settings;
    std::ifstream file(fs::path(png).replace_extension(".sprite.json"));
    if (!file) return settings;
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded()) return settings;
    // Only the y half of the pivot is taken, because DrawModel centres pictures sideways.
    if (json.contains("pivot")) settings.pivotY = json["pivot"][1].get<double>();
    settings.pixelsPerUnit = json.value("pixelsPerUnit", 100.0);
    return settings;
}

// The first atlas folder that holds the sprite.
fs::path Find(const std::vector<fs::path>& atlases, const std::string& sprite) {
    // The order of the list decides when two atlases hold a sprite of the same name.
    for (const fs::path& atlas : atlases)
        if (fs::exists(atlas / (sprite + ".png"))) return atlas / (sprite + ".png");
    // A sprite found nowhere still gets a path, so that LoadTinted fails on it and prints a name;
    // the list must therefore not be empty.
    return atlases.front() / (sprite + ".png");
}

// Draws the model at `scale`, filtered as the game filters stretched pictures, so the sheet shows what a scene shows.
// False when a sprite that the template or a look names was not drawn.
bool DrawModel(cairo_t* cr, const nlohmann::json& root, const Look& look, const std::vector<fs::path>& atlases,
               double ox, double oy, double scale) {
    bool complete = true;
    std::vector<Draw> draws;
    Collect(root, "", look, 0, 0, 1, 1, draws);
    // The sort has to be stable: sprites of equal order keep the order of the walk, a parent
    // before its children and siblings as listed.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.order < b.order; });
    for (const Draw& draw : draws) {
        const fs::path file = Find(atlases, draw.sprite);
        cairo_surface_t* picture = LoadTinted(file, draw.tint);
        if (picture == nullptr) {
            // The rest of the model is still drawn, so one run prints each missing picture of this
            // look.
            complete = false;
            continue;
        }
        const SpriteSettings settings = ReadSettings(file);
        const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        // Sheet pixels for one picture pixel. At scale 0.6 and 200 pixels a unit this is 0.3, so a
        // picture 400 wide covers 120.
        const double size = scale * 100 / settings.pixelsPerUnit;
        cairo_save(cr);
        // A unit is 100 pixels before scaling, and y is subtracted because the template counts
        // upwards while cairo counts downwards.
        cairo_translate(cr, ox + draw.x * 100 * scale, oy - draw.y * 100 * scale);
        // Scaling comes after the move to the node's position, so a flipped picture is mirrored
        // about the node and stays in place.
        cairo_scale(cr, size * draw.scaleX * (draw.flipX ? -1 : 1), size * draw.scaleY);
        // The pivot is measured from the bottom, but a picture's origin is its top left corner:
        // pivot y 1 gives an offset of 0 and hangs the picture below the node, 0 gives -h and
        // stands it on the node.
        cairo_set_source_surface(cr, picture, -w / 2, -h * (1 - settings.pivotY));
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
    }
    return complete;
}

void Backdrop(cairo_t* cr, int width, int height) {
    cairo_set_source_rgb(cr, 0.99, 0.95, 0.97);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.96, 0.90, 0.95);
    // Odd rows start 40 further right, which makes the checks. The squares are gathered into one
    // path and filled together after the loop.
    for (int y = 0; y < height; y += 40)
        for (int x = (y / 40) % 2 * 40; x < width; x += 80) cairo_rectangle(cr, x, y, 40, 40);
    cairo_fill(cr);
}

bool SheetOfAtlas(const fs::path& dir, const fs::path& out) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    // Folder order is not defined, so sorting keeps each picture in the same cell from run to run.
    std::sort(files.begin(), files.end());
    // A folder without pictures gets no sheet and counts as a success.
    if (files.empty()) return true;
    constexpr int Cell = 150, Columns = 12;
    // Rounds up: 25 pictures need (25 + 11) / 12 = 3 rows.
    const int rows = static_cast<int>((files.size() + Columns - 1) / Columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Cell * Columns, Cell * rows);
    cairo_t* cr = cairo_create(sheet);
    Backdrop(cr, Cell * Columns, Cell * rows);
    for (std::size_t i = 0; i < files.size(); ++i) {
        cairo_surface_t* picture = LoadTinted(files[i], {});
        // An unreadable picture leaves its cell blank; the others keep their places because the
        // cell comes from i.
        if (picture == nullptr) continue;
        const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        // Leaves a margin of 5 on each side and only shrinks: a 280 by 70 picture is drawn at 0.5,
        // while a 60 by 60 one keeps its size.
        const double fit = std::min(1.0, (Cell - 10) / std::max(w, h));
        cairo_save(cr);
        // Moves to the middle of the cell. Picture 14 falls in column 2 of row 1, centred on 375,
        // 225.
        cairo_translate(cr, (i % Columns) * Cell + Cell / 2.0, static_cast<double>(i / Columns) * Cell + Cell / 2.0);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, picture, -w / 2, -h / 2);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, out.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

// Makes a change that also switches the object on, since the template may have it hidden. An empty
// name shows the object with the sprite it already has.
Override Sprite(std::string name, Tint tint = {}, bool tinted = false) {
    Override change;
    change.sprite = std::move(name);
    change.tint = tint;
    change.tinted = tinted;
    change.active = 1;
    return change;
}

Override Hidden() {
    Override change;
    change.active = 0;
    return change;
}

// The salon's blond, as the game tints the strands.
Tint SoftBlond() { return {1, 219 / 255.0, 114 / 255.0, 1}; }

// Builds the six looks in the order of their columns on the sheets. Later looks start as copies of
// earlier ones, so a change to an early look carries over to those copied from it.
std::vector<Look> Looks() {
    const Tint blond = SoftBlond();
    Look defaults;
    for (const char* half : {"hairL", "hairR"})
        for (const char* segment : {"q", "z", "h"}) {
            const std::string base = std::string(half) + "/" + segment;
            defaults[base + "/hair"] = Sprite(std::string("hair_") + segment, blond, true);
        }

    // The strand entries copied from the defaults do nothing here, because hiding both halves
    // stops the walk above them.
    Look machine = defaults;
    machine["hairL"] = Hidden();
    machine["hairR"] = Hidden();
    machine["hair"] = Sprite("haircolor_12");
    machine["hair/hairbg"] = Sprite("haircolor_12_h");

    const Tint pink{1, 0x45 / 255.0, 0xC7 / 255.0, 1};
    Look makeup = defaults;
    for (const char* half : {"hairL", "hairR"}) {
        for (const char* segment : {"q", "z", "h"})
            makeup[std::string(half) + "/" + segment + "/hair"] = Sprite(std::string("hair3_") + segment, pink, true);
        // Hides the whole segment, so the strand sprite just set under "/q" is not drawn.
        makeup[std::string(half) + "/q"] = Hidden();
        makeup[std::string(half) + "/hairtop"] = Sprite("hairtop_3", pink, true);
    }
    makeup["hairL/hairbang"] = Sprite("hairbang_2", pink, true);
    // Indexing creates an entry that keeps everything but the y scale, so the object stays shown
    // or hidden as the template has it.
    makeup["hairL/h"].scaleY = 0.8;
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        makeup["eye" + s] = Sprite("eye_4");
        makeup["eyeshadow" + s] = Sprite("eyeshadow_2");
        makeup["eyeliner" + s] = Sprite("eyeliner_3");
        makeup["eyelash" + s] = Sprite("eyelash_5");
        makeup["eyebrow" + s] = Sprite("eyebrow_2");
        makeup["blush" + s] = Sprite("blusher_1");
        makeup["jembrush" + s] = Sprite("jembrush_3");
        makeup["earring" + s] = Sprite("earring_2");
    }
    makeup["mouth"] = Sprite("blinglip_2");
    makeup["necklace"] = Sprite("neck_2");

    // Builds on the makeup look; assigning to a key that is already there, such as "mouth",
    // replaces the earlier change whole.
    Look dressed = makeup;
    dressed["mouth"] = Sprite("lipstick_1");
    dressed["body/righthand/normalhand"] = Hidden();
    dressed["body/righthand/dresshand"] = Sprite("hand_dress");
    dressed["skirt"] = Sprite("skirt_3");
    dressed["shoesL"] = Sprite("shoes_2");
    dressed["shoesR"] = Sprite("shoes_2");
    dressed["wingL"] = Sprite("wing_1");
    dressed["wingR"] = Sprite("wing_1");
    dressed["crown"] = Sprite("crown_2");
    dressed["stick"] = Sprite("stick_1");
    // The spa's brushed hair, which replaces both halves there.
    Look spa = defaults;
    spa["hairL"] = Hidden();
    spa["hairR"] = Hidden();
    // Shows the parent with its own sprite, if it has one; without this a parent hidden in the
    // template would keep both hair pictures below from being reached.
    spa["hairpoint"] = Sprite("");
    spa["hairpoint/hair"] = Sprite("hair4");
    spa["hairpoint/hair_back"] = Sprite("hair4_back");
    Look wet = spa;
    wet["hairpoint/hair"] = Sprite("hair_water");
    return {defaults, machine, makeup, dressed, spa, wet};
}

// The hair salon's work, as the salon shows her: for the plain hair and each wand's style, every
// strand long, medium (its segment at 0.8) and short, and the perm machine's curls.
std::vector<Look> HairLooks() {
    const Tint blond = SoftBlond();
    std::vector<Look> looks;
    // Style 0 is the plain hair with the prefix "hair_"; style 3 gives "hair3_", so its short q
    // strand is "hair3_q_d".
    for (int style = 0; style <= 6; ++style) {
        const std::string prefix = style == 0 ? "hair_" : "hair" + std::to_string(style) + "_";
        for (int length = 0; length < 3; ++length) {
            Look look;
            for (const char* half : {"hairL", "hairR"})
                for (const char* segment : {"q", "z", "h"}) {
                    const std::string base = std::string(half) + "/" + segment;
                    look[base + "/hair"] = Sprite(prefix + segment + (length == 2 ? "_d" : ""), blond, true);
                    // The scale goes on the segment, the parent of the strand, so the strand's
                    // offset shrinks along with its picture.
                    if (length == 1) look[base].scaleY = 0.8;
                }
            looks.push_back(look);
        }
    }
    for (const char* colour : {"haircolor_1", "haircolor_6", "haircolor_12"}) {
        Look machine;
        machine["hairL"] = Hidden();
        machine["hairR"] = Hidden();
        machine["hair"] = Sprite(colour);
        machine["hair/hairbg"] = Sprite(std::string(colour) + "_h");
        looks.push_back(machine);
    }
    return looks;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: contact-sheet ARTDIR MODELTEMPLATE OUTDIR\n");
        return 2;
    }
    const fs::path art = argv[1], out = argv[3];
    std::ifstream templateFile(argv[2]);
    // Parsing without exceptions gives a discarded value for a template file that is missing or
    // broken, so the one check below covers both.
    const nlohmann::json root = nlohmann::json::parse(templateFile, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        std::fprintf(stderr, "contact-sheet: %s is not a template\n", argv[2]);
        return 1;
    }
    std::error_code error;
    // A failure is not checked here; it shows when the first sheet cannot be written.
    fs::create_directories(out, error);
    for (const auto& entry : fs::directory_iterator(art))
        if (entry.is_directory() && !SheetOfAtlas(entry.path(), out / ("sheet_" + entry.path().filename().string() + ".png")))
            return 1;

    // Each look at the scale of the scene that shows her most: the whole figure as in the dressing
    // room, the head close up as at the makeup table.
    const std::vector<Look> looks = Looks();
    // Sprites are searched for in this order, and DrawModel needs at least one folder.
    const std::vector<fs::path> atlases{art / "model", art / "dressup", art / "spa"};
    struct View {
        const char* file;
        double scale;
        int width, height;
        // Where the template's origin falls, in pixels from the top of the sheet.
        double headY;
    };
    bool ok = true, complete = true;
    for (const View& view : {View{"looks.png", 0.6, 420, 620, 200}, View{"faces.png", 0.9, 500, 480, 230}}) {
        // One column for each look: six looks at 420 make looks.png 2520 wide.
        const int width = view.width * static_cast<int>(looks.size());
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, view.height);
        cairo_t* cr = cairo_create(sheet);
        Backdrop(cr, width, view.height);
        // DrawModel stands on the left of the && so that it still runs after an earlier look was
        // incomplete. The column's middle is its x: look 2 of looks.png is drawn around 1050.
        for (std::size_t i = 0; i < looks.size(); ++i)
            complete = DrawModel(cr, root, looks[i], atlases, view.width * (i + 0.5), view.headY, view.scale) && complete;
        cairo_destroy(cr);
        // The write also comes before the && for the same reason, so a failed sheet does not keep
        // the next from being written.
        ok = cairo_surface_write_to_png(sheet, (out / view.file).string().c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(sheet);
    }
    {
        // Seven rows (plain and six styles) of long, medium and short, then a row of perm curls.
        const std::vector<Look> hair = HairLooks();
        constexpr int Cell = 460, CellHeight = 470, Columns = 3;
        // The looks must come in threes to keep the rows whole: 7 styles of 3 lengths and 3
        // machine colours make 24, hence 8 rows.
        const int rows = static_cast<int>((hair.size() + Columns - 1) / Columns);
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Cell * Columns, CellHeight * rows);
        cairo_t* cr = cairo_create(sheet);
        Backdrop(cr, Cell * Columns, CellHeight * rows);
        for (std::size_t i = 0; i < hair.size(); ++i)
            complete = DrawModel(cr, root, hair[i], atlases, Cell * (i % Columns + 0.5),
                                 CellHeight * static_cast<double>(i / Columns) + 170, 0.7) && complete;
        cairo_destroy(cr);
        ok = cairo_surface_write_to_png(sheet, (out / "hair.png").string().c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(sheet);
    }
    // Frees cairo's own caches, which is allowed only when no cairo object is left alive, so it
    // has to follow the last destroy.
    cairo_debug_reset_static_data();
    // A missing sprite fails the run even though the sheets were written, so a calling script
    // notices it.
    return ok && complete ? 0 : 1;
}
