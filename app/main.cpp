// The program: reads the command line and the settings file, opens the window
// (or a hidden one), and runs the game from its launch scene, with the
// built-in player at the controls under --autoplay.
#include "app/Autoplay.h"
#include "app/FrameTimes.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "SalonVersion.h"

#include "engine/content/ContentReport.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/IniFile.h"
#include "engine/platform/LossReport.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Worker.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "frame/EngineScenes.h"
#include "base/SalonConfig.h"
#include "localization/LanguageManager.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnSignal(int) { interrupted = 1; }

// F12 in the window: the screen as a PNG named by the time, in the
// --screenshots folder or else the current one.
void SaveScreenshot(const std::string& folder, const engine::DateTime& now) {
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    salon::WriteScreenshot((folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder)) / name);
}

// A window needs an X or Wayland display, unless the user picked a video driver themselves.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// Makes the folder if needed and proves it takes a file, so a bad folder is
// reported at start with its real cause rather than at the first screenshot.
bool CanWriteInto(const std::filesystem::path& folder, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        why = error.message();
        return false;
    }
    const std::filesystem::path probe = folder / ".salon-write-check";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    std::filesystem::remove(probe, error);
    return true;
}

enum class RunEnd { Closed, Relaunch, Done, Failed };

void LogFrames(const salon::FrameTimes& times) {
    for (const std::string& line : times.Lines()) engine::Log::Info("frames: " + line);
}

// The frame's work apart from its present, under the scene on screen (the
// player's, or "game" without one); a frame that wrote a screenshot is left out.
void CountFrame(salon::FrameTimes& times, const salon::AutoplayPlayer* player, double seconds) {
    times.CountCopies(engine::RenderSystem::Get().LastFrameStats().resizedCopies);
    if (player != nullptr && player->ShotThisFrame()) {
        times.LeaveOut();
        return;
    }
    const double present = engine::RenderSystem::Get().LastPresentSeconds();
    std::string scene = player != nullptr ? player->SceneOnScreen() : "game";
    if (scene.empty()) scene = "loading";
    const double workMs = (seconds - present) * 1000;
    const std::string what = player != nullptr ? player->WhatItDoes() : std::string("playing");
    if (times.Add(scene, workMs, present * 1000)) times.NoteSlowest(scene, what);
    if (workMs > salon::FrameTimes::kBudgetMs) {
        engine::Log::Debug("frames: " + std::to_string(workMs) + " ms of work in \"" + scene + "\" (" + what + ")");
    }
}

// One launch of the game, from the launch scene until the window closes, the
// time is up or the player ends. A relaunch is the player starting the app again.
// Fast runs keep their own time (fastClock): the calendar moves with the
// game's fixed steps, so waits measured on the clock (the loading screen's
// minimum, the daily bonus) take as many frames as at normal speed.
class Launch {
public:
    Launch(const salon::Options& chosen, engine::Window& shown, const engine::PlatformPaths& paths, bool relaunched,
           engine::SystemClock& realClock, engine::ManualClock& ownClock, double& timeUsed, salon::FrameTimes& times)
        : options(chosen), window(shown), systemClock(realClock), fastClock(ownClock), gameTimeUsed(timeUsed),
          frameTimes(times), clock(chosen.fast ? static_cast<engine::Clock&>(ownClock) : realClock), engine(clock) {
        using namespace engine;
        // The engine holds the game's run state, so a relaunch starts as afresh as a new process would.
        Platform::Get().Configure(paths);
        Log::Info("Language: " + LanguageManager::Instance().GetLanguageName());
        RenderSystem::Get().Attach(&window);
        // Headless and fast, frames nobody sees are not drawn; captures still draw.
        RenderSystem::Get().SetDrawEveryFrame(!(options.headless && options.fast));
        salon::RegisterGameScenes(engine);
        engine.LoadScene(kLaunchScene);
        if (options.autoplay) player.emplace(engine, salon::GameAutoplayTable(), options.screenshotDir, relaunched);
    }

