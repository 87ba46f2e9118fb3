// Whole frames of the makeup table (update and drawing into the hidden
// 1280x720 window), over the shipped content: with the eye shadow loaded and
// no finger, and with the finger holding the brush and sweeping across both
// sides of her face in every frame, a full stroke each 1/60 s. Both painters
// stamp the whole way and upload their canvases every frame; the figure to
// hold it against is the frame budget of 16.7 ms. Each frame's own draw list
// is then replayed by SDL alone: the floor of what those draws cost.
#include "BareSdlLoop.h"
#include "ShippedDemo.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/interaction/BrushPainter.h"
#include "engine/render/Camera.h"
#include "base/SalonConfig.h"
#include "games/makeup/MakeupGame.h"
#include "games/makeup/MakeupUI.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using engine::Vec2;

// The makeup table open on the brush page with the eye shadow chosen.
class Table {
public:
    salon_test::ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    engine::ScriptedInput* finger = nullptr;
    bool ready = false;

    Table() {
        if (!demo.IsOpen()) return;
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = 0;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        if (!demo.Launch("makeup_bench") || PluginManagerAD::Instance() == nullptr || GameManager::Instance() == nullptr)
            return;
        ResourcesManager::Instance()->ChangeScene("makeup", false, false);
        for (int i = 0; i < 300 && Game() == nullptr; ++i) demo.Step(1.0 / 60);
        if (Game() == nullptr || Panel() == nullptr) return;
        demo.Step(1.5);
        for (int page = 0; page < 2; ++page) {
            Panel()->RightBtnClick(nullptr);
            demo.Step(1.2);
        }
        engine::SceneObject* category = Panel()->Object().Find("allfun/Content/page2/eyeshadow");
        if (category == nullptr) return;
        Panel()->ChooseBtnClick(category);
        demo.Step(1.2);
        finger = &demo.engine.Get<engine::Input>().Script();
        ready = true;
    }

    MakeupGame* Game() { return demo.engine.FindComponent<MakeupGame>(); }
    MakeupUI* Panel() { return demo.engine.FindComponent<MakeupUI>(); }
    // Where the finger holds the brush for its tip to be `dx` px beside a side of the eye shadow.
    Vec2 Beside(const char* side, float dx) {
        const engine::SceneObject* area = Game()->Object().Find(std::string("alldraw/eyeshadow/") + side);
        const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(area->Position());
        return {at.x + 65 + dx, at.y - 65 + 43};
    }
    void Frame() {
        demo.clock.Advance(1.0 / 60);
        demo.engine.RunFrame(1.0 / 60);
    }
    // One more frame, untimed, with its draw list written down.
    salon_bench::DrawList RecordedFrame() {
        engine::RenderSystem& render = engine::RenderSystem::Get();
        render.SetRecordCalls(true);
        Frame();
        render.SetRecordCalls(false);
        return salon_bench::CopyOut(render.LastFrameCalls());
    }
};

// The draw lists of an idle frame and of a painting one, for SDL alone to replay.
salon_bench::DrawList idleCalls, strokeCalls;

Table& Shared() {
    static std::unique_ptr<Table> table = [] {
        engine::Log::SetLevel(engine::LogLevel::Error);
        return std::make_unique<Table>();
    }();
    return *table;
}

void BM_MakeupFrameIdle(benchmark::State& state) {
    Table& table = Shared();
    if (!table.ready) {
        state.SkipWithError("the makeup table did not open over the shipped content");
        return;
    }
    for (auto _ : state) table.Frame();
    idleCalls = table.RecordedFrame();
}
BENCHMARK(BM_MakeupFrameIdle)->Unit(benchmark::kMillisecond);

void BM_MakeupFrameFullStroke(benchmark::State& state) {
    Table& table = Shared();
    if (!table.ready) {
        state.SkipWithError("the makeup table did not open over the shipped content");
        return;
    }
    const Vec2 left = table.Beside("1", -60), right = table.Beside("2", 60);
    // The brush is taken from its icon, as a finger does, and brought to her face.
    const salon::ScreenTarget target = salon::FindInPlay(table.demo.engine, "page2/tools/eyeshadow");
    if (target.object == nullptr) {
        state.SkipWithError("the brush is not on screen");
        return;
    }
    table.finger->Press(target.centre).Hold(2).MoveTo(left, 4);
    for (int i = 0; i < 8; ++i) table.Frame();
    if (table.Game()->HeldTool() == nullptr) {
        state.SkipWithError("the brush was not taken up");
        return;
    }
    bool toRight = true;
    for (auto _ : state) {
        table.finger->MoveTo(toRight ? right : left, 1);
        toRight = !toRight;
        table.Frame();
    }
    // Both sides must have been painted for the figure to mean anything.
    int painted = 0;
    for (const char* side : {"1", "2"}) {
        const engine::SceneObject* canvas = table.Game()->Object().Find(std::string("alldraw/eyeshadow/") + side + "/canvas");
        const auto* painter = canvas != nullptr ? canvas->GetComponent<engine::BrushPainter>() : nullptr;
        if (painter != nullptr && painter->Canvas() &&
            painter->CoverageAt(painter->Canvas()->Width() / 2, painter->Canvas()->Height() / 2) > 0)
            ++painted;
    }
    table.finger->MoveTo(toRight ? right : left, 1);
    strokeCalls = table.RecordedFrame();
    table.finger->Release();
    for (int i = 0; i < 4; ++i) table.Frame();
    if (painted != 2) state.SkipWithError("the sweep did not paint both sides");
    state.counters["strokes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeupFrameFullStroke)->Unit(benchmark::kMillisecond);

// A frame's own draw list drawn by SDL alone: what the same pictures, sizes,
// blend modes and modulation cost with none of the engine's work.
void ReplayInBareSdl(benchmark::State& state, const salon_bench::DrawList& list) {
    if (list.calls.empty()) {
        state.SkipWithError("run with the makeup table's frames first");
        return;
    }
    salon_bench::BareSdlReplay(state, list, 1280, 720);
    salon_bench::CountDrawList(state, list, 1280, 720);
}

void BareSdlMakeupIdleDrawList(benchmark::State& state) { ReplayInBareSdl(state, idleCalls); }
BENCHMARK(BareSdlMakeupIdleDrawList)->Unit(benchmark::kMillisecond);

void BareSdlMakeupStrokeDrawList(benchmark::State& state) { ReplayInBareSdl(state, strokeCalls); }
BENCHMARK(BareSdlMakeupStrokeDrawList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
