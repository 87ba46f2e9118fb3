/*
 * Runs the start page's more-games corner in a scene and looks at what it draws and opens. The
 * corner's template is cut out of the real start page; StoreCopy may first lay a downloaded
 * catalogue with pictures in the data folder, and Corner then places the object, which picks that
 * copy or the built-in one. Pictures arrive later through the shared PngReader, so tests either
 * flush it or look at the state before. The remaining tests tap the button, the cells and the
 * parental gate, and collect the links in opened.
 */
#include "SettingsPagesFixture.h"

#include "engine/content/ResourceStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "more/MoreComponents.h"
#include "more/moreController.h"
#include "more/moreInfo.h"

#include <nlohmann/json.hpp>

#include <cmath>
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
    // An empty object stands in when the page has no such child, so the tests fail on a corner
    // without its parts and not on a parse error.
    return "{}";
}

class MoreControllerTest : public salon_test::SettingsPagesTest {
protected:
    engine::ResourceStore shipped{SALON_RESOURCES_DIR};

    void SetUp() override {
        // The template is added before the base SetUp so that it is in place when the fixture is
        // built; Corner later asks for it by the same name.
        extraTemplates.emplace_back("MoreGames", CornerTemplate());
        SettingsPagesTest::SetUp();
        RegisterMoreComponents(engine::ComponentRegistry::Instance());
        moreController::Configure(&shipped);
    }
    void TearDown() override {
        // The controller was given the address of shipped, which ends with the fixture, so the
        // pointer is cleared first.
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
                // The value of without has the form "bg/two" and leaves out one picture while the
                // catalogue still names that game.
                if (without == std::string(kind) + "/" + id) continue;
                std::filesystem::create_directories(Data() / "MoreImage" / kind);
                ASSERT_TRUE(engine::WritePngFile(Data() / "MoreImage" / kind / (id + ".png"),
                                                 engine::Image{3, 2, std::vector<std::uint8_t>(24, 90)}));
            }
        }
    }
    // The corner as the start page places it, after `frames` frames; with none
    // given, once its pictures are in.
    moreController& Corner(int frames = -1) {
        auto corner = ResourecesSearcher::Instance().GetCommonObject("MoreGames");
        EXPECT_TRUE(corner);
        SearcherAssets assets;
        SceneObject* object = engine::Instantiate(*corner, canvas, assets);
        // A given count returns with pictures possibly still being read. The default steps two
        // frames to build the cells and then waits for the reader, so sprites can be checked
        // directly.
        if (frames >= 0) {
            Step(frames);
        } else {
            Step(2);
            engine::PngReader::Get().Flush();
        }
        return *object->GetComponent<moreController>();
    }
    // How many screen pixels tall the object is drawn.
    static float DrawnHeight(SceneObject& object) {
        const engine::ui::Canvas* drawing = engine::ui::Canvas::Of(object);
        const auto quad = drawing->ProjectRect(object, engine::ui::RectTransform::On(object).Rect());
        // Corners 0 and 1 are the two ends of one upright side, so their distance in y is the
        // height after the canvas has scaled it.
        return std::abs(quad.corners[1].y - quad.corners[0].y);
    }
    std::vector<std::string> CellNames(moreController& more) const {
        std::vector<std::string> names;
        // Before the controller has chosen its content the list is empty. Otherwise the names
        // follow the order of the children, which the tests expect to be that of the catalogue.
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

// The ids in catalogue order; CellNames is compared with this list as it stands, so a change in
// the built-in catalogue's order needs one here too.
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
    // One logo is kept for each game; the corner button flips through this list.
    EXPECT_EQ(more.allSprite.size(), kBuiltIn.size());
    EXPECT_FALSE(Find("MoreGames/more/Rect/Content_v")->ActiveSelf()) << "a landscape screen scrolls sideways";
    EXPECT_FALSE(PanelShown());
}

