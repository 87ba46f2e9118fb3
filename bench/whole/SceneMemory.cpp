// Resident memory over many scene changes through every scene of the game,
// over the build's shipped content on the headless software renderer, the
// way a child goes round the salon again and again. Prints the resident size
// after each change, and the figures: how much each scene grew from its first
// visit after the 5th change to its last (goal: within 2 MB, so nothing piles
// up from one round to the next), and the peak of the run
// (goal: under 150 MB).
//
//   build/bench/whole/scene_memory [CHANGES, default 50]
#include "ShippedDemo.h"

#include "engine/core/Random.h"
#include "engine/platform/Worker.h"
#include "base/SalonConfig.h"
#include "pages/UI_EvaluteCon.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A line of /proc/self/status, in kB ("VmRSS", "VmHWM"); 0 where there is none.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    engine::ShareOneHeap(); // as the game does
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int changes = argc > 1 ? std::atoi(argv[1]) : 50;
    if (changes < 6) {
        std::fprintf(stderr, "usage: %s [CHANGES, at least 6]\n", argv[0]);
        return 2;
    }
    engine::Log::SetLevel(engine::LogLevel::Error);
    salon_test::ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};
    if (!demo.IsOpen()) return 1;
    SalonConfig::Current() = SalonConfig{};
    SalonConfig::Current().adFillRate = 0;
    demo.SetUpGame();
    RegisterEngineScenes(demo.engine);
    engine::Random::Seed(7);
    if (!demo.Launch("scene_memory")) return 1;

    const std::vector<std::string> scenes = {"start", "choosegame", "spa", "cutgame", "makeup", "dressup"};
    std::vector<long> resident;
    for (int change = 1; change <= changes; ++change) {
        const std::string& scene = scenes[static_cast<size_t>(change - 1) % scenes.size()];
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        demo.Step(2);
        // The fourth start page asks for a rating; she says "Not now", as the autoplay does.
        if (auto* rating = demo.engine.FindComponent<UI_EvaluteCon>()) {
            rating->QuitBtnClcik(nullptr);
            demo.Step(2);
        }
        // Freed memory handed back first, so the figure is what is still held, not the allocator's slack.
        malloc_trim(0);
        resident.push_back(StatusKb("VmRSS"));
        std::printf("change %2d  %-10s  resident %7.1f MB\n", change, scene.c_str(), resident.back() / 1024.0);
    }
    // Each scene against itself: its first visit from the 5th change on, and its last.
    double growth = 0;
    for (size_t s = 0; s < scenes.size(); ++s) {
        long first = -1, last = -1;
        for (size_t i = 4; i < resident.size(); ++i) {
            if (i % scenes.size() != s) continue;
            if (first < 0) first = resident[i];
            last = resident[i];
        }
        if (first < 0) continue;
        const double grew = (last - first) / 1024.0;
        std::printf("%-10s  %+.1f MB from its first visit after change 5 to its last\n", scenes[s].c_str(), grew);
        if (grew > growth) growth = grew;
    }
    const double peak = StatusKb("VmHWM") / 1024.0;
    std::printf("largest growth of a scene over %d changes: %+.1f MB (goal: within 2 MB)\n", changes, growth);
    std::printf("peak resident: %.1f MB (goal: under 150 MB)\n", peak);
    return 0;
}
