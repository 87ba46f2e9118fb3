/*
 * Measures ResManager over generated PNG files in two ways: what a request costs once its picture
 * is cached, and how long a full batch takes next to plain reading and decoding. Both benchmarks
 * begin with a Stage, which writes the pictures, points the platform at them and then takes the
 * loader. Requests go in through LoadAsset, and frames are stepped by hand until the handlers have
 * counted the answers. The cached case times LoadAsset with no frames in between, so its answers
 * must come inside the call.
 */
#include "CountingAllocations.h"
#include "TempFolder.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture.h"
#include "base/ResManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 100;

// An engine with its folders in a temporary folder holding 100 distinct 256 x 256 pictures.
struct Stage {
    // Destroyed in reverse order: the engine goes before the clock it was built from, and the
    // folder last.
    test::TempFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(clock);
    ResManager* loader = nullptr;

    Stage() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        const engine::PlatformPaths paths{folder / "data", folder / "cache", folder / "ShippedFiles",
                                          folder / "Resources"};
        // An ofstream does not create folders, so without this no picture would be written.
        std::filesystem::create_directories(paths.shippedFiles);
        engine::Platform::Get().Configure(paths);
        for (int i = 0; i < kPictures; ++i) {
            engine::Image image{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
            for (size_t p = 0; p < image.pixels.size(); ++p) {
                // A row is 1024 bytes and 7 * 1024 is a multiple of 256, so p / 1024 is what makes
                // rows differ: picture 1 starts with 13, its second row with 14. As 13 is odd, i *
                // 13 gives each picture its own offset.
                image.pixels[p] = static_cast<uint8_t>((p * 7 + static_cast<size_t>(i) * 13 + p / 1024) & 0xFF);
            }
            const std::vector<uint8_t> png = engine::EncodePng(image);
            std::ofstream(paths.shippedFiles / Name(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        loader = ResManager::Instance();
        loader->debug = false;
    }
    static std::string Name(int i) { return "pic" + std::to_string(i) + ".png"; }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine->RunFrame(1.0 / 60);
    }
};

// A request for a cached picture: answered at once, with no allocation.
void CacheHit(benchmark::State& state) {
    Stage stage;
    auto request = std::make_shared<Asset>(Stage::Name(0), AssetType::Texture2D);
    int answered = 0;
    const ResManager::AssetHandler onLoaded = [&answered](const AssetPtr& entry) {
        benchmark::DoNotOptimize(entry.get());
        ++answered;
    };
    const ResManager::AssetHandler onFailed;
    stage.loader->LoadAsset(request, onLoaded, onFailed);
    for (int i = 0; i < 10 && answered == 0; ++i) stage.Frame();
    if (answered == 0) state.SkipWithError("the picture did not load");
    // The other 99 in the cache too, so the lookup is in a table of a realistic size.
    for (int i = 1; i < kPictures; ++i) {
        stage.loader->LoadAsset(std::make_shared<Asset>(Stage::Name(i), AssetType::Texture2D), onLoaded, onFailed);
    }
    // The first picture is already counted, so reaching kPictures means the other 99 have loaded
    // too.
    for (int i = 0; i < 100 && answered < kPictures; ++i) stage.Frame();

    answered = 0;
    // Request and handlers were built beforehand, so their own allocations stay out of this
    // difference.
    const long before = AllocationCount();
    for (auto _ : state) stage.loader->LoadAsset(request, onLoaded, onFailed);
    const long made = AllocationCount() - before;
    if (answered != static_cast<int>(state.iterations())) state.SkipWithError("a hit was not answered at once");
    state.counters["allocations_per_hit"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(CacheHit);

// 100 distinct packaged pictures through the loader (at most 20 at once, one
// frame after another) against the same files read and decoded one after
// another; "ratio" is loader time over one-by-one time.
void HundredPictures(benchmark::State& state) {
    Stage stage;
    stage.loader->maxLoadingCount = 20;
    const std::filesystem::path shipped = stage.folder / "ShippedFiles";
    double loaderSeconds = 0, oneByOneSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Without this, later iterations would find the pictures already loaded. It runs before
        // the clock is read, so loader_ms leaves it out.
        stage.loader->DisposeAll(true);
        int answered = 0;
        // Serves as both handlers, so a failed picture also counts and the wait below can end;
        // LoadedCount then tells failures from successes.
        const ResManager::AssetHandler onAnswer = [&answered](const AssetPtr&) { ++answered; };
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPictures; ++i) {
            stage.loader->LoadAsset(std::make_shared<Asset>(Stage::Name(i), AssetType::Texture2D), onAnswer, onAnswer);
        }
        while (answered < kPictures) {
            stage.Frame();
            ++frames;
        }
        loaderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (stage.loader->LoadedCount() != static_cast<size_t>(kPictures)) state.SkipWithError("a picture failed");

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPictures; ++i) {
            std::ifstream in(shipped / Stage::Name(i), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            auto texture = engine::Texture::FromImage(Stage::Name(i), *engine::DecodePng(bytes));
            benchmark::DoNotOptimize(texture.get());
        }
        oneByOneSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["loader_ms"] = loaderSeconds / n * 1000;
    state.counters["one_by_one_ms"] = oneByOneSeconds / n * 1000;
    // The iteration count cancels out: 50 ms against 100 ms gives 0.5, the loader taking half the
    // time.
    state.counters["ratio"] = loaderSeconds / oneByOneSeconds;
    state.counters["frames"] = static_cast<double>(frames) / n;
}
// Real time includes any waiting, which the main thread's CPU time would leave out.
BENCHMARK(HundredPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
