// Building a list of 60 items on a background each, in a masked row, with
// the frames drawn at 1280x720 on the software renderer: the frames until the
// list reports isInitDone and until its content has its size, and the time
// of a frame while it builds against a frame of the built list.

#include "HeadlessWindow.h"
#include "TempFolder.h"

#include "engine/content/Cipher.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "lists/ScrollView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr int kItems = 60;
// The package prefixes and the entries in SceneInfor.txt are both made with this key, so they have
// to agree on it.
constexpr const char* kKey = "Rwmt";

// A packaged-files folder with one common atlas: 60 item pictures and a tile.
void WriteContent(const std::filesystem::path& shipped) {
    const auto root = shipped / "ContentPack";
    std::filesystem::create_directories(root / "Atlas");
    std::filesystem::create_directories(root / "SceneInfor");
    PackageWriter atlas("benchatlas.ab");
    Image image{(kItems + 1) * 100, 100, {}};
    image.pixels.assign(static_cast<size_t>(image.width * image.height * 4), 220);
    atlas.AddTexture("benchatlas.ab_0", EncodePng(image));
    // One step past kItems: i = 0 to 59 give bench_1 to bench_60, each 80 pixels wide in a
    // 100-pixel cell, and i = 60 gives the full-cell tile at x = 6000.
    for (int i = 0; i <= kItems; ++i) {
        SpriteInfo info;
        info.textureName = "benchatlas.ab_0";
        info.x = i * 100;
        info.width = i == kItems ? 100 : 80;
        info.height = i == kItems ? 100 : 80;
        atlas.AddSprite(i == kItems ? "tile" : "bench_" + std::to_string(i + 1), info);
    }
    // The prefix length is worked out from the file name and the key, so the name given here must
    // match the one on disk.
    atlas.WriteFile(root / "Atlas" / "benchatlas.ab", PackagePrefixLength("benchatlas.ab", kKey));
    PackageWriter templates("benchmockups.ab");
    templates.AddTemplate("UI", R"({"name": "UI"})");
    templates.WriteFile(root / "benchmockups.ab", PackagePrefixLength("benchmockups.ab", kKey));
    // One line per scene: its name, then enciphered paths relative to ContentPack, parted by
    // spaces. The temporary stream closes at the end of the statement, so the file is complete
    // before the launch.
    std::ofstream(root / "SceneInfor" / "SceneInfor.txt", std::ios::binary)
        << "Common " << EncryptEntry("Atlas/benchatlas.ab", kKey) << " " << EncryptEntry("benchmockups.ab", kKey) << "\n";
}

class ListBench {
public:
    ListBench() {
        headless = salon_test::OpenHeadless(window, "list bench");
        if (headless) RenderSystem::Get().Attach(&window);
        WriteContent(folder / "ShippedFiles");
        PlatformPaths paths;
        paths.persistent = folder / "data";
        paths.cache = folder / "cache";
        paths.shippedFiles = folder / "ShippedFiles";
        paths.resources = folder / "Resources";
        // Has to come before LoadScene, since the launched ResourcesManager gets its common
        // content from these folders.
        Platform::Get().Configure(paths);
        engine.RegisterScene("Launch", [](Scene& s) {
            s.CreateObject("launch").AddComponent<ResourcesManager>();
            SceneObject& camera = s.CreateObject("Main Camera");
            camera.SetLocalPosition({0, 0, -10});
            camera.AddComponent<Camera>().orthographicSize = 3.6f;
            s.CreateObject("Canvas").AddComponent<ui::Canvas>();
        });
        engine.LoadScene("Launch");
        // Instance() is tested for null first because the manager may not exist in the early
        // frames. After 60 frames the wait gives up without an error, and Ready() reports the
        // missing content.
        for (int i = 0; i < 60 && (ResourcesManager::Instance() == nullptr || !ResourcesManager::Instance()->commonContentPack); ++i) Frame();
        canvas = engine.FindObject("Canvas");
    }
    // The body runs before the members are destroyed, so the render system lets go of the window
    // while it still exists.
    ~ListBench() { RenderSystem::Get().Attach(nullptr); }

    // Finding the tile shows that the atlas was written, listed and loaded, not just that the
    // scene opened.
    bool Ready() const { return headless && canvas != nullptr && ResourecesSearcher::Instance().GetSprite("tile") != nullptr; }

