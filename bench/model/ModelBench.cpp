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

// Not a timing: the counters are each scene's atlas pixels (millions), against a budget of 4.19.
void BM_SceneAtlasPixels(benchmark::State& state) {
    std::map<std::string, std::uint64_t> scenes;
    for (auto _ : state) scenes = salonbudget::ScenePixels(std::filesystem::path(SALON_SHIPPED_DIR) / "ContentPack", "Rwmt");
    if (scenes.empty()) state.SkipWithError("no scene information in " SALON_SHIPPED_DIR);
    for (const auto& [scene, pixels] : scenes) state.counters[scene + "_Mpx"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_SceneAtlasPixels)->Iterations(1);

} // namespace
