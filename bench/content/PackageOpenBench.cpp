#include "engine/content/PackageFile.h"
#include "engine/content/PackageWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using engine::EntryKind;
using engine::PackageFile;
using engine::PackageWriter;

constexpr int TextureCount = 20;
constexpr std::size_t TextureBytes = 512 * 512 * 4;  // an uncompressed 512x512 RGBA image, the worst case
constexpr std::size_t Prefix = 43;

// Twenty textures with PNG signatures, and a sheet's worth of sprites per
// texture when spritesPerTexture is set.
PackageWriter MakeWriter(std::size_t textureBytes, int spritesPerTexture) {
    PackageWriter writer("benchatlas.ab");
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(textureBytes);
    for (int t = 0; t < TextureCount; ++t) {
        png.back() = static_cast<std::uint8_t>(t);
        const std::string texture = "sheet_" + std::to_string(t);
        writer.AddTexture(texture, png);
        for (int s = 0; s < spritesPerTexture; ++s) {
            writer.AddSprite(texture + "_sprite_" + std::to_string(s),
                             engine::SpriteInfo{texture, (s % 16) * 32, (s / 16) * 32, 32, 32, 0.5f, 0.5f, 100.0f});
        }
    }
    return writer;
}

void OpenFromFile(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("salon-bench-" + std::to_string(::getpid()) + ".ab");
    if (!MakeWriter(TextureBytes, 0).WriteFile(path, Prefix)) {
        state.SkipWithError("cannot write the package");
        return;
    }
    for (auto _ : state) {
        auto opened = PackageFile::OpenFile(path, Prefix);
        benchmark::DoNotOptimize(opened->Find(EntryKind::Texture, "sheet_19"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(OpenFromFile)->Unit(benchmark::kMillisecond);

// Indexing alone. It never touches entry data, so small payloads give the
// same index while keeping the copy that OpenMemory takes cheap.
void IndexInMemory(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = *MakeWriter(64, static_cast<int>(state.range(0))).Build();
    for (auto _ : state) {
        auto opened = PackageFile::OpenMemory(bytes);
        benchmark::DoNotOptimize(opened->Find(EntryKind::Texture, "sheet_19"));
    }
    state.counters["entries"] = static_cast<double>(TextureCount * (1 + state.range(0)));
}
BENCHMARK(IndexInMemory)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
