#pragma once

#include "ContentFixture.h"

#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "engine/anim/AnimComponents.h"
#include "engine/content/ResourceStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "frame/CommonUI.h"
#include "frame/EngineScenes.h"
#include "frame/PanelComponents.h"
#include "frame/UIManager.h"
#include "localization/LanguageManager.h"
#include "pages/PageComponents.h"

#include <fstream>
#include <sstream>
#include <string>

namespace salon_test {

// The launch scene with a screen canvas, and a common package holding the
// game's own common templates (shot, txt, ADPage, DiamondCounter) over small
// stand-in sprites. Particles come from the game's built-in store.
class PanelTest : public ContentTest {
protected:
    engine::ResourceStore resources{SALON_RESOURCES_SOURCE};
    engine::SceneObject* canvas = nullptr;
    // More common templates, set by a derived fixture before this SetUp runs.
    std::vector<std::pair<std::string, std::string>> extraTemplates;
    // More common sprites, likewise.
    std::vector<SpriteSpec> extraSprites;

    void SetUp() override {
        ContentTest::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterRenderComponents(registry);
        engine::ui::RegisterUiComponents(registry);
        engine::RegisterAnimComponents(registry);
        RegisterPanelComponents(registry);
        RegisterPageComponents(registry);
        UIManager::Configure(&resources);
        LanguageManager::Configure(&resources, "English");
        AudioManager::Configure(&resources);

        std::vector<SpriteSpec> sprites{{"diamond", 96, 96}, {"spark_star", 8, 8}, {"spark_dot", 8, 8},
                                        {"spark_heart", 8, 8}, {"page_card", 16, 16}, {"btn_video", 16, 8},
                                        {"btn_close", 8, 8}, {"counter_pill", 16, 8}, {"price_tag", 16, 8}};
        sprites.insert(sprites.end(), extraSprites.begin(), extraSprites.end());
        WriteAtlas("Atlas/commonatlas.ab", sprites);
        std::vector<std::pair<std::string, std::string>> templates;
        for (const char* name : {"shot", "txt", "ADPage", "DiamondCounter", "ChoicePage"}) templates.emplace_back(name, Common(name));
        templates.emplace_back("Panel", kPanel);
        templates.insert(templates.end(), extraTemplates.begin(), extraTemplates.end());
        WriteTemplates("commonmockups.ab", templates);
        WriteSceneInfor("Common " + Enc("Atlas/commonatlas.ab") + " " + Enc("commonmockups.ab") + "\n");
        Launch();
        canvas = &AddCameraAndCanvas(SceneNow());
    }
    void Relaunch() override {
        ContentTest::Relaunch();
        canvas = &AddCameraAndCanvas(SceneNow());
    }
    void TearDown() override {
        ContentTest::TearDown();
        UIManager::Configure(nullptr);
        AudioManager::Configure(nullptr);
    }

    static std::string Common(const std::string& name) {
        std::ifstream file(std::string(SALON_COMMON_TEMPLATES) + "/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A play panel as the content makes one: the common panel with the shipped counter.
    static constexpr const char* kPanel = R"({"name": "UI",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "CommonUI"}],
        "children": [{"name": "diamond", "template": "Common/DiamondCounter"}]})";

    // The panel, cloned under the canvas and woken.
    CommonUI& Panel() {
        auto panel = ResourecesSearcher::Instance().GetCommonObject("Panel");
        EXPECT_TRUE(panel);
        SearcherAssets assets;
        engine::SceneObject* ui = engine::Instantiate(*panel, canvas, assets);
        Step();
        return *ui->GetComponent<CommonUI>();
    }
};

} // namespace salon_test
