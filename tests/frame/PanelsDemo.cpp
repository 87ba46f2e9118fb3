// Plays the flying diamonds and opens the diamond offer page over the real
// shipped content, writing what the child sees at each to a PNG.
#include "ShippedDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "frame/CommonUI.h"
#include "frame/EngineScenes.h"
#include "frame/GameData.h"
#include "frame/UIManager.h"
#include "base/PathUtil.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "localization/LanguageManager.h"

#include <cstdio>
#include <string>

using namespace engine;

// Returns 1 as soon as the window, the content, the counter, a page or a picture fails, and 0 once
// both pictures are written, so a caller can go by the exit code alone.
int main(int argc, char** argv) {
    const std::string folderOut = argc > 1 ? argv[1] : ".";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    demo.SetUpGame();
    // SetUpGame leaves the engine scenes out, and Launch loads one by name, so they must be
    // registered before it.
    RegisterEngineScenes(engine);
    // A fixed seed keeps random choices the same from run to run, so the pictures can be compared.
    Random::Seed(7);

    auto step = [&](double seconds) { demo.Step(seconds); };
    auto shoot = [&](const std::string& name) { return demo.Shoot(folderOut + "/" + name); };

    if (!demo.Launch("panels_demo")) return 1;
    SceneObject& canvas = AddCameraAndCanvas(engine.ActiveScene());
    SceneObject& background = engine.CreateObject("bg");
    background.AddComponent<SpriteRenderer>().sprite = ResourecesSearcher::Instance().GetSprite("bg_common");

    auto counter = ResourecesSearcher::Instance().GetCommonObject("DiamondCounter");
    if (!counter) return 1;
    SearcherAssets assets;
    auto panelObject = SceneObject::Create("UI");
    ui::RectTransform::On(*panelObject).StretchToParent();
    auto& panel = panelObject->AddComponent<CommonUI>();
    panelObject->AddChild(counter->Clone(assets)).SetName("diamond");
    // Only ownership moves to the canvas here; the panel object stays where it is, so the
    // reference taken above remains good.
    canvas.AddChild(std::move(panelObject));
    GameData::Instance().ChangeDiamondNum(10);
    step(0.2);

    panel.GenerateDiamond(3);
    // 1.05 s is 63 frames of 1/60 s, which catches the diamonds still in flight; the two seconds
    // after the picture let them finish before the page opens.
    step(1.05);
    if (!shoot("flying_diamonds.png")) return 1;
    step(2);

    if (UIManager::Instance().ShowADPage(&canvas) == nullptr) {
        std::fprintf(stderr, "panels_demo: the offer page did not open\n");
        return 1;
    }
    step(0.4);
    if (!shoot("offer_page.png")) return 1;
    return 0;
}
