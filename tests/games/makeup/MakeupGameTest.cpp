// Painting on her face: when a stroke counts, what goes on, and what a stroke
// cut short by leaving the scene leaves behind, over the shipped content.
#include "MakeupFixture.h"

using namespace engine;

namespace {

using salon_test::MakeupTest;

struct StrokeCase {
    const char* name;
    std::vector<std::string> sides; // the sides of the eye shadow the tip passes over
    bool applied;
    const char* from; // where the stroke starts and ends, clear of her face and of the other side's way
    friend void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }
};

class StrokeTest : public MakeupTest, public testing::WithParamInterface<StrokeCase> {};

// A stroke counts when it touched either side, once; in every case the paint
// is wiped at the release and no contact is left over for the next stroke,
// so a stroke in the air afterwards changes nothing.
TEST_P(StrokeTest, AStrokeCountsOnceIfItTouchedHerAndLeavesNoContactBehind) {
    OpenMakeup();
    TurnTo(2);
    TapPanel("page2/eyeshadow");
    TapPanel("allscroll/eyeshadow#2");
    ASSERT_EQ(PaintOf("eyeshadow", "1"), "eyeshadow_2");
    ASSERT_EQ(PaintOf("eyeshadow", "2"), "eyeshadow_2");

    std::vector<std::string> places{GetParam().from};
    for (const std::string& side : GetParam().sides) places.push_back(Side("eyeshadow", side, 43));
    places.push_back(GetParam().from);
    Stroke(2, "eyeshadow", places);
    EXPECT_FALSE(Painted("eyeshadow", "1")) << "the paint is wiped at the release";
    EXPECT_FALSE(Painted("eyeshadow", "2"));
    EXPECT_EQ(DriversOn(), 0);
    const std::string expected = GetParam().applied ? "eyeshadow_2" : "";
    EXPECT_EQ(SpriteOf("model/eyeshadowL"), expected);
    EXPECT_EQ(SpriteOf("model/eyeshadowR"), expected);
    EXPECT_EQ(Model()->GetcMake()->eyeshadow, GetParam().applied ? 2 : -1);
    EXPECT_EQ(Panel()->cTime, GetParam().applied ? 1 : 0) << "applied strokes are counted for the sparkles";
    EXPECT_EQ(DabHeard(), GetParam().applied);

    TapPanel("allscroll/eyeshadow#3");
    Stroke(2, "eyeshadow", {Air(), "bg@260,-300", Air()});
    EXPECT_EQ(SpriteOf("model/eyeshadowL"), expected) << "a stroke in the air changes nothing";
    EXPECT_EQ(Model()->GetcMake()->eyeshadow, GetParam().applied ? 2 : -1);
    EXPECT_EQ(Panel()->cTime, GetParam().applied ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, StrokeTest,
                         testing::Values(StrokeCase{"NeverOnHerFace", {}, false, "bg@150,-250"},
                                         StrokeCase{"SideOneOnly", {"1"}, true, "bg@-420,-250"},
                                         StrokeCase{"SideTwoOnly", {"2"}, true, "bg@150,-250"},
                                         StrokeCase{"BothSides", {"1", "2"}, true, "bg@-420,-250"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MakeupTest, ThePaintShowsUnderTheBrushOnBothSidesWhileTheFingerMoves) {
    OpenMakeup();
    TurnTo(2);
    TapPanel("page2/eyeshadow");
    Press("page2/tools/eyeshadow");
    EXPECT_EQ(DriversOn(), 2);
    EXPECT_TRUE(Playing(MakeupGame::kBrushLoop));
    Over({Side("eyeshadow", "1", 43), Side("eyeshadow", "2", 43)});
    EXPECT_TRUE(Painted("eyeshadow", "1"));
    EXPECT_TRUE(Painted("eyeshadow", "2"));
    EXPECT_FALSE(Painted("eyeliner", "1")) << "only the tool's own area is painted";
    EXPECT_EQ(SpriteOf("model/eyeshadowL"), "") << "nothing goes on before the release";
    Release();
    EXPECT_FALSE(Playing(MakeupGame::kBrushLoop));
    EXPECT_EQ(SpriteOf("model/eyeshadowL"), "eyeshadow_1");
}

// The eyebrow pencil reports "eye": every fifth stroke sparkles hearts at her eyes.
TEST_F(MakeupTest, EveryFifthBrowStrokeSparklesHeartsAtHerEyes) {
    OpenMakeup();
    for (int stroke = 1; stroke <= 5; ++stroke) {
        Stroke(0, "eyebrow", {Side("eyebrow", "1"), Side("eyebrow", "2")});
        EXPECT_EQ(Clones("BlinheartSmall"), stroke == 5 ? 2 : 0) << "stroke " << stroke;
    }
    EXPECT_EQ(Clones("BlinStarSmall"), 0);
    EXPECT_EQ(Panel()->cTime, 0) << "the count starts again";
}

struct FirstItemCase {
    const char* name;
    bool pressCategory; // the category button is pressed, but no item
    friend void PrintTo(const FirstItemCase& c, std::ostream* out) { *out << c.name; }
};

class FirstItemTest : public MakeupTest, public testing::WithParamInterface<FirstItemCase> {};

TEST_P(FirstItemTest, AToolUsedBeforeAnyItemTapPaintsItemOne) {
    OpenMakeup();
    if (GetParam().pressCategory) TapPanel("page0/eyebrow");
    Press("page0/tools/eyebrow");
    EXPECT_EQ(PaintOf("eyebrow"), "eyebrow_1");
    Over({Side("eyebrow", "1"), Side("eyebrow", "2")});
    EXPECT_TRUE(Painted("eyebrow", "1"));
    Release();
    EXPECT_EQ(SpriteOf("model/eyebrowL"), "eyebrow_1");
    EXPECT_EQ(SpriteOf("model/eyebrowR"), "eyebrow_1");
    EXPECT_EQ(Model()->GetcMake()->eyebrow, 1);
}

INSTANTIATE_TEST_SUITE_P(Start, FirstItemTest,
                         testing::Values(FirstItemCase{"ToolOnly", false}, FirstItemCase{"CategoryPressed", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each tool puts on what it painted, even when another category was chosen in between.
TEST_F(MakeupTest, AToolPutsOnTheItemItPainted) {
    OpenMakeup();
    TurnTo(1);
    TapPanel("page1/eyeliner");
    TapPanel("allscroll/eyeliner#3");
    TapPanel("page1/eyelash");
    TapPanel("allscroll/eyelash#2");
    Stroke(1, "eyeliner", {Side("eyeliner", "1", 29), Side("eyeliner", "2", 29)});
    EXPECT_EQ(SpriteOf("model/eyelinerL"), "eyeliner_3");
    EXPECT_EQ(Model()->GetcMake()->eyeliner, 3);
    EXPECT_EQ(Model()->GetcMake()->eyelash, -1);
    Stroke(1, "eyelash", {Side("eyelash", "2", 32)});
    EXPECT_EQ(SpriteOf("model/eyelashR"), "eyelash_2");
}

// Lips are dragged out of their lists onto her mouth; the two kinds replace each other.
TEST_F(MakeupTest, LipsDraggedToHerMouthReplaceEachOther) {
    OpenMakeup();
    TurnTo(4);
    Press("lipstick#2");
    Over({"lipstick#2@0,130", "alldraw/mouth/1@-30,-84", "alldraw/mouth/1@30,-84"});
    EXPECT_EQ(SpriteOf("allfun/mouth"), "ui_lipstick2");
    EXPECT_TRUE(Painted("mouth", "1"));
    Release();
    EXPECT_EQ(SpriteOf("model/mouth"), "lipstick_2");
    EXPECT_FALSE(Painted("mouth", "1"));

    Press("blinglip#1");
    Over({"blinglip#1@0,-130", "alldraw/mouth/1@0,-84"});
    Release();
    EXPECT_EQ(SpriteOf("model/mouth"), "blinglip_1");
    EXPECT_EQ(Model()->GetcMake()->lipstick, -1);
    EXPECT_EQ(Model()->GetcMake()->blinglip, 1);
    EXPECT_EQ(Panel()->cTime, 0) << "the mouth is not counted for the sparkles";

    Press("lipstick#1");
    Over({"lipstick#1@0,130", Air()});
    Release();
    EXPECT_EQ(SpriteOf("model/mouth"), "blinglip_1") << "a lipstick that never reached her mouth";
}

// Leaving in the middle of a stroke: nothing keeps painting and the brush is not heard.
TEST_F(MakeupTest, LeavingMidStrokeLeavesNoPainterOnAndNoSound) {
    OpenMakeup();
    Press("page0/tools/eyebrow");
    Over({Side("eyebrow", "1")});
    ASSERT_EQ(DriversOn(), 2);
    ASSERT_TRUE(Playing(MakeupGame::kBrushLoop));
    Panel()->QuitBtnClick(nullptr);
    for (int i = 0; i < 600 && (Game() != nullptr || ResourcesManager::Instance()->nextSceneName != "choosegame"); ++i)
        demo.Step(1.0 / 60);
    ASSERT_EQ(Game(), nullptr) << "the makeup table is gone";
    EXPECT_FALSE(Playing(MakeupGame::kBrushLoop));
    Release();
    demo.Step(1);
    EXPECT_FALSE(Playing(MakeupGame::kBrushLoop));
}

} // namespace
