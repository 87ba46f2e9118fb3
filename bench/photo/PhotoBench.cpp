// A full-screen photo of the game choice at 1280x720: the capture through a
// camera into the engine's off-screen target plus the PNG encode and the file
// write the picture store does, measured in the same run as a bare libspng
// encode of the same pixels at its fastest settings (no row filter, zlib
// level 1), and encodes at other settings for the choice of the store's.

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "photo/PictureManager.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

std::shared_ptr<engine::Sprite> Art(const std::string& path) {
    std::ifstream file(std::string(SALON_ART_DIR) + "/" + path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::optional<engine::Image> image = engine::DecodePng(bytes);
    if (!image) return nullptr;
    return engine::Sprite::FromTexture(engine::Texture::FromImage(path, std::move(*image)));
}

// The game choice as the child sees it: its backdrop, four tiles and the back button.
struct ChoiceScene {
    engine::Window window;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Camera* camera = nullptr;

    bool Open(benchmark::State& state) {
        engine::WindowSettings settings;
        settings.headless = true;
        if (!window.Open(settings)) {
            state.SkipWithError("no window");
            return false;
        }
        engine.Get<engine::RenderSystem>().Attach(&window);
        auto& eye = engine.CreateObject("Cam");
        eye.SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographicSize = 3.6f;
        const struct {
            const char* path;
            float x, y, scale;
        } placed[] = {{"choosegame/bg_choosegame.png", 0, 0, 2.0f},     {"choosegame/tile_spa.png", -4.65f, -0.2f, 1},
                      {"choosegame/tile_cutgame.png", -1.55f, -0.2f, 1}, {"choosegame/tile_makeup.png", 1.55f, -0.2f, 1},
                      {"choosegame/tile_dressup.png", 4.65f, -0.2f, 1},  {"choosegame/btn_back.png", -5.5f, 2.76f, 1}};
        int order = 0;
        for (const auto& p : placed) {
            auto sprite = Art(p.path);
            if (!sprite) {
                state.SkipWithError((std::string("missing art ") + p.path).c_str());
                return false;
            }
            auto& object = engine.CreateObject(p.path);
            object.SetPosition({p.x, p.y, 0});
            object.SetLocalScale({p.scale, p.scale, 1});
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.sprite = sprite;
            renderer.sortingOrder = order++;
        }
        engine.RunFrame(1.0 / 60);
        return true;
    }
    std::shared_ptr<engine::Texture> Shoot() { return camera->CaptureFullScreen(); }
};

std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() / ("salon-photo-bench-" + std::to_string(::getpid()) + ".png");
}

// libspng alone, nothing of ours around it.
std::size_t BareEncode(const engine::Image& image) {
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context, &header);
    spng_encode_image(context, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(context, &length, &error);
    std::free(buffer);
    spng_ctx_free(context);
    return length;
}

void BareSpngEncodeFastest(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    const auto photo = scene.Shoot();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = BareEncode(photo->Pixels());
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BareSpngEncodeFastest)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a frame spends on a photo the store keeps: capture, encode at the
// store's settings, and hand the file to the engine's writer (which flushes
// and renames it on its own thread, so the frame does not wait for the disk).
void CaptureAndSave(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    const std::filesystem::path file = Scratch();
    std::size_t bytes = 0;
    engine::FileWriter& writer = engine::FileWriter::Get();
    for (auto _ : state) {
        const auto photo = scene.Shoot();
        std::vector<std::uint8_t> png = engine::EncodePng(photo->Pixels(), PictureManager::kPhotoPng);
        bytes = png.size();
        writer.Write(file, std::move(png));
        state.PauseTiming();
        writer.Flush(); // one photo at a time, as a child takes them; not the frame's time
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(CaptureAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The write itself, on the writer's thread: flushed to disk, then renamed over the old file.
void WriteDurably(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    const auto photo = scene.Shoot();
    const std::vector<std::uint8_t> png = engine::EncodePng(photo->Pixels(), PictureManager::kPhotoPng);
    const std::filesystem::path file = Scratch();
    for (auto _ : state) engine::WriteFileAtomically(file, png);
    std::filesystem::remove(file);
}
BENCHMARK(WriteDurably)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the file write, which waits for the disk (the write flushes before it renames).
void CaptureAndEncode(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    for (auto _ : state) {
        const auto photo = scene.Shoot();
        benchmark::DoNotOptimize(engine::EncodePng(photo->Pixels(), PictureManager::kPhotoPng));
    }
}
BENCHMARK(CaptureAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capture alone (drawing the view off-screen and reading it back).
void CaptureOnly(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Shoot());
}
BENCHMARK(CaptureOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Encodes of the same photo: filters x zlib level x run-length only, to choose the store's settings.
void EncodeAt(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    const auto photo = scene.Shoot();
    engine::PngEncodeSettings settings;
    settings.filters = static_cast<engine::PngEncodeSettings::Filters>(state.range(0));
    settings.compressionLevel = static_cast<int>(state.range(1));
    settings.runLengthOnly = state.range(2) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = engine::EncodePng(photo->Pixels(), settings).size();
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
// Filters: 0 adaptive, 1 none, 2 sub, 3 up, 4 paeth; level -1 is zlib's default (6).
BENCHMARK(EncodeAt)
    ->ArgNames({"filter", "level", "rle"})
    ->Args({0, -1, 0})
    ->Args({1, 1, 0})
    ->Args({2, 1, 0})
    ->Args({3, 1, 0})
    ->Args({2, 1, 1})
    ->Args({3, 1, 1})
    ->Args({0, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