TEST_F(MoreControllerTest, TheDownloadedCopyIsUsedOnlyWhileEveryPictureIsThere) {
    const std::string text = R"([{"Version": "2", "mainID": "one", "EnglishInfo": "First"},
                                 {"mainID": "two", "EnglishInfo": "Second"}])";
    // Both games are in the catalogue but bg/two.png is missing, which rules out the whole copy,
    // game "one" included.
    StoreCopy(text, {"one", "two"}, "bg/two");
    EXPECT_FALSE(Corner().isloaded) << "a copy missing a picture falls back to the built-in one";
    // The first corner has to be gone before a second is placed, as Find goes by name; the step
    // lets the removal take effect.
    Destroy(Find("MoreGames"));
    Step();

    StoreCopy(text, {"one", "two"});
    moreController& more = Corner();
    EXPECT_TRUE(more.isloaded);
    EXPECT_EQ(CellNames(more), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(TextOf("MoreGames/more/Rect/Content_h/two/txt_info"), "Second");
    auto sprite = ImageOf(*Find("MoreGames/more/Rect/Content_h/one/bg_game")).sprite;
    ASSERT_TRUE(sprite);
    // The size 3x2 is that of the pictures StoreCopy wrote, which shows that the sprite came from
    // the data folder.
    EXPECT_EQ(sprite->PixelSize(), (engine::Vec2{3, 2}));
}

// However few the games, the cards stand in the middle of the panel, and they stay there.
TEST_F(MoreControllerTest, TheCardsStandInTheMiddleOfThePanel) {
    StoreCopy(R"([{"Version": "3", "mainID": "one"}, {"mainID": "two"}, {"mainID": "three"}])", {"one", "two", "three"});
    moreController& more = Corner();
    ASSERT_TRUE(more.isloaded);
    const auto leftAndRight = [](SceneObject& object) {
        const auto corners = engine::ui::RectTransform::On(object).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their x values are the left and right edges.
        return std::pair{corners[0].x, corners[2].x};
    };
    const auto expectCentred = [&](const char* when) {
        // The limits start far outside the screen and the wrong way round, so the first card
        // measured replaces both.
        float left = 1e9f, right = -1e9f;
        for (const char* id : {"one", "two", "three"}) {
            const auto [x0, x1] = leftAndRight(*Find(std::string("MoreGames/more/Rect/Content_h/") + id));
            left = std::min(left, x0);
            right = std::max(right, x1);
        }
        const auto [panelLeft, panelRight] = leftAndRight(*Find("MoreGames/more/Rect"));
        // Compares the middle of the span from the leftmost to the rightmost card with the middle
        // of the panel, allowing one hundredth of the panel's width.
        EXPECT_NEAR((left + right) / 2, (panelLeft + panelRight) / 2, 0.01f * (panelRight - panelLeft)) << when;
    };
    // Switches the panel on directly; the button and its gate have tests of their own.
    Find("MoreGames/more")->SetActive(true);
    Step();
    expectCentred("as the panel opens");
    // Checked again later because a layout or a scroll that moves on its own would show only after
    // some frames.
    Step(60);
    expectCentred("a second later");
}

