// Plays the intro, the start page in a few languages and the game choice over
// the real shipped content, writing what the child sees to PNGs.
#include "ShippedDemo.h"

#include "engine/core/Random.h"
#include "frame/EngineScenes.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "start/ChoosegameUI.h"
#include "start/UI_Start.h"
#include "start/UI_startAnimation.h"
#include "localization/LanguageManager.h"

#include <cstdio>
#include <string>

using namespace engine;

// Returns 1 as soon as a picture fails or a page does not open in time, so 0 means the whole
// series was written. The first argument names the output folder; without it the PNGs go to the
// current one.
int main(int argc, char** argv) {
    const std::string folderOut = argc > 1 ? argv[1] : ".";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    demo.SetUpGame();
    RegisterEngineScenes(engine, AddStartAnimation);
    // A fixed seed makes whatever draws from this generator repeat from run to run, so pictures
    // can be compared.
    Random::Seed(7);

    auto shoot = [&](const std::string& name) { return demo.Shoot(folderOut + "/" + name); };
    // Runs frames of 1/60 s, at most 180 for 3 seconds, and asks once more after the last, so a
    // page that arrives on the final frame still counts.
    auto waitFor = [&](auto found, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !found(); ++i) demo.Step(1.0 / 60);
        return found();
    };

    engine.LoadScene(kLaunchScene);
    demo.Step(1.0);
    if (!shoot("intro_bounce.png")) return 1;
    demo.Step(1.4);
    if (!shoot("intro_sparkles.png")) return 1;

    if (!waitFor([&] { return engine.FindComponent<UI_Start>() != nullptr; }, 3)) {
        std::fprintf(stderr, "start_pages_demo: the start page did not open\n");
        return 1;
    }
    demo.Step(0.5);
    if (!shoot("start_English.png")) return 1;
    for (const char* language : {"ChineseSimplified", "Russian", "Korean", "Portuguese"}) {
        LanguageManager::Instance().setLangeuage(language);
        // The open page is told to redraw itself after the language is set; the order matters.
        engine.FindComponent<UI_Start>()->ChangeSign();
        demo.Step(0.1);
        if (!shoot(std::string("start_") + language + ".png")) return 1;
    }

    for (const char* language : {"English", "Portuguese"}) {
        LanguageManager::Instance().setLangeuage(language);
        ResourcesManager::Instance()->ChangeScene("choosegame", false, false);
        if (!waitFor([&] { return engine.FindComponent<ChoosegameUI>() != nullptr; }, 2)) {
            std::fprintf(stderr, "start_pages_demo: the game choice did not open\n");
            return 1;
        }
        demo.Step(0.5);
        if (!shoot(std::string("choosegame_") + language + ".png")) return 1;
    }
    // Together with the 0.5 s above this is 1.5 s on the page, past the one-second wait before the
    // daily bonus.
    demo.Step(1.0);
    return shoot("choosegame_dailybonus.png") ? 0 : 1;
}
