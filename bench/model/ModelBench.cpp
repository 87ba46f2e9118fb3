// The art generator's time for the whole set (a whole salon-art run into a fresh folder), and
// the atlas memory each game scene loads, read from the built packaged-files folder.
#include "bench/model/AtlasMemory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

void BM_ArtGeneratorWholeSet(benchmark::State& state) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("salon-art-bench-" + std::to_string(::getpid()));
    const std::string command = std::string("\"") + SALON_ART_PROGRAM + "\" \"" + out.string() + "\" > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("salon-art failed");
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ArtGeneratorWholeSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// Not a timing: the counters are each scene's atlas sheets (millions of pixels, against a budget
// of 4.19), and what it holds in all: the sheets, its backdrops and, in the dressing room, two of
// the photo set's places (the one shown and the next one coming in).
void BM_SceneAtlasPixels(benchmark::State& state) {
    const std::filesystem::path contentPack = std::filesystem::path(SALON_SHIPPED_DIR) / "ContentPack";
    std::map<std::string, salonbudget::SceneTextures> scenes;
    std::uint64_t photo = 0;
    for (auto _ : state) {
        scenes = salonbudget::ScenePixels(contentPack, "Rwmt");
        photo = salonbudget::TexturePixels(salonbudget::OpenBackdrop(contentPack, "photo_1", "Rwmt").get());
    }
    if (scenes.empty()) state.SkipWithError("no scene information in " SALON_SHIPPED_DIR);
    for (const auto& [scene, pixels] : scenes) {
        state.counters[scene + "_sheets_Mpx"] = static_cast<double>(pixels.sheets) / 1e6;
        const std::uint64_t alone = scene == "dressup" ? 2 * photo : 0;
        state.counters[scene + "_all_Mpx"] = static_cast<double>(pixels.sheets + pixels.backdrops + alone) / 1e6;
    }
}
BENCHMARK(BM_SceneAtlasPixels)->Iterations(1);

} // namespace