// The pictures are read and decoded off the frame, each no taller than it is
// drawn: until one is in, its place shows nothing rather than a white block.
TEST_F(MoreControllerTest, ThePicturesComeOffTheFrameNoLargerThanTheyAreDrawn) {
    StoreCopy(R"([{"mainID": "one"}])", {"one"});
    // Replaces the tiny background from StoreCopy with one of full screen size, and the logo below
    // with one of 512 pixels, so that both have to be made smaller.
    ASSERT_TRUE(engine::WritePngFile(Data() / "MoreImage" / "bg" / "one.png",
                                     engine::Image{1920, 1080, std::vector<std::uint8_t>(1920 * 1080 * 4, 200)}));
    ASSERT_TRUE(engine::WritePngFile(Data() / "MoreImage" / "logo" / "one.png",
                                     engine::Image{512, 512, std::vector<std::uint8_t>(512 * 512 * 4, 60)}));
    // One frame builds the cells, and the reader is not flushed, so the next checks see the places
    // before their pictures arrive.
    moreController& more = Corner(1);
    ASSERT_TRUE(more.isloaded);
    const std::string cell = "MoreGames/more/Rect/Content_h/one/";
    for (const std::string part : {"bg_game", "bg_icon"}) {
        const engine::ui::Image& image = ImageOf(*Find(cell + part));
        EXPECT_FALSE(image.sprite) << part << ": nothing is decoded on the frame that builds the cells";
        EXPECT_FALSE(image.Enabled()) << part;
    }
    engine::PngReader::Get().Flush();
    const auto background = ImageOf(*Find(cell + "bg_game")).sprite;
    ASSERT_TRUE(background);
    EXPECT_TRUE(ImageOf(*Find(cell + "bg_game")).Enabled());
    // The drawn height is rounded up to whole pixels: a place drawn 179.4 pixels tall gets a
    // picture of 180.
    EXPECT_EQ(background->PixelSize().y, std::ceil(DrawnHeight(*Find(cell + "bg_game"))));
    EXPECT_LT(background->PixelSize().y, 1080);
    ASSERT_EQ(more.allSprite.size(), 1u);
    // The same logo appears in the cell and on the corner button. Reading it for the smaller one
    // would leave it blurred in the other.
    const float logoDrawn = std::max(DrawnHeight(*Find(cell + "bg_icon")), DrawnHeight(*Find("MoreGames/btn_more")));
    EXPECT_EQ(more.allSprite[0]->PixelSize().y, std::ceil(logoDrawn)) << "the logo is read for the larger of its places";
}

// A stored picture that does not decode (cut short) leaves its place empty
// and is removed, so that the downloader fetches it again.
TEST_F(MoreControllerTest, AStoredPictureThatDoesNotDecodeIsRemovedAndItsPlaceLeftEmpty) {
    StoreCopy(R"([{"mainID": "one"}, {"mainID": "two"}])", {"one", "two"});
    // Forty bytes keep the PNG signature and the whole header chunk (8 + 25 bytes) but end 7 bytes
    // into what follows. The file is still there and states its size, so the copy counts as loaded
    // and the fault shows only when the pixels are decoded.
    std::filesystem::resize_file(Data() / "MoreImage" / "bg" / "two.png", 40);
    // Capturing starts before the corner is placed, since the message is written while the
    // pictures are being read.
    engine::LogCapture log;
    moreController& more = Corner();
    ASSERT_TRUE(more.isloaded);
    const engine::ui::Image& broken = ImageOf(*Find("MoreGames/more/Rect/Content_h/two/bg_game"));
    EXPECT_FALSE(broken.sprite);
    EXPECT_FALSE(broken.Enabled()) << "no white block";
    EXPECT_TRUE(ImageOf(*Find("MoreGames/more/Rect/Content_h/two/bg_icon")).sprite);
    EXPECT_FALSE(std::filesystem::exists(Data() / "MoreImage" / "bg" / "two.png"));
    EXPECT_TRUE(log.Contains("two.png does not read")) << log.Text();
    EXPECT_FALSE(moreInfo::ReadStored(Data())) << "the next arrival shows the built-in games";
}

TEST_F(MoreControllerTest, TheButtonFlipsThroughTheLogosAndKeepsALoneOne) {
    moreController& more = Corner();
    engine::ui::Image& button = ImageOf(*Find("MoreGames/btn_more"));
    const auto space = button.sprite;
    // The extra tenth of a second puts the clock clearly past the first flip. Stepping one more
    // whole period then lands a tenth past the second, so neither check falls on the moment of
    // change.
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
    // Three periods take the flip past the end of a list of one, where it has to come back to the
    // same logo.
    for (int flip = 0; flip < 3; ++flip) {
        StepSeconds(moreController::kFlipSeconds + 0.1);
        EXPECT_EQ(loneButton.sprite, lone.allSprite[0]) << "flip " << flip;
    }
}

