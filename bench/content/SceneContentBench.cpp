// One scene's content through our packages against the same PNGs read and
// decoded with the PNG library alone: the package layer must add little.
#include "engine/content/Cipher.h"
#include "engine/content/ContentPackage.h"
#include "engine/content/PackageWriter.h"
#include "engine/platform/Png.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Draws six sheets, puts the same PNG bytes once inside a package and once in loose files, and
// times reading each form back. One Fixture, built on the first Files() call and shared by both
// benchmarks, owns the temporary folder and the paths in it. Both functions fetch it before their
// timed loop, so drawing, encoding and writing stay out of the figures.
constexpr int kTextures = 6;
constexpr int kSide = 1024;
constexpr int kSpritesPerTexture = 40;

// A picture with soft gradients and flat areas, compressing like real art.
engine::Image MakeArt(int seed) {
    engine::Image image{kSide, kSide, std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            // Squares of 128 pixels turn transparent along one diagonal in three, and the seed
            // shifts which: square (0, 0) is transparent at seed 0 and opaque at seed 1.
            const bool inside = ((x / 128 + y / 128 + seed) % 3) != 0;
            // The colour ranges fit a byte without wrapping: red 200 to 255, green 150 to 249,
            // blue 181 to 220.
            p[0] = static_cast<uint8_t>(200 + (x + seed * 13) % 56);
            p[1] = static_cast<uint8_t>(150 + (y / 4) % 100);
            p[2] = static_cast<uint8_t>(220 - (x + y) % 40);
            p[3] = inside ? 255 : 0;
        }
    }
    return image;
}

struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path package;
    std::vector<std::filesystem::path> pngs;

    Fixture() {
        // The process id keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("salon-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::PackageWriter writer("benchatlas.ab");
        for (int t = 0; t < kTextures; ++t) {
            const auto png = engine::EncodePng(MakeArt(t));
            const std::string name = "sheet_" + std::to_string(t);
            writer.AddTexture(name, png);
            for (int s = 0; s < kSpritesPerTexture; ++s) {
                // Sprites lie eight to a row: number 39 starts at x = 7 * 128 = 896, y = 4 * 128 =
                // 512, inside the sheet.
                writer.AddSprite(name + "_" + std::to_string(s),
                                 engine::SpriteInfo{name, (s % 8) * 128, (s / 8) * 128, 128, 128, 0.5f, 0.5f, 100});
            }
            pngs.push_back(folder / (name + ".png"));
            std::ofstream(pngs.back(), std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                               static_cast<std::streamsize>(png.size()));
        }
        package = folder / "benchatlas.ab";
        // The prefix length is computed from the file name and the key, so the benchmark must pass
        // the same pair when it opens the package.
        writer.WriteFile(package, engine::PackagePrefixLength("benchatlas.ab", "Rwmt"));
    }
    ~Fixture() {
        // With an error code a failed removal is ignored; the throwing form would end the program
        // from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

void BM_ScenePackageOpenAndIndex(benchmark::State& state) {
    Fixture& f = Files();
    const uint64_t prefix = engine::PackagePrefixLength("benchatlas.ab", "Rwmt");
    for (auto _ : state) {
        auto package = engine::ContentPackage::OpenFile(f.package, prefix);
        auto textures = package->LoadAllTextures();
        auto sprites = package->LoadAllSprites();
        benchmark::DoNotOptimize(sprites.data());
        package->Close();
    }
}
BENCHMARK(BM_ScenePackageOpenAndIndex)->Unit(benchmark::kMillisecond);

void BM_PngLibraryAlone(benchmark::State& state) {
    Fixture& f = Files();
    for (auto _ : state) {
        // The scene's pictures all stay decoded, as they do when the package loads them.
        std::vector<engine::Image> images;
        for (const auto& path : f.pngs) {
            std::ifstream in(path, std::ios::binary);
            // The extra parentheses around the first iterator keep this line from being parsed as
            // a function declaration.
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            images.push_back(std::move(*engine::DecodePng(bytes)));
        }
        benchmark::DoNotOptimize(images.data());
    }
}
BENCHMARK(BM_PngLibraryAlone)->Unit(benchmark::kMillisecond);

} // namespace
