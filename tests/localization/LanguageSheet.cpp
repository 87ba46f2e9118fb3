// Writes a PNG with each language's own name and its "DailyBonus" text in
// the font the language manager picks, one row per language, to look at
// every script at once. Exits 1 when a text has a glyph its font lacks.
// Usage: language_sheet RESOURCES_DIR [OUT.png]

#include "localization/LanguageManager.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Sizes in pixels. A text is centred in its row, so the row height has to leave room for the
// tallest script at this text size.
constexpr int kWidth = 760;
constexpr int kRowHeight = 56;
constexpr int kMargin = 24;
constexpr int kTextSize = 30;

struct Rgb {
    std::uint8_t r, g, b;
};

// Paints a full-width band and makes it opaque. Only the bottom edge is clipped, so top must not
// be negative.
void Fill(engine::Image& image, int top, int height, Rgb color) {
    for (int y = top; y < std::min(top + height, image.height); ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
        }
    }
}

// Text textures are white with coverage in alpha; lay them on in one colour.
void Blend(engine::Image& image, const engine::Texture& text, int left, int top, Rgb color) {
    // Assumes four bytes per pixel in both images and that the target is already opaque, since
    // only its colour bytes are written.
    const engine::Image& glyphs = text.Pixels();
    for (int y = 0; y < glyphs.height; ++y) {
        for (int x = 0; x < glyphs.width; ++x) {
            const int tx = left + x, ty = top + y;
            // Clips each pixel, so a text wider than its column or the sheet is cut off instead of
            // writing outside the buffer.
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
            const int a = glyphs.pixels[(static_cast<std::size_t>(y) * glyphs.width + x) * 4 + 3];
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(ty) * image.width + tx) * 4];
            // Mixes by coverage in whole numbers: 0 keeps the background and 255 gives the plain
            // colour. A red of 110 over 255 at coverage 128 gives (110 * 128 + 255 * 127) / 255 =
            // 182.
            p[0] = static_cast<std::uint8_t>((color.r * a + p[0] * (255 - a)) / 255);
            p[1] = static_cast<std::uint8_t>((color.g * a + p[1] * (255 - a)) / 255);
            p[2] = static_cast<std::uint8_t>((color.b * a + p[2] * (255 - a)) / 255);
        }
    }
}

} // namespace

// Returns 2 for a missing argument and 1 when the PNG cannot be written or a language lacks its
// font or a glyph.
int main(int argc, char** argv) {
    if (argc < 2) {
        engine::Log::Error("usage: language_sheet RESOURCES_DIR [OUT.png]");
        return 2;
    }
    const std::string out = argc > 2 ? argv[2] : "language_sheet.png";
    // Declared before the engine so that it is destroyed after it, because the manager is given
    // the store's address.
    engine::ResourceStore store(argv[1]);
    LanguageManager::Configure(&store, "English");
    engine::ManualClock clock;
    engine::Engine run(clock); // holds the language manager
    LanguageManager& manager = LanguageManager::Instance();

    const auto languages = LanguageManager::LanguageNames();
    engine::Image sheet;
    sheet.width = kWidth;
    // Grows with the list: twelve languages give 24 * 2 + 56 * 12 = 720 pixels.
    sheet.height = kMargin * 2 + kRowHeight * static_cast<int>(languages.size());
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    Fill(sheet, 0, sheet.height, {255, 246, 238});

    bool complete = true;
    int top = kMargin;
    // The row position advances in the loop header, so a language skipped for want of a font still
    // leaves its empty band and the rows below keep their places.
    for (std::size_t row = 0; row < languages.size(); ++row, top += kRowHeight) {
        if (row % 2 == 1) Fill(sheet, top, kRowHeight, {255, 228, 236});
        manager.setLangeuage(languages[row]);
        const auto font = manager.GetFont();
        if (font == nullptr) {
            engine::Log::Error("language_sheet: " + languages[row] + " has no font");
            complete = false;
            continue;
        }
        const std::pair<std::string, int> columns[] = {{"Language", kMargin}, {"DailyBonus", kWidth / 2}};
        for (const auto& [key, left] : columns) {
            const std::string text = manager.GetTargetStr(key);
            // A text with missing glyphs is reported and still drawn, so the sheet shows the gap
            // and the remaining languages are checked in the same run.
            if (!font->HasGlyphs(text)) {
                engine::Log::Error("language_sheet: " + font->FilePath() + " lacks glyphs of \"" + text + "\"");
                complete = false;
            }
            if (auto texture = font->RenderText(text, kTextSize)) {
                // The offset centres the text in its row: a texture 36 pixels high starts (56 -
                // 36) / 2 = 10 below the row's top.
                Blend(sheet, *texture, left, top + (kRowHeight - texture->Height()) / 2, {110, 50, 110});
            }
        }
    }
    // Written even when something was missing, since that is when the picture is most useful. The
    // exit code still tells.
    if (!engine::WritePngFile(out, sheet)) return 1;
    engine::Log::Info("language_sheet: wrote " + out);
    return complete ? 0 : 1;
}