    void Frame() {
        clock.Advance(1.0 / 60);
        engine.RunFrame(1.0 / 60);
    }

    // A row of 60 tiles in a 1200 x 180 masked view, not yet built.
    ScrollView& MakeList() {
        auto root = SceneObject::Create("bench_list");
        ui::RectTransform::On(*root).SetSizeDelta({1200, 180});
        SceneObject& view = root->CreateChild("Viewport");
        ui::RectTransform::On(view).StretchToParent();
        view.AddComponent<ui::Image>().color = Color(1, 1, 1, 0.3f);
        view.AddComponent<ui::RectMask>();
        SceneObject& content = view.CreateChild("Content");
        ui::RectTransform::On(content);
        content.AddComponent<ui::HorizontalLayout>().spacing = 12;
        auto& list = root->AddComponent<ScrollView>();
        list.vertical = false;
        // With startIndex 1 and 60 items, this prefix matches the sprite names bench_1 to bench_60
        // from WriteContent.
        list.texturesName = "bench_";
        list.startIndex = 1;
        list.itemCount = kItems;
        list.hasBackground = true;
        list.defaultBackgrdound = ResourecesSearcher::Instance().GetSprite("tile");
        LockBean diamonds;
        diamonds.lockType = ScrollView::LockType::OddNumber;
        diamonds.lockSprite = list.defaultBackgrdound;
        list.lockBeans.push_back(diamonds);
        // The list joins the scene only once its fields are set. The canvas takes over the root,
        // and the returned reference holds until the caller destroys the list's object.
        canvas->AddChild(std::move(root));
        return list;
    }

    test::TempFolder folder;
    ManualClock clock;
    Engine engine{clock};
    Window window;
    SceneObject* canvas = nullptr;

private:
    bool headless = false;
};

// Built on the first call and kept until the program ends, so the window, content and launch are
// paid for once, before a timed loop starts, however often the library reruns a benchmark.
ListBench& Bench() {
    static ListBench bench;
    return bench;
}

void BM_BuildListOf60(benchmark::State& state) {
    ListBench& bench = Bench();
    if (!bench.Ready()) {
        state.SkipWithError("no headless window or content");
        return;
    }
    double toInit = 0, toSize = 0, frames = 0, buildSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ScrollView& list = bench.MakeList();
        list.ManualInit();
        // initAt 0 means not done yet; frames count from 1. A list done after frame 3 and sized
        // after frame 5 adds 3 to toInit and 5 to toSize.
        int frame = 0, initAt = 0;
        // The limit, two seconds of game time, keeps a list that is never sized from hanging the
        // run; it counts as 120 frames.
        while (!list.IsSized() && frame < 120) {
            bench.Frame();
            ++frame;
            if (initAt == 0 && list.isInitDone) initAt = frame;
        }
        // Includes MakeList and ManualInit, so ms_per_building_frame spreads their cost over the
        // frames: 50 ms in 5 frames gives 10.
        buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        toInit += initAt;
        toSize += frame;
        frames += frame;
        // Removing the list, and the frame that follows, stay out of the timing; the next build
        // starts without the old list on the canvas.
        state.PauseTiming();
        DestroyNow(&list.Object());
        bench.Frame();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frames_to_isInitDone"] = toInit / runs;
    state.counters["frames_to_content_size"] = toSize / runs;
    state.counters["ms_per_building_frame"] = frames > 0 ? 1000 * buildSeconds / frames : 0;
}
BENCHMARK(BM_BuildListOf60)->Unit(benchmark::kMillisecond);

void BM_FrameWithBuiltListOf60(benchmark::State& state) {
    ListBench& bench = Bench();
    if (!bench.Ready()) {
        state.SkipWithError("no headless window or content");
        return;
    }
    ScrollView& list = bench.MakeList();
    list.ManualInit();
    // Building finishes before the timed loop, so the loop measures frames of a standing list, to
    // set against ms_per_building_frame.
    for (int i = 0; i < 120 && !list.IsSized(); ++i) bench.Frame();
    for (auto _ : state) bench.Frame();
    // The canvas is shared through Bench(), so a list left here would still be drawn in later runs
    // and add to their times.
    DestroyNow(&list.Object());
    bench.Frame();
}
BENCHMARK(BM_FrameWithBuiltListOf60)->Unit(benchmark::kMillisecond);

} // namespace
