// The program. For now it runs the engine's frame loop on an empty scene: the
// game's scenes are built on top of this in the coming steps.
#include "app/Options.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/IniFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "frame/GameSettings.h"
#include "frame/TxtEncryption.h"
#include "localization/LanguageManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr const char* kVersion = "0.1.0";
constexpr const char* kNotYet = "Sunny Salon: the engine runs, but the game itself is not built yet";

// F12 in the window: the screen as a PNG named by the time, in the
// --screenshots folder or else the current one.
void SaveScreenshot(const std::string& folder, const engine::DateTime& now) {
    auto shot = engine::RenderSystem::Get().CaptureScreen();
    if (!shot) return;
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path path = dir / name;
    if (engine::SaveTexturePng(*shot, path)) engine::Log::Info("Screenshot: " + path.string());
    else engine::Log::Warning("Screenshot: could not write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    std::string error;
    auto options = salon::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "salon: %s\n", error.c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(salon::HelpText().c_str(), stdout);
        return 0;
    }
    if (options->showVersion) {
        std::printf("salon %s\n", kVersion);
        return 0;
    }
    if (options->autoplay) {
        std::fprintf(stderr, "salon: autoplay stuck at the start: %s\n", kNotYet);
        return 1;
    }

    GameSettings& gameSettings = GameSettings::Current();
    if (!options->configFile.empty()) {
        auto file = IniFile::Load(options->configFile);
        if (!file) return 1;
        gameSettings.Read(*file);
    }
    TxtEncryption::Instance().encryptKey = gameSettings.cipherKey;

    SystemClock clock;
    Engine engine(clock);
    const DataFolders folders("sunny-salon", options->dataDir);
    Platform::Get().Configure({folders.Persistent(), folders.Cache(), folders.ShippedFiles(), folders.Resources()});
    ResourceStore resources(folders.Resources());
    LanguageManager::Configure(&resources, LanguageManager::StartLanguage(options->language));
    Log::Info("Language: " + LanguageManager::Instance().GetLanguageName());

    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadScene("Empty");

    Window window;
    WindowSettings settings;
    settings.title = "Sunny Salon (the game is not built yet)";
    settings.width = options->width;
    settings.height = options->height;
    settings.fullscreen = options->fullscreen;
    settings.headless = options->headless;
    if (!window.Open(settings)) return 1;
    RenderSystem::Get().Attach(&window);
    Log::Info(kNotYet);
    Log::Info("Window: " + window.Describe());

    const double frame = 1.0 / 60;
    while (!engine.QuitRequested()) {
        const double start = clock.RealSeconds();
        if (!window.PumpEvents()) engine.RequestQuit();
        if (window.TakeScreenshotRequest()) SaveScreenshot(options->screenshotDir, clock.Now());
        if (options->fast) engine.RunFrame(frame);
        else engine.RunFrame();
        if (options->quitAfter >= 0 && engine.Time().gameTime >= options->quitAfter) engine.RequestQuit();
        if (!options->fast) {
            const double left = frame - (clock.RealSeconds() - start);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    RenderSystem::Get().Attach(nullptr);
    return 0;
}
