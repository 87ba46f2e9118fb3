// The hair salon's strand pictures as the build drew them, placed by the model template: a cut
// or a new style must show at a glance, not hide under the crown or change only the shading, and
// the long hair must hang as one piece down to her shoulders, not as locks with gaps between them.
#include "engine/platform/Png.h"
#include "model/ItemCounts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

struct Place {
    double x, y;
};

// The segment's place and the strand object's place in it in the model template's left half, in model pixels.
std::pair<Place, Place> PlacementOf(const std::string& segment) {
    std::ifstream file(SALON_MODEL_TEMPLATE);
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    const auto place = [](const nlohmann::json& node) {
        return Place{node["position"][0].get<double>() * 100, node["position"][1].get<double>() * 100};
    };
    for (const auto& half : root["children"])
        if (half.value("name", "") == "hairL")
            for (const auto& part : half["children"])
                if (part.value("name", "") == segment) return {place(part), place(part["children"][0])};
    ADD_FAILURE() << "no hairL/" << segment << " in the model template";
    return {};
}

// The segment's and the strand object's heights in the model template, in model pixels.
std::pair<double, double> Placement(const std::string& segment) {
    const auto [segmentAt, strandAt] = PlacementOf(segment);
    return {segmentAt.y, strandAt.y};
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

// The model x spans a strand's ink covers on the row at model height y, placed as the template places it.
std::vector<std::pair<double, double>> InkAcross(const std::string& name, const std::string& segment, double y) {
    const Strand strand = Read(name);
    const engine::Image& image = strand.image;
    const auto [segmentAt, strandAt] = PlacementOf(segment);
    const double scale = 100 / strand.pixelsPerUnit;
    const int row = static_cast<int>(std::floor((1 - strand.pivotY) * image.height - (y - segmentAt.y - strandAt.y) / scale));
    std::vector<std::pair<double, double>> spans;
    if (row < 0 || row >= image.height) return spans;
    const double left = segmentAt.x + strandAt.x - image.width / 2.0 * scale;
    for (int x = 0; x < image.width; ++x) {
        if (!Inked(image, x, row)) continue;
        const int from = x;
        while (x + 1 < image.width && Inked(image, x + 1, row)) ++x;
        spans.emplace_back(left + from * scale, left + (x + 1) * scale);
    }
    return spans;
}

TEST(HairArt, LongStrandsOverlapIntoOneHeadOfHairFromTheJawToTheShoulder) {
    constexpr int Braided = 3; // a plait hangs on its own, apart from its neighbours
    for (int style = 0; style <= salonitems::HairStyles; ++style)
        for (const double y : {Shoulder + 60, Shoulder + 30, Shoulder}) {
            if (style == Braided) continue;
            const std::string prefix = style == 0 ? "hair" : "hair" + std::to_string(style);
            SCOPED_TRACE(prefix + " at " + std::to_string(static_cast<int>(y)));
            std::vector<std::pair<double, double>> spans;
            for (const std::string segment : {"q", "z", "h"})
                for (const auto& span : InkAcross(prefix + "_" + segment, segment, y)) spans.push_back(span);
            ASSERT_FALSE(spans.empty());
            std::sort(spans.begin(), spans.end());
            // From her face outward the hair is one piece: no background between two strands.
            double reached = spans.front().second;
            for (const auto& [from, to] : spans) {
                EXPECT_LE(from, reached) << "a gap from " << reached << " to " << from;
                reached = std::max(reached, to);
            }
        }
}

} // namespace
