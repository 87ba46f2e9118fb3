#include "SceneFixture.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "base/ResourecesSearcher.h"
#include "pages/ParentalGate.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// The start page of the real game, with links needing the grown-up gate and the browser replaced by a list.
class LinkSweepTest : public salon_test::SceneFixture<engine::Component, engine::Component> {
protected:
    LinkSweepTest() : SceneFixture("", "scene", 31, "link_sweep_tests") {}
    std::vector<std::string> opened;

    void SetUp() override {
        engine::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Sharing shows the gallery: it leaves the game too.
        engine::SetFolderOpener([this](const fs::path& folder) {
            opened.push_back("folder " + folder.string());
            return true;
        });
    }
    void TearDown() override {
        engine::SetUrlOpener({});
        engine::SetFolderOpener({});
        SceneFixture::TearDown();
    }
    SceneObject* Canvas() { return demo.engine.FindObject("Canvas"); }
    void BackToStart() {
        if (Canvas() != nullptr && ResourcesManager::Instance()->nextSceneName == "start") return;
        Enter("start");
    }
    static void ShowAll(SceneObject& object) {
        object.SetActive(true);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) ShowAll(*object.Child(i));
    }
};

// Whatever page a future change adds, no press can leave the game unless the
// grown-up gate came first: every control of every shipped template is pressed,
// hidden ones too, and the links it reaches are opened only by a passed gate.
TEST_F(LinkSweepTest, EveryControlOfTheShippedTemplatesThatReachesALinkPassesTheGateFirst) {
    Launch();
    ASSERT_FALSE(HasFatalFailure());
    Enter("start");
    GameManager::Instance()->isChild = true;

    std::set<std::string> gatedLinks; // "template: control" whose press opened a link after a passed gate
    int pressed = 0;
    for (const auto& folder : fs::directory_iterator(SALON_TEMPLATES_DIR)) {
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".json") continue;
            const std::string name = folder.path().filename().string() + "/" + file.path().stem().string();
            std::stringstream text;
            text << std::ifstream(file.path()).rdbuf();
            const auto tree = engine::ObjectTemplate::Parse(name, text.str());
            ASSERT_TRUE(tree) << name;
            for (std::size_t control = 0;; ++control) {
                BackToStart();
                ASSERT_NE(Canvas(), nullptr);
                SearcherAssets assets;
                SceneObject* clone = engine::Instantiate(*tree, Canvas(), assets);
                ASSERT_NE(clone, nullptr) << name;
                const engine::Ref<SceneObject> placed = clone; // a press may change the scene and take it along
                ShowAll(*clone);
                demo.Step(2.0 / 60);
                std::vector<engine::ui::Pressable*> controls;
                clone->GetComponentsInChildren(controls);
                if (control >= controls.size()) {
                    engine::Destroy(clone);
                    demo.Step(1.0 / 60);
                    break;
                }
                const std::string what = name + ": " + controls[control]->Object().Path();
                const std::size_t before = opened.size();
                engine::LogCapture log;
                engine::ui::PointerEventData click;
                controls[control]->OnPointerClick(click);
                ++pressed;
                demo.Step(2.0 / 60);
                EXPECT_EQ(opened.size(), before) << what << " opens a link without the grown-up gate";
                EXPECT_FALSE(log.Contains("links out of the game wait for the grown-up gate"))
                    << what << " reaches the link opener without the gate (the opener refused it)";
                if (auto* gate = demo.engine.FindComponent<ParentalGate>()) {
                    gate->date = "1990"; // a grown-up answers
                    gate->CheckBtnClick(nullptr);
                    demo.Step(2.0 / 60);
                    if (opened.size() > before) gatedLinks.insert(what);
                    if (auto* still = demo.engine.FindComponent<ParentalGate>()) engine::Destroy(&still->Object());
                }
                if (SceneObject* alive = placed.Get()) engine::Destroy(alive);
                demo.Step(1.0 / 60);
            }
        }
    }
    EXPECT_GT(pressed, 100) << "the sweep pressed the shipped controls";
    std::string found;
    for (const std::string& link : gatedLinks) found += "  " + link + "\n";
    // The links the game has today, each found behind the gate.
    for (const char* expected : {"GameSetting/setting/setting/btn_evaluation", "GameSetting/setting/setting/btn_privacypolicy",
                                 "GameSetting/setting/setting/btn_serviceTerms", "TipPage/ServiceBtn", "TipPage/PrivacyBtn",
                                 "Evalute/bg/bg_yes", "UI/EvaluteBtn", "ShareBtn"}) {
        bool seen = false;
        for (const std::string& link : gatedLinks) seen = seen || link.find(expected) != std::string::npos;
        EXPECT_TRUE(seen) << expected << " was not found behind the gate; found:\n" << found;
    }
}

} // namespace
