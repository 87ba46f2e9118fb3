// The layout judgement of the autoplay, on a small scene of its own: what it calls a fault
// and what it leaves alone.
#include "app/LayoutCheck.h"

#include "EngineFixture.h"
#include "HeadlessWindow.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/EngineScenes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class LayoutCheckTest : public salon_test::EngineTest {
protected:
    Window window;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(salon_test::OpenHeadless(window)); // 1280x720
        RenderSystem::Get().Attach(&window);
        engine->RegisterScene("Layout", [this](Scene& scene) { canvas = &AddCameraAndCanvas(scene); });
        engine->LoadScene("Layout");
        Step();
    }
    void TearDown() override {
        RenderSystem::Get().Attach(nullptr);
        EngineTest::TearDown();
    }

    SceneObject& AddButton(const std::string& name, Vec2 at, Vec2 size = {120, 120}) {
        SceneObject& object = canvas->CreateChild(name);
        auto& rect = ui::RectTransform::On(object);
        rect.SetAnchoredPosition(at);
        rect.SetSize(size);
        object.AddComponent<ui::Image>();
        object.AddComponent<ui::Button>();
        return object;
    }
    // A model whose face is a 2x2 unit square at `at` on the play plane.
    void AddModel(Vec3 at) {
        SceneObject& model = SceneNow().CreateObject("model");
        model.SetPosition(at);
        SceneObject& head = model.CreateChild("head");
        Image pixels{200, 200, std::vector<uint8_t>(200 * 200 * 4, 255)};
        head.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(Texture::FromImage("face", std::move(pixels)));
    }
    std::vector<std::string> Faults() {
        Step();
        return salon::LayoutFaults(*engine);
    }
    static bool Says(const std::vector<std::string>& faults, const std::string& what) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
    }
};

TEST_F(LayoutCheckTest, ControlsApartInsideTheScreenAreNoFault) {
    AddButton("left", {-300, 0});
    AddButton("right", {300, 0});
    AddButton("corner", {-640 + 16 + 60, 360 - 16 - 60}); // a finger's margin from both edges
    AddButton("gone", {2000, 0});                         // off the screen: not shown
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, AControlCutByTheEdgeOrOverAnotherIsAFault) {
    AddButton("cut", {600, 0});
    AddButton("a", {-300, 0});
    AddButton("b", {-250, 40});
    const auto faults = Faults();
    EXPECT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_TRUE(Says(faults, "Canvas/cut (1180,300)-(1300,420) is not inside the screen")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(Says(faults, "Canvas/a (280,300)-(400,420) lies over Canvas/b")) << ::testing::PrintToString(faults);
}

TEST_F(LayoutCheckTest, AControlOverHerFaceIsAFaultUnlessAPageHidesHer) {
    AddModel({0, 0, 0});
    AddButton("onFace", {50, 50});
    EXPECT_TRUE(Says(Faults(), "Canvas/onFace (630,350)-(750,470) lies over her face (540,260)-(740,460)"));

    // A page over the scene: its backdrop takes the finger, and what lies on it is no fault.
    SceneObject& page = canvas->CreateChild("page");
    auto& rect = ui::RectTransform::On(page);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    page.AddComponent<ui::Image>();
    AddButton("onPage", {50, 50});
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

} // namespace
