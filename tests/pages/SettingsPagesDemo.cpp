// The grown-up gate with a year being typed, the settings page (and its
// language chooser) and the storage tip page over the real shipped content,
// in English and Japanese, each written to a PNG to look at.
#include "ShippedDemo.h"

#include "engine/render/SpriteRenderer.h"
#include "frame/EngineScenes.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "localization/LanguageManager.h"
#include "pages/GameSettingCon.h"
#include "pages/ParentalGate.h"
#include "pages/UI_TipPage.h"

#include <cstdio>
#include <string>

using namespace engine;

// Exits with 0 only when both languages have produced all their pictures; the first page that
// fails to open or picture that fails to be written ends the run with 1. The first argument names
// the output folder, and without it the pictures go to the current directory.
int main(int argc, char** argv) {
    const std::string folderOut = argc > 1 ? argv[1] : ".";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    demo.SetUpGame();
    RegisterEngineScenes(engine);

    auto shoot = [&](const std::string& name) { return demo.Shoot(folderOut + "/" + name); };
    // Returns 1 itself, so a failed check can print its reason and leave main in one statement.
    auto fail = [](const char* what) {
        std::fprintf(stderr, "settings_pages_demo: %s\n", what);
        return 1;
    };

    if (!demo.Launch("settings_pages_demo")) return 1;
    SceneObject& canvas = AddCameraAndCanvas(engine.ActiveScene());
    SceneObject& background = engine.CreateObject("bg");
    background.AddComponent<SpriteRenderer>().sprite = ResourecesSearcher::Instance().GetSprite("bg_common");

    for (const char* language : {"English", "Japanese"}) {
        // The language is switched before a page of this pass opens. The suffix keeps the two
        // passes apart on disk, as in settings-English.png and settings-Japanese.png.
        LanguageManager::Instance().setLangeuage(language);
        const std::string suffix = std::string("-") + language + ".png";

        SceneObject* settings = UIManager::Instance().ShowGameSetting(&canvas);
        if (settings == nullptr) return fail("the settings page did not open");
        demo.Step(0.3);
        if (!shoot("settings" + suffix)) return 1;
        SceneObject* chooser = settings->Find("setting/setting/chooseLanguage");
        auto* page = settings->GetComponent<GameSettingCon>();
        if (chooser == nullptr || page == nullptr) return fail("the settings page has no language chooser");
        page->chooseLanguageBtnClick(nullptr); // as the language button opens it, with the tick on the language in use
        demo.Step(0.3);
        if (!shoot("settings-languages" + suffix)) return 1;
        // The settings page stays open under the gate, so only its chooser is put away here.
        chooser->SetActive(false);

        ParentalGate* gate = UIManager::Instance().OpenPage<ParentalGate>(&UIManager::ShowParentalGate, &canvas);
        if (gate == nullptr) return fail("the grown-up gate did not open");
        demo.Step(0.2);
        // Three digits leave the year unfinished at 198, and the check button is not pressed, so
        // the gate is still up for its picture. The keys are handed straight to the click handler,
        // without any taps.
        for (const char* key : {"btn_1", "btn_9", "btn_8"}) gate->NumberBtnClick(gate->Object().Find(std::string("number/") + key));
        demo.Step(0.3);
        if (!shoot("gate" + suffix)) return 1;
        Destroy(&gate->Object());
        Destroy(settings);
        demo.Step(0.1);

        if (UIManager::Instance().ShowTipPage(&canvas) == nullptr) return fail("the tip page did not open");
        demo.Step(0.3);
        if (!shoot("tip" + suffix)) return 1;
        // Both passes share one canvas, so the tip page has to go before the next language opens
        // its own pages there.
        Destroy(canvas.Find("TipPage"));
        demo.Step(0.1);
    }
    return 0;
}
