// Shows the loading screen half-way through a real load of the shipped
// content and writes what the child sees to a PNG.
#include "ShippedDemo.h"

#include "ads/AdsComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "frame/EngineScenes.h"
#include "base/FrameComponents.h"
#include "base/PathUtil.h"
#include "base/ResourcesManager.h"

#include <cstdio>

using namespace engine;

// Returns 0 only once the picture is written; a demo that does not open or launch, a failed shot
// or a bar that stays short of half-way returns 1.
int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "loading_screen.png";
    salon_test::ShippedDemo demo(SALON_SHIPPED_FILES_DIR);
    if (!demo.IsOpen()) return 1;
    Engine& engine = demo.engine;
    // Components and scenes are registered before Launch, so they are known by the time content is
    // loaded.
    RegisterFrameComponents(ComponentRegistry::Instance());
    RegisterAdsComponents(ComponentRegistry::Instance());
    RegisterEngineScenes(engine);

    auto step = [&] { demo.Step(1.0 / 60); };
    if (!demo.Launch("loading_screen_demo")) return 1;
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->ChangeScene("spa", true, false);
    // Gives up after 240 steps of 1/60 s, four seconds of engine time.
    for (int i = 0; i < 240; ++i) {
        step();
        SceneObject* bar = engine.FindObject("Canvas/bar");
        SceneObject* fill = engine.FindObject("Canvas/bar/fill");
        // Frames without a bar are passed over but still count towards the limit.
        if (bar == nullptr || fill == nullptr) continue;
        const float share = ui::RectTransform::On(*fill).Size().x / ui::RectTransform::On(*bar).Size().x;
        // The first frame at or past half is taken, so the printed share can be above 50%.
        if (share >= 0.5f) {
            if (!demo.Shoot(out)) return 1;
            std::printf("loading_screen_demo: wrote %s at %.0f%% of the bar\n", out, share * 100);
            return 0;
        }
    }
    std::fprintf(stderr, "loading_screen_demo: the bar never reached half-way\n");
    return 1;
}
