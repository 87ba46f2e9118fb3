#include "SettingsPagesFixture.h"

#include "engine/content/ResourceStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/ui/Image.h"
#include "more/MoreComponents.h"
#include "more/moreController.h"
#include "more/moreInfo.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using engine::SceneObject;

// The start page's more-games corner, as the start page's template holds it.
std::string CornerTemplate() {
    std::ifstream file(std::string(SALON_COMMON_TEMPLATES) + "/../start/UI.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto page = nlohmann::json::parse(text.str());
    for (const auto& child : page["children"]) {
        if (child["name"] == "MoreGames") return child.dump();
    }
    return "{}";
}

class MoreControllerTest : public salon_test::SettingsPagesTest {
protected:
    engine::ResourceStore shipped{SALON_RESOURCES_DIR};

    void SetUp() override {
        extraTemplates.emplace_back("MoreGames", CornerTemplate());
        SettingsPagesTest::SetUp();
        RegisterMoreComponents(engine::ComponentRegistry::Instance());
        moreController::Configure(&shipped);
    }
    void TearDown() override {
        moreController::Configure(nullptr);
        SettingsPagesTest::TearDown();
    }

    std::filesystem::path Data() const { return engine::Platform::Get().Paths().persistent; }
    // A downloaded copy in the data folder: the catalogue and, unless left out, its pictures.
    void StoreCopy(const std::string& text, const std::vector<std::string>& ids, const std::string& without = "") {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        ASSERT_TRUE(engine::WriteFileAtomically(Data() / "more_googleplay.txt", std::span(bytes, text.size())));
        for (const std::string& id : ids) {
            for (const char* kind : {"logo", "bg"}) {
                if (without == std::string(kind) + "/" + id) continue;
                std::filesystem::create_directories(Data() / "MoreImage" / kind);
                ASSERT_TRUE(engine::WritePngFile(Data() / "MoreImage" / kind / (id + ".png"),
                                                 engine::Image{3, 2, std::vector<std::uint8_t>(24, 90)}));
            }
        }
    }
    moreController& Corner() {
        auto corner = ResourecesSearcher::Instance().GetCommonObject("MoreGames");
        EXPECT_TRUE(corner);
        SearcherAssets assets;
        SceneObject* object = engine::Instantiate(*corner, canvas, assets);
        Step(2);
        return *object->GetComponent<moreController>();
    }
    std::vector<std::string> CellNames(moreController& more) const {
        std::vector<std::string> names;
        if (auto* content = more.currentContent.Get()) {
            for (std::size_t i = 0; i < content->Object().ChildCount(); ++i) {
                names.push_back(content->Object().Child(i)->Name());
            }
        }
        return names;
    }
    static engine::ui::Image& ImageOf(SceneObject& object) { return *object.GetComponent<engine::ui::Image>(); }
    bool PanelShown() const { return Find("MoreGames/more")->ActiveInHierarchy(); }
};

const std::vector<std::string> kBuiltIn = {"petbubbles", "cupcakeparty", "fairygarden", "icecreamvan", "balletstars"};

TEST_F(MoreControllerTest, WithNothingDownloadedTheBuiltInCatalogueAndItsPicturesShow) {
    moreController& more = Corner();
    EXPECT_FALSE(more.isloaded);
    EXPECT_EQ(CellNames(more), kBuiltIn);
    for (const std::string& id : kBuiltIn) {
        SceneObject* cell = Find("MoreGames/more/Rect/Content_h/" + id);
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_TRUE(ImageOf(*cell->Find("bg_game")).sprite) << id;
        EXPECT_TRUE(ImageOf(*cell->Find("bg_icon")).sprite) << id;
        EXPECT_EQ(TextOf("MoreGames/more/Rect/Content_h/" + id + "/bg_download/txt_download"), "Download");
    }
    EXPECT_EQ(more.allSprite.size(), kBuiltIn.size());
    EXPECT_FALSE(Find("MoreGames/more/Rect/Content_v")->ActiveSelf()) << "a landscape screen scrolls sideways";
    EXPECT_FALSE(PanelShown());
}

TEST_F(MoreControllerTest, TheDownloadedCopyIsUsedOnlyWhileEveryPictureIsThere) {
    const std::string text = R"([{"Version": "2", "mainID": "one", "EnglishInfo": "First"},
                                 {"mainID": "two", "EnglishInfo": "Second"}])";
    StoreCopy(text, {"one", "two"}, "bg/two");
    EXPECT_FALSE(Corner().isloaded) << "a copy missing a picture falls back to the built-in one";
    Destroy(Find("MoreGames"));
    Step();

    StoreCopy(text, {"one", "two"});
    moreController& more = Corner();
    EXPECT_TRUE(more.isloaded);
    EXPECT_EQ(CellNames(more), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(TextOf("MoreGames/more/Rect/Content_h/two/txt_info"), "Second");
    auto sprite = ImageOf(*Find("MoreGames/more/Rect/Content_h/one/bg_game")).sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->PixelSize(), (engine::Vec2{3, 2}));
}