    ~Launch() {
        gameTimeUsed += engine.Time().gameTime;
        player.reset();
        engine::RenderSystem::Get().Attach(nullptr);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // One frame; false once the launch is over (End says how).
    bool Step() {
        using namespace engine;
        if (engine.QuitRequested() || interrupted != 0) return false;
        const double frame = 1.0 / 60;
        const double start = systemClock.RealSeconds();
        double waited = 0;
        if (!window.PumpEvents()) engine.RequestQuit();
        if (window.TakeScreenshotRequest()) SaveScreenshot(options.screenshotDir, clock.Now());
        if (options.fast) {
            // Game time runs far ahead of real time here; while work off the frame
            // (a scene's sheets decoding, a photo being read) is in hand, a step
            // waits until it is done, so it lands in the same frame however busy
            // the machine is and the run plays the same each time. A cap on the
            // wait let a loaded machine shift every later step by a frame or two.
            // A file on its way from the site (in the browser, content the first download left
            // out) cannot be waited for inside a frame: the frame waits for a later turn instead,
            // looking in on the transfer at each.
            if (WebClient& web = engine.Get<Platform>().Web(); web.SiteFilesComing() > 0) {
                web.Poll();
                return true;
            }
            const double waitStart = systemClock.RealSeconds();
            engine.WaitForWork();
            waited = systemClock.RealSeconds() - waitStart;
            fastClock.Advance(frame);
            engine.RunFrame(frame);
        } else {
            engine.RunFrame();
        }
        if (options.quitAfter >= 0 && gameTimeUsed + engine.Time().gameTime >= options.quitAfter) engine.RequestQuit();
        bool stopping = false;
        if (player && !engine.QuitRequested()) {
            const auto state = player->Update();
            if (state != salon::AutoplayPlayer::State::Playing) {
                using State = salon::AutoplayPlayer::State;
                // The frame figures and the content's counts before the verdict, which is the last line.
                if (state != State::Relaunch) LogFrames(frameTimes);
                ContentReport::Flush();

                if (state == State::Relaunch) {
                    Log::Info("autoplay: " + player->Message());
                    end = RunEnd::Relaunch;
                } else if (state == State::Done) {
                    Log::Info("autoplay: " + player->Message());
                    end = RunEnd::Done;
                } else if (state == State::ContentMissing || state == State::Unheard) {
                    std::fprintf(stderr, "salon: autoplay failed: %s\n", player->Message().c_str());
                    end = RunEnd::Failed;
                } else {
                    std::fprintf(stderr, "salon: autoplay did not reach its goal: %s\n", player->Message().c_str());
                    end = RunEnd::Failed;
                }
                stopping = true;
            }
        }
        CountFrame(frameTimes, player ? &*player : nullptr, systemClock.RealSeconds() - start - waited);
        return !stopping;
    }

    RunEnd End() const { return end; }

private:
    const salon::Options& options;
    engine::Window& window;
    engine::SystemClock& systemClock;
    engine::ManualClock& fastClock;
    double& gameTimeUsed;
    salon::FrameTimes& frameTimes;
    engine::Clock& clock;
    engine::Engine engine;
    std::optional<salon::AutoplayPlayer> player;
    RunEnd end = RunEnd::Closed;
};

// What the frames use. It lives on the heap: in the browser main's stack is
// gone once the frame loop runs.
struct Program {
    salon::Options options;
    engine::DataFolders folders;
    engine::PlatformPaths paths;
    engine::ResourceStore resources;
    engine::Window window;
    engine::SystemClock systemClock;
    engine::ManualClock fastClock;
    double gameTimeUsed = 0;
    salon::FrameTimes frameTimes;
    bool relaunched = false;
    std::unique_ptr<Launch> launch;

    Program(salon::Options chosen, engine::DataFolders dataFolders)
        : options(std::move(chosen)), folders(std::move(dataFolders)),
          paths{folders.Persistent(), folders.Cache(), folders.ShippedFiles(), folders.Resources()},
          resources(folders.Resources()) {}

    // Runs one launch in the frame loop; the status comes when the last one ends.
    int Run() {
        launch = std::make_unique<Launch>(options, window, paths, relaunched, systemClock, fastClock, gameTimeUsed,
                                          frameTimes);
        return engine::FrameLoop::Run([this] { return launch->Step(); }, !options.fast, [this] { return Ended(); });
    }