TEST_F(MoreControllerTest, TheGateGuardsThePanelAndEachCellAgain) {
    // The first path holds an ampersand, an equals sign, a space and a hash, which would otherwise
    // split or end the link's query.
    StoreCopy(R"([{"mainID": "odd", "DownLoadPath": "com.maker.odd&x=1 #y"}, {"mainID": "plain",
                  "DownLoadPath": "com.maker.plain"}])",
              {"odd", "plain"});
    Corner();
    SetChild(true);
    Tap("MoreGames/btn_more");
    ASSERT_NE(Find("ParentalGate"), nullptr);
    EXPECT_FALSE(PanelShown());
    Tap("ParentalGate/number/btn_quit");
    // Quitting the gate is a refusal: it closes the gate without running what the gate was
    // guarding.
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    EXPECT_FALSE(PanelShown()) << "a refused gate keeps the panel closed";

    Tap("MoreGames/btn_more");
    TypeYear("1990");
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    ASSERT_TRUE(PanelShown());
    // Passing the gate at the corner opens the panel alone; a link needs a tap on a cell.
    EXPECT_TRUE(opened.empty());

    // A grown-up may hand the open panel back to the child: a cell asks again.
    Tap("MoreGames/more/Rect/Content_h/odd/btn_more");
    ASSERT_NE(Find("ParentalGate"), nullptr) << "a cell leaves the game: the gate asks again";
    EXPECT_TRUE(opened.empty());
    TypeYear("1990");
    Tap("ParentalGate/number/btn_check");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    ASSERT_EQ(opened.size(), 1u);
    // The reserved characters come out as %26, %3D, %20 and %23, so the whole path stays the value
    // of id. Dots need no escape.
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.maker.odd%26x%3D1%20%23y");

    Tap("MoreGames/more/btn_quit");
    EXPECT_FALSE(PanelShown());
    // With the child setting off, the same button goes straight to the panel and no gate is
    // passed.
    SetChild(false);
    Tap("MoreGames/btn_more");
    EXPECT_TRUE(PanelShown()) << "a grown-up's game opens the panel at once";
}

// A child's double tap on the corner: the first tap opens the gate, whose close
// button lies where the corner was; the second, a moment later, closes nothing.
TEST_F(MoreControllerTest, ADoubleTapOnTheCornerLeavesTheGateItOpened) {
    Corner();
    SetChild(true);
    // The place is measured before the tap, while the corner is still uncovered.
    const engine::Vec2 corner = CentreOf(*Find("MoreGames/btn_more"));
    engine::ScriptedInput& finger = engine->Get<engine::Input>().Script();
    finger.Tap(corner);
    Step(4);
    ASSERT_NE(Find("ParentalGate"), nullptr);
    // A tap on the close button would dismiss the gate and one on a digit would enter it. Both
    // come within a few frames of opening, so the gate stays and its date stays empty.
    for (SceneObject* key : {Find("ParentalGate/number/btn_quit"), Find("ParentalGate/number/btn_1")}) {
        finger.Tap(CentreOf(*key)); // quicker than a grown-up reads the page
        Step(4);
        EXPECT_NE(Find("ParentalGate"), nullptr) << key->Name() << " took a tap made as the gate opened";
    }
    EXPECT_EQ(Find("ParentalGate")->GetComponent<ParentalGate>()->date, "");
    Tap("ParentalGate/number/btn_quit"); // once the gate has settled
    EXPECT_EQ(Find("ParentalGate"), nullptr);
}

TEST_F(MoreControllerTest, ChineseShowsTheChineseTextsInTheChineseFont) {
    // The language is set before the corner is placed, so the cells are built with it from the
    // start.
    LanguageManager::Instance().setLangeuage("ChineseTraditional");
    Corner();
    const std::string cell = "MoreGames/more/Rect/Content_h/petbubbles/";
    EXPECT_EQ(TextOf(cell + "bg_download/txt_download"), "下载");
    EXPECT_NE(TextOf(cell + "txt_info").find("阳光"), std::string::npos);
    // The setting is ChineseTraditional, yet the font expected is the one stored as
    // ChineseSimplified. Comparing the pattern shows which font the text was given.
    EXPECT_EQ(TextAt(cell + "txt_info")->font, shipped.LoadFont("Font/ChineseSimplified")->Pattern());
}

} // namespace
