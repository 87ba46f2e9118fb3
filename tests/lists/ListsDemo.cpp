// Opens the list test scene over the real shipped content, after a "restart"
// that finds one item bought, chooses items in two lists and writes what the
// child sees to a PNG.
#include "ShippedDemo.h"

#include "ads/PluginManagerAD.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "frame/EngineScenes.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/ResourcesManager.h"
#include "lists/ListTestUI.h"
#include "lists/ScrollView.h"
#include "localization/LanguageManager.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

bool Fail(const char* message) {
    std::fprintf(stderr, "lists_demo: %s\n", message);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folderOut = argc > 1 ? argv[1] : ".";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    demo.SetUpGame();
    RegisterEngineScenes(engine);
    ScriptedInput& script = engine.Get<Input>().Script();

    const auto run = [&]() {
        if (!demo.Launch("lists_demo")) return false;
        if (PluginManagerAD::Instance() == nullptr) return Fail("no advert manager"); // kept for the run from here
        // Bought in an earlier run: restored open, while the other diamond items show their price.
        Platform::Get().Store().SetInt("list_hlisttestDinamondLock6", 1);
        GameData::Instance().ChangeDiamondNum(120);
        ResourcesManager::Instance()->ChangeScene("listtest", false, false);
        demo.Step(1.6); // the row scrolls in from its end
        ListTestUI* panel = engine.FindComponent<ListTestUI>();
        if (panel == nullptr) return Fail("the list test scene has no panel");
        for (const char* name : ListTestUI::kListNames) {
            ScrollView* list = panel->List(name);
            if (list == nullptr || !list->IsSized()) return Fail("a list of the scene did not build");
        }
        ScrollView* row = panel->List("list_h");
        if (row->GetItem(6)->isLocked || !row->GetItem(3)->isLocked) return Fail("bought items were not restored");
        if (row->GetItem(3)->Object().Find("lock/txt") == nullptr) return Fail("no price label on a diamond item");

        const auto tap = [&](ScrollView& list, int n) {
            const ui::Canvas* canvas = ui::Canvas::Of(list.Object());
            script.Tap(canvas->WorldToScreen(list.GetItem(n)->Object().Position()));
            demo.Step(0.1);
        };
        tap(*row, 2);
        tap(*panel->List("list_grid"), 2);
        if (row->lastItem != 2) return Fail("a tap did not choose the item");
        demo.Step(0.3);
        const std::string out = folderOut + "/list_test_scene.png";
        return demo.Shoot(out);
    };
    return run() ? 0 : 1;
}