    int Ended() {
        const RunEnd end = launch->End();
        launch.reset();
        if (end == RunEnd::Relaunch && !relaunched && !engine::ContentReport::UnusableMessage()) {
            relaunched = true;
            return Run();
        }
        if (end == RunEnd::Closed) LogFrames(frameTimes);
        engine::ContentReport::Flush();
        if (const auto& unusable = engine::ContentReport::UnusableMessage()) {
            std::fprintf(stderr, "salon: the game's content cannot be used: %s\n", unusable->c_str());
            return salon::kExitContentUnusable;
        }
        if (end == RunEnd::Relaunch) {
            std::fprintf(stderr, "salon: autoplay did not reach its goal: it asked to start the game again twice\n");
            return salon::kExitAutoplayStuck;
        }
        // The stores are closed with their engines by now, so every loss is in.
        if (engine::LossReport::Count() > 0) {
            if (end == RunEnd::Done) {
                std::fprintf(stderr, "salon: autoplay played the whole game, but not all of it was kept\n");
            }
            std::fprintf(stderr, "salon: the run could not keep on the disk: %s\n", engine::LossReport::Summary().c_str());
            return salon::kExitNotKept;
        }
        if (end == RunEnd::Done) std::printf("salon: autoplay reached its goal: the whole game was played\n");
        return end == RunEnd::Failed ? salon::kExitAutoplayStuck : salon::kExitPlayed;
    }
};

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    ShareOneHeap();
    std::string error;
    auto options = salon::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "salon: %s\n", error.c_str());
        return salon::kExitUsage;
    }
    // The name it was started by: salon in a build, sunny-salon once installed.
    const std::string programName =
        argc > 0 && argv[0][0] != 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("salon");
    if (options->showHelp) {
        std::fputs(salon::HelpText(LanguageManager::LanguageNames(), programName).c_str(), stdout);
        return salon::kExitPlayed;
    }
    if (options->showVersion) {
        std::printf("%s %s\n", programName.c_str(), salon::Version);
        return salon::kExitPlayed;
    }

    if (!options->configFile.empty()) {
        auto file = IniFile::Load(options->configFile, error);
        if (!file) {
            std::fprintf(stderr, "salon: the settings file %s\n", error.c_str());
            return salon::kExitUsage;
        }
        SalonConfig::Current().Read(*file);
    }
    if (!options->headless && !HasDisplay()) {
        std::fprintf(stderr, "salon: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not "
                             "set); run headless instead, for example: salon --headless --autoplay\n");
        return salon::kExitUsage;
    }
    if (!options->screenshotDir.empty() && !CanWriteInto(options->screenshotDir, error)) {
        std::fprintf(stderr, "salon: cannot write screenshots into %s: %s\n", options->screenshotDir.c_str(),
                     error.c_str());
        return salon::kExitUsage;
    }

    // Kept to the end of the program (natively; in the browser, for the page's life).
    auto program = std::make_unique<Program>(*options, DataFolders("sunny-salon", options->dataDir));
    const DataFolders& folders = program->folders;
    if (!std::filesystem::exists(folders.ShippedFiles() / "ContentPack")) {
        std::fprintf(stderr, "salon: the game's content is missing (no %s); build it with scripts/build\n",
                     (folders.ShippedFiles() / "ContentPack").string().c_str());
        return salon::kExitContentUnusable;
    }
    if (!std::filesystem::is_directory(folders.Resources())) {
        ContentReport::Damaged(folders.Resources().string(),
                               "the built-in resources are missing: no sounds, fonts, particles or texts (texts show "
                               "their keys); build them with scripts/build");
    }
    salon::ConfigureResources(program->resources);
    LanguageManager::Configure(&program->resources, LanguageManager::StartLanguage(options->language));
    salon::RegisterGameComponents();

    Window& window = program->window;
    WindowSettings settings;
    settings.title = "Sunny Salon";
    settings.width = options->width;
    settings.height = options->height;
    settings.fullscreen = options->fullscreen;
    settings.headless = options->headless;
    if (!window.Open(settings)) {
        std::fprintf(stderr, "salon: the window could not be opened (the log says why); try --headless\n");
        return salon::kExitUsage;
    }
    Log::Info("Window: " + window.Describe());
    Log::Info("Data: " + folders.Persistent().string());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    program->fastClock.SetNow(program->systemClock.Now());
    // In the browser this never returns, and the program stays for the page's life.
    return program->Run();
}
