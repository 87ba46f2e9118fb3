// A full-screen photo of the game choice at 1280x720: the capture through a
// camera into the engine's off-screen target, and what a frame spends to save
// it now that the PNG encode and the file write are the writer's (a copy of
// the pixels and the hand-over), measured in the same run as the encode itself
// and a bare libspng encode of the same pixels at its fastest settings (no row
// filter, zlib level 1), and encodes at other settings for the choice of the
// store's; and the capture of a scene no frame has drawn yet (read back at once). Then the album's
// eight photos: read and decoded all at once, as the album's opening frame once
// did, against what the frames do now (queue the reads, make a texture of each
// as it comes).

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "photo/PictureManager.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
        } placed[] = {{"bg_choosegame/bg_choosegame.png", 0, 0, 0.75f},     {"choosegame/tile_spa.png", -4.65f, -0.2f, 1},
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
    // Every texture of the scene as new, never drawn: what a capture meets when no frame drew the scene before.
    void Forget() {
        for (std::size_t i = 0; i < engine.ActiveScene().RootCount(); ++i) {
            auto* renderer = engine.ActiveScene().Root(i)->GetComponent<engine::SpriteRenderer>();
            if (renderer == nullptr || !renderer->sprite) continue;
            const auto& old = renderer->sprite->GetTexture();
            renderer->sprite = engine::Sprite::FromTexture(engine::Texture::FromImage(old->Name(), old->Pixels()));
        }
    }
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

// What a frame spends on a photo the store keeps, with its capture (capture:1)
// or the save press alone (capture:0): a copy of the pixels handed to the
// engine's writer, which encodes them at the store's settings, flushes the file
// and renames it on its own thread. A fixed count: each round also waits for
// the writer, which is not the frame's time.
void CaptureAndSave(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    const std::filesystem::path file = Scratch();
    engine::FileWriter& writer = engine::FileWriter::Get();
    const auto taken = scene.Shoot();
    for (auto _ : state) {
        const auto photo = state.range(0) != 0 ? scene.Shoot() : taken;
        writer.WritePng(file, photo->Pixels(), PictureManager::kPhotoPng);
        state.PauseTiming();
        writer.Flush(); // one photo at a time, as a child takes them
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
}
BENCHMARK(CaptureAndSave)->ArgName("capture")->Arg(1)->Arg(0)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The capture alone: what the frame that takes the photo does, drawing the view
// off-screen (read:0), and with the read-back the next frame's start does (read:1).
void CaptureOnly(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    for (auto _ : state) {
        const auto photo = scene.Shoot();
        if (state.range(0) != 0) photo->Settle();
        benchmark::DoNotOptimize(photo);
    }
}
BENCHMARK(CaptureOnly)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capture of a scene no frame has drawn yet, as with --fast, where frames
// nobody sees are not drawn: the first draw uploads every texture it meets.
void CaptureFirstDraw(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Forget();
        state.ResumeTiming();
        const auto photo = scene.Shoot();
        photo->Settle();
        benchmark::DoNotOptimize(photo);
    }
}
BENCHMARK(CaptureFirstDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The album's photos: eight game-choice photos, written as the store writes them.
struct Album {
    std::vector<std::filesystem::path> files;
    explicit Album(ChoiceScene& scene) {
        const auto photo = scene.Shoot();
        for (int i = 0; i < 8; ++i) {
            files.push_back(std::filesystem::temp_directory_path() /
                            ("salon-album-bench-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".png"));
            engine::WritePngFile(files.back(), photo->Pixels(), PictureManager::kPhotoPng);
        }
    }
    ~Album() {
        for (const auto& file : files) std::filesystem::remove(file);
    }
};

// The album opening as it was: every photo read and decoded in one frame.
void AlbumAllAtOnce(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    Album album(scene);
    for (auto _ : state) {
        for (const auto& file : album.files) {
            std::string why;
            std::optional<engine::Image> image = engine::ReadPngFile(file, why);
            if (!image) {
                state.SkipWithError(why.c_str());
                return;
            }
            benchmark::DoNotOptimize(engine::Texture::FromImage(file.filename().string(), std::move(*image)));
        }
    }
}
BENCHMARK(AlbumAllAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frames do now: queue the eight reads, and make a texture of each as
// it comes. Only that is timed (manually), not the decoding on the reader's thread.
void AlbumQueued(benchmark::State& state) {
    ChoiceScene scene;
    if (!scene.Open(state)) return;
    Album album(scene);
    engine::PngReader& reader = engine::PngReader::Get();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto owner = std::make_shared<int>(0);
        std::vector<std::shared_ptr<engine::Texture>> textures;
        Clock::duration spent{};
        const auto start = Clock::now();
        for (const auto& file : album.files) {
            reader.Read(file, owner,
                        [&textures, &spent, name = file.filename().string()](std::optional<engine::Image> image,
                                                                             const std::string&) {
                            if (!image) return;
                            const auto arrived = Clock::now();
                            textures.push_back(engine::Texture::FromImage(name, std::move(*image)));
                            spent += Clock::now() - arrived;
                        });
        }
        spent += Clock::now() - start;
        reader.Flush();
        benchmark::DoNotOptimize(textures);
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
}
// A fixed count: the timed part is so small that a time target would mean thousands of decodes.
BENCHMARK(AlbumQueued)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace
