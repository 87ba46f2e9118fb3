// Opens the daily-bonus page over the real shipped content on day 3 and on
// day 7, in English and in Japanese, writing what the child sees to PNGs.
#include "ShippedDemo.h"

#include "engine/render/SpriteRenderer.h"
#include "frame/EngineScenes.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "base/StoredTime.h"
#include "localization/LanguageManager.h"
#include "pages/UI_dailybonus.h"

#include <cstdio>
#include <string>

using namespace engine;

int main(int argc, char** argv) {
    const std::string folderOut = argc > 1 ? argv[1] : ".";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    demo.SetUpGame();
    RegisterEngineScenes(engine);

    if (!demo.Launch("daily_bonus_demo")) return 1;
    SceneObject& canvas = AddCameraAndCanvas(engine.ActiveScene());
    SceneObject& background = engine.CreateObject("bg");
    background.AddComponent<SpriteRenderer>().sprite = ResourecesSearcher::Instance().GetSprite("bg_common");

    KeyValueStore& store = Platform::Get().Store();
    // The language is set before the page opens, so the page finds it in place when it fills its
    // texts; each language gets a picture of both days, four files in all.
    for (const char* language : {"English", "Japanese"}) {
        LanguageManager::Instance().setLangeuage(language);
        for (int day : {3, 7}) {
            // Yesterday's claim of the day before, with the video offered.
            store.SetInt(UI_dailybonus::kDayKey, day - 1);
            // Twenty-five hours is more than the day that must pass before a new claim and less
            // than the two that end the streak, so a stored 2 opens day 3 and a stored 6 opens day
            // 7.
            store.SetString(UI_dailybonus::kTimeKey, StoredTime::Format(engine.Now().AddSeconds(-25 * 3600.0)));
            store.SetInt(UI_dailybonus::kFirstKey, 1);
            SceneObject* page = UIManager::Instance().ShowDaily(&canvas);
            if (page == nullptr) {
                std::fprintf(stderr, "daily_bonus_demo: the page did not open\n");
                return 1;
            }
            // The page gets time to wake and lay itself out before the picture is taken.
            demo.Step(0.3);
            const std::string out = folderOut + "/daily_bonus_day" + std::to_string(day) + "_" + language + ".png";
            if (!demo.Shoot(out)) return 1;
            // The old page is removed and a step run before the next pass, which opens another
            // under the same canvas.
            Destroy(page);
            demo.Step(0.1);
        }
    }
    return 0;
}
