#pragma once

// The set-up the headless demos over the real shipped content share: an
// engine on a manual clock, a hidden window the render system draws into,
// and the platform's folders pointing at the build's packaged files.
#include "HeadlessWindow.h"
#include "TempFolder.h"

#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "engine/content/ResourceStore.h"
#include "localization/LanguageManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "frame/EngineScenes.h"
#include "base/ResourcesManager.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace salon_test {

class ShippedDemo {
public:
    explicit ShippedDemo(const std::filesystem::path& shippedFiles, const std::filesystem::path& resources = {})
        : resourceStore(resources) {
        opened = salon_test::OpenHeadless(window);
        if (opened) engine::RenderSystem::Get().Attach(&window);
        engine::PlatformPaths paths;
        paths.persistent = folder / "data";
        paths.cache = folder / "cache";
        paths.shippedFiles = shippedFiles;
        paths.resources = resources;
        engine::Platform::Get().Configure(paths);
    }
    ~ShippedDemo() { engine::RenderSystem::Get().Attach(nullptr); }
    ShippedDemo(const ShippedDemo&) = delete;
    ShippedDemo& operator=(const ShippedDemo&) = delete;

    bool IsOpen() const { return opened; }
    // The game as the program sets it up: built-in resources, the language and
    // every component type the content names (the engine scenes stay the demo's choice).
    void SetUpGame(const std::string& language = "English") {
        salon::ConfigureResources(resourceStore);
        LanguageManager::Configure(&resourceStore, language);
        salon::RegisterGameComponents();
    }
    // Loads the launch scene and gives the content half a second to be read;
    // false, told on stderr under the demo's name, when it was not.
    bool Launch(const char* demoName) {
        engine.LoadScene(kLaunchScene);
        Step(0.5);
        const ResourcesManager* manager = ResourcesManager::Instance();
        if (manager != nullptr && manager->isInitDone) return true;
        std::fprintf(stderr, "%s: the shipped content did not load\n", demoName);
        return false;
    }
    // The screen as a PNG (the program's own screenshot writer, which logs the path).
    static bool Shoot(const std::filesystem::path& path) { return salon::WriteScreenshot(path); }
    // Plays the autoplay's steps of `scene` (on screen now) before the first one
    // that starts at `target`, then lets the last step settle for 1.5 s; false,
    // with why in `message`, when they could not all be done.
    bool PlayAutoplayUpTo(const std::string& scene, const std::string& target, std::string* message = nullptr) {
        std::vector<salon::AutoplayStep> steps;
        const salon::AutoplayTable table = salon::GameAutoplayTable();
        for (const salon::AutoplayStep& step : table.at(scene)) {
            if (step.target == target && step.kind != salon::AutoplayStep::Kind::Shot) break;
            steps.push_back(step);
        }
        bool done = false;
        {
            salon::AutoplayPlayer player(engine, {{scene, steps}}, {});
            auto state = salon::AutoplayPlayer::State::Playing;
            for (int i = 0; i < 200 * 60 && state == salon::AutoplayPlayer::State::Playing && !player.StepsDone(); ++i) {
                Step(1.0 / 60);
                state = player.Update();
            }
            done = player.StepsDone();
            if (!done && message != nullptr) *message = player.Message();
        }
        Step(1.5);
        return done;
    }
    // Runs frames of 1/60 s for that many seconds; work off the frame queued
    // before a frame is in by that frame, as in EngineTest.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            engine.WaitForWork();
            clock.Advance(1.0 / 60);
            engine.RunFrame(1.0 / 60);
        }
    }

    test::TempFolder folder;
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Window window;
    engine::ResourceStore resourceStore;

private:
    bool opened = false;
};

} // namespace salon_test