// However few the games, the cards stand in the middle of the panel, and they stay there.
TEST_F(MoreControllerTest, TheCardsStandInTheMiddleOfThePanel) {
    StoreCopy(R"([{"Version": "3", "mainID": "one"}, {"mainID": "two"}, {"mainID": "three"}])", {"one", "two", "three"});
    moreController& more = Corner();
    ASSERT_TRUE(more.isloaded);
    const auto leftAndRight = [](SceneObject& object) {
        const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
        return std::pair{corners[0].x, corners[2].x};
    };
    const auto expectCentred = [&](const char* when) {
        float left = 1e9f, right = -1e9f;
        for (const char* id : {"one", "two", "three"}) {
            const auto [x0, x1] = leftAndRight(*Find(std::string("MoreGames/more/Rect/Content_h/") + id));
            left = std::min(left, x0);
            right = std::max(right, x1);
        }
        const auto [panelLeft, panelRight] = leftAndRight(*Find("MoreGames/more/Rect"));
        EXPECT_NEAR((left + right) / 2, (panelLeft + panelRight) / 2, 0.01f * (panelRight - panelLeft)) << when;
    };
    Find("MoreGames/more")->SetActive(true);
    Step();
    expectCentred("as the panel opens");
    Step(60);
    expectCentred("a second later");
}

TEST_F(MoreControllerTest, TheButtonFlipsThroughTheLogosAndKeepsALoneOne) {
    moreController& more = Corner();
    engine::ui::Image& button = ImageOf(*Find("MoreGames/btn_more"));
    const auto space = button.sprite;
    StepSeconds(moreController::kFlipSeconds + 0.1);
    EXPECT_EQ(button.sprite, more.allSprite[1]) << "the first flip shows the second game";
    EXPECT_NE(button.sprite, space);
    StepSeconds(moreController::kFlipSeconds);
    EXPECT_EQ(button.sprite, more.allSprite[2]);
    Destroy(Find("MoreGames"));
    Step();

    StoreCopy(R"([{"mainID": "solo"}])", {"solo"});
    moreController& lone = Corner();
    engine::ui::Image& loneButton = ImageOf(*Find("MoreGames/btn_more"));
    ASSERT_EQ(lone.allSprite.size(), 1u);
    for (int flip = 0; flip < 3; ++flip) {
        StepSeconds(moreController::kFlipSeconds + 0.1);
        EXPECT_EQ(loneButton.sprite, lone.allSprite[0]) << "flip " << flip;
    }
}

TEST_F(MoreControllerTest, TheGateGuardsThePanelAndTheCellsThenOpenTheStoreAtOnce) {
    StoreCopy(R"([{"mainID": "odd", "DownLoadPath": "com.maker.odd&x=1 #y"}, {"mainID": "plain",
                  "DownLoadPath": "com.maker.plain"}])",
              {"odd", "plain"});
    Corner();
    SetChild(true);
    Tap("MoreGames/btn_more");
    ASSERT_NE(Find("ParentalGate"), nullptr);
    EXPECT_FALSE(PanelShown());
    Tap("ParentalGate/number/btn_quit");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    EXPECT_FALSE(PanelShown()) << "a refused gate keeps the panel closed";

    Tap("MoreGames/btn_more");
    TypeYear("1990");
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(opened.empty());

    Tap("MoreGames/more/Rect/Content_h/odd/btn_more");
    EXPECT_EQ(Find("ParentalGate"), nullptr) << "no second gate for a cell";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.maker.odd%26x%3D1%20%23y");

    Tap("MoreGames/more/btn_quit");
    EXPECT_FALSE(PanelShown());
    SetChild(false);
    Tap("MoreGames/btn_more");
    EXPECT_TRUE(PanelShown()) << "a grown-up's game opens the panel at once";
}

TEST_F(MoreControllerTest, ChineseShowsTheChineseTextsInTheChineseFont) {
    LanguageManager::Instance().setLangeuage("ChineseTraditional");
    Corner();
    const std::string cell = "MoreGames/more/Rect/Content_h/petbubbles/";
    EXPECT_EQ(TextOf(cell + "bg_download/txt_download"), "下载");
    EXPECT_NE(TextOf(cell + "txt_info").find("阳光"), std::string::npos);
    EXPECT_EQ(TextAt(cell + "txt_info")->font, shipped.LoadFont("Font/ChineseSimplified")->Pattern());
}

} // namespace
