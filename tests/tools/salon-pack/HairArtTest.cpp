// The hair salon's strand pictures as the build drew them, placed by the model template: a cut
// or a new style must show at a glance, not hide under the crown or change only the shading.
#include "engine/platform/Png.h"
#include "model/ItemCounts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Art = fs::path(SALON_ART_DIR) / "model";
// Her shoulders, in model pixels from the head's centre (the top of the body's picture).
constexpr double Shoulder = -200;

struct Strand {
    engine::Image image;
    double pivotY = 0.5, pixelsPerUnit = 100;
};

Strand Read(const std::string& name) {
    Strand strand;
    std::string why;
    auto image = engine::ReadPngFile(Art / (name + ".png"), why);
    EXPECT_TRUE(image) << name << ": " << why;
    if (image) strand.image = std::move(*image);
    std::ifstream sidecar(Art / (name + ".sprite.json"));
    const nlohmann::json settings = nlohmann::json::parse(sidecar, nullptr, false);
    if (!settings.is_discarded()) {
        strand.pivotY = settings["pivot"][1].get<double>();
        strand.pixelsPerUnit = settings.value("pixelsPerUnit", 100.0);
    }
    return strand;
}

bool Inked(const engine::Image& image, int x, int y) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 24;
}

// How far below its pivot the strand's lowest ink lies, in model pixels.
double DropBelowPivot(const Strand& strand) {
    const engine::Image& image = strand.image;
    int lowest = -1;
    for (int y = 0; y < image.height && lowest < 0; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Inked(image, x, image.height - 1 - y)) {
                lowest = image.height - 1 - y;
                break;
            }
    const double rowsBelowPivot = lowest + 1 - (1 - strand.pivotY) * image.height;
    return rowsBelowPivot * 100 / strand.pixelsPerUnit;
}

// The segment's and the strand object's heights in the model template, in model pixels.
std::pair<double, double> Placement(const std::string& segment) {
    std::ifstream file(SALON_MODEL_TEMPLATE);
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    for (const auto& half : root["children"])
        if (half.value("name", "") == "hairL")
            for (const auto& part : half["children"])
                if (part.value("name", "") == segment)
                    return {part["position"][1].get<double>() * 100, part["children"][0]["position"][1].get<double>() * 100};
    ADD_FAILURE() << "no hairL/" << segment << " in the model template";
    return {0, 0};
}

TEST(HairArt, ShortStrandsEndAboveTheShoulderAndLongOnesWellBelowIt) {
    for (int style = 0; style <= salonitems::HairStyles; ++style)
        for (const std::string segment : {"q", "z", "h"}) {
            const std::string name = (style == 0 ? "hair" : "hair" + std::to_string(style)) + "_" + segment;
            SCOPED_TRACE(name);
            const auto [segmentY, strandY] = Placement(segment);
            const double longTip = segmentY + strandY - DropBelowPivot(Read(name));
            // A medium strand is the long one with its segment at 0.8 of its height.
            const double mediumTip = segmentY + 0.8 * (strandY - DropBelowPivot(Read(name)));
            const double shortTip = segmentY + strandY - DropBelowPivot(Read(name + "_d"));
            EXPECT_LT(longTip, Shoulder - 80);
            EXPECT_GT(shortTip, Shoulder + 50);
            EXPECT_GT(mediumTip - longTip, 50) << "the first cut shows";
            EXPECT_GT(shortTip - mediumTip, 80) << "the second cut shows";
        }
}

// The share of inked pixels that only one of two same-sized pictures has.
double OutlineDifference(const engine::Image& a, const engine::Image& b) {
    const int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
    // Trimmed pictures keep their box centre in the middle, so they are compared centred.
    const auto at = [&](const engine::Image& image, int x, int y) {
        const int ix = x - (width - image.width) / 2, iy = y - (height - image.height);
        return ix >= 0 && iy >= 0 && ix < image.width && iy < image.height && Inked(image, ix, iy);
    };
    long either = 0, one = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inA = at(a, x, y), inB = at(b, x, y);
            either += inA || inB;
            one += inA != inB;
        }
    return either == 0 ? 0 : static_cast<double>(one) / static_cast<double>(either);
}

TEST(HairArt, EveryWandsStyleHasAnOutlineOfItsOwn) {
    for (const std::string segment : {"z", "h"})
        for (int a = 0; a <= salonitems::HairStyles; ++a)
            for (int b = a + 1; b <= salonitems::HairStyles; ++b) {
                const auto name = [&](int style) { return (style == 0 ? "hair" : "hair" + std::to_string(style)) + "_" + segment; };
                SCOPED_TRACE(name(a) + " against " + name(b));
                // Every strand falls along the same line, so even a tenth of the ink in other places is a new outline.
                EXPECT_GT(OutlineDifference(Read(name(a)).image, Read(name(b)).image), 0.08);
            }
}

} // namespace
