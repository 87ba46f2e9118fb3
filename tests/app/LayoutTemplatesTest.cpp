// Every scene and every page of the shipped content laid out at each screen shape a tablet has,
// each control checked against the screen and the others by the autoplay's own layout check:
// the pages too that no autoplay run opens.
#include "ShippedDemo.h"

#include "app/LayoutCheck.h"
#include "base/SalonConfig.h"
#include "base/UIContainer.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "frame/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shape {
    const char* name;
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }
};

class LayoutTemplates : public testing::TestWithParam<Shape> {
protected:
    salon_test::ShippedDemo demo{SALON_SHIPPED_FILES_DIR, SALON_RESOURCES_DIR};

    void SetUp() override {
        ASSERT_TRUE(demo.IsOpen());
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adFillRate = 0;
        demo.SetUpGame();
        RegisterEngineScenes(demo.engine);
        engine::Random::Seed(5);
        demo.window.SimulateResize(GetParam().width, GetParam().height);
        // The layout is what is checked, not the pixels: frames are laid out, not drawn.
        engine::RenderSystem::Get().SetDrawEveryFrame(false);
        ASSERT_TRUE(demo.Launch("layout_tests"));
        ASSERT_EQ(engine::RenderSystem::Get().ScreenWidth(), GetParam().width);
        ASSERT_EQ(engine::RenderSystem::Get().ScreenHeight(), GetParam().height);
    }
    void TearDown() override { SalonConfig::Current() = SalonConfig{}; }

    // Goes to the scene without the loading screen and lets its panel settle.
    void Enter(const std::string& scene) {
        ResourcesManager::Instance()->ChangeScene(scene, false, false);
        for (int i = 0; i < 600 && ResourcesManager::Instance()->composedSceneName != scene; ++i) demo.Step(1.0 / 60);
        ASSERT_EQ(ResourcesManager::Instance()->composedSceneName, scene);
        demo.Step(1.5);
    }
    // The faults of the screen as it is, for a failure to list.
    std::string Faults() {
        std::string all;
        for (const std::string& fault : salon::LayoutFaults(demo.engine)) all += "\n  " + fault;
        return all;
    }
};

TEST_P(LayoutTemplates, EverySceneHasItsControlsInsideTheScreenApartAndOffHer) {
    for (const char* scene : {"start", "choosegame", "spa", "cutgame", "makeup", "dressup"}) {
        Enter(scene);
        if (HasFatalFailure()) return;
        EXPECT_GE(salon::TouchableControls(demo.engine).size(), 2u) << scene << ": at least its back and next buttons";
        EXPECT_EQ(Faults(), "") << scene;
    }
}

// Each page as the game opens it, over the game choice and over a play scene, and closed again.
TEST_P(LayoutTemplates, EveryPageHasItsControlsInsideTheScreenAndApart) {
    using Opener = engine::SceneObject* (UIManager::*)(engine::SceneObject*);
    const std::pair<const char*, Opener> pages[] = {
        {"ParentalGate", &UIManager::ShowParentalGate}, {"GameSetting", &UIManager::ShowGameSetting},
        {"Evalute", &UIManager::ShowEvalute},           {"dailybonus", &UIManager::ShowDaily},
        {"TipPage", &UIManager::ShowTipPage},           {"ADPage", &UIManager::ShowADPage},
        {"ChoicePage", &UIManager::ShowChoicePage},     {"PhotoPage", &UIManager::ShowPhotoPage},
    };
    for (const char* scene : {"choosegame", "makeup"}) {
        Enter(scene);
        if (HasFatalFailure()) return;
        UIContainer* panel = demo.engine.FindComponent<UIContainer>();
        ASSERT_NE(panel, nullptr) << scene;
        engine::SceneObject* canvas = panel->Object().Parent();
        ASSERT_NE(canvas, nullptr) << scene;
        for (const auto& [name, open] : pages) {
            engine::SceneObject* page = (UIManager::Instance().*open)(canvas);
            ASSERT_NE(page, nullptr) << name;
            demo.Step(1);
            // What a finger reaches on the screen now is the page's: its close button at least.
            const auto controls = salon::TouchableControls(demo.engine);
            EXPECT_FALSE(controls.empty()) << name << " over " << scene;
            const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
            for (const salon::TouchRect& control : controls) {
                const bool onScreen = control.x1 > 0 && control.y1 > 0 && control.x0 < width && control.y0 < height;
                if (onScreen) {
                    EXPECT_NE(control.name.find(name), std::string::npos) << control.name << " shows through " << name;
                }
            }
            EXPECT_EQ(Faults(), "") << name << " over " << scene;
            engine::Destroy(page);
            demo.Step(0.2);
        }
    }
}

// 4:3, 16:10, 16:9 and the widest "21:9" a tablet or a monitor has.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTemplates,
                         testing::Values(Shape{"4to3", 1024, 768}, Shape{"16to10", 1280, 800},
                                         Shape{"16to9", 1280, 720}, Shape{"21to9", 2560, 1080}),
                         [](const testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

} // namespace
