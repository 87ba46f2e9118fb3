// The spa's steps where timing, order or a second finger decide what happens,
// played over the shipped content with a scripted finger.
#include "SpaFixture.h"

#include "games/spa/SpacleanCollider.h"

#include <set>

using namespace engine;

namespace {

using salon_test::SpaTest;
using Loops = std::vector<std::string>;

TEST_F(SpaTest, TheDryerDriesOnlyWhenHeldThreeSecondsInOneGo) {
    OpenSpa();
    PlayUpTo("allchoose/dryer");
    SceneObject* hair = Find("model/hairpoint");
    ASSERT_NE(hair, nullptr);

    double pressed = Now();
    Press("allchoose/dryer");
    Over({"model/head@150,60"});
    EXPECT_EQ(Looping(), Loops{"dry"});
    Until(pressed + 2.9);
    EXPECT_NE(hair->LocalEulerAngles().z, 0) << "the hair sways under the dryer";
    Release();
    EXPECT_FALSE(Done("dryer")) << "let go after 2.9 s";
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_EQ(hair->LocalEulerAngles().z, 0);
    EXPECT_TRUE(Shown("allchoose/dryer")) << "the icon is back to try again";
    demo.Step(1);
    EXPECT_FALSE(Done("dryer")) << "the timer of the first try was cancelled";

    // Held again: the three seconds start afresh and end with the finger still down.
    pressed = Now();
    Press("allchoose/dryer");
    Over({"model/head@150,60"});
    Until(pressed + 2.9);
    EXPECT_FALSE(Done("dryer")) << "the first try's time does not count";
    Until(pressed + 3.05);
    ASSERT_TRUE(finger->IsIdle());
    EXPECT_TRUE(Done("dryer"));
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_EQ(Game()->HeldTool(), nullptr);
    EXPECT_FALSE(Shown("allFun/dryer"));
    EXPECT_FALSE(Shown("model/hairpoint/water"));
    EXPECT_EQ(hair->LocalEulerAngles().z, 0);

    // Letting go afterwards changes nothing, and the brush is next.
    Release();
    demo.Step(1);
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_EQ(hair->LocalEulerAngles().z, 0);
    Press("allchoose/haircomb");
    EXPECT_EQ(Game()->HeldTool(), Game()->haircomb.Get());
    Release();
}

struct BrushCase {
    const char* name;
    bool holdOn; // the finger stays on the hair past the two seconds
    friend void PrintTo(const BrushCase& c, std::ostream* out) { *out << c.name; }
};

class BrushTest : public SpaTest, public testing::WithParamInterface<BrushCase> {};

TEST_P(BrushTest, BrushingCompletesTwoSecondsAfterThePickUp) {
    OpenSpa();
    PlayUpTo("allchoose/haircomb");
    const int before = Diamonds();
    const double pressed = Now();
    Press("allchoose/haircomb");
    EXPECT_EQ(Looping(), Loops{"shu"});
    if (!GetParam().holdOn) Release();
    else Over({"model/head@-60,100", "model/head@60,100"});
    Until(pressed + 1.9);
    EXPECT_FALSE(Done("haircomb"));
    Until(pressed + 2.1);
    EXPECT_TRUE(Done("haircomb"));
    EXPECT_EQ(SpriteOf("model/hairpoint/hair"), "hair4");
    EXPECT_EQ(SpriteOf("model/hairpoint/hair_back"), "hair4_back");
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_FALSE(Shown("allFun/haircomb"));
    EXPECT_EQ(Game()->HeldTool(), nullptr);
    if (GetParam().holdOn) Release();
    demo.Step(1.5);
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_EQ(Diamonds(), before + 3);
    // The hood list comes into view and the cream is next.
    EXPECT_NEAR(ui::RectTransform::On(Panel()->hoodScroll->Object()).GetAnchoredPosition().y, -415, 1);
    EXPECT_TRUE(Shown("allchoose/cream/choose"));
}

INSTANTIATE_TEST_SUITE_P(Release, BrushTest,
                         testing::Values(BrushCase{"AtOnce", false}, BrushCase{"AfterTheTimer", true}),
                         [](const testing::TestParamInfo<BrushCase>& p) { return p.param.name; });

struct TakeOffCase {
    const char* name;
    const char* first;
    const char* second;
    friend void PrintTo(const TakeOffCase& c, std::ostream* out) { *out << c.name; }
};

class TakeOffTest : public SpaTest, public testing::WithParamInterface<TakeOffCase> {};

// Her hair comes back, and the perfumes come into view, when the second of apron and hood is off.
TEST_P(TakeOffTest, TheHairIsBackWhenBothAreOff) {
    OpenSpa();
    PlayUpTo("clean/apron");
    ScrollView* perfumes = Panel()->perfumeScroll.Get();
    ASSERT_NE(perfumes, nullptr);
    const auto perfumesAt = [&] { return ui::RectTransform::On(perfumes->Object()).GetAnchoredPosition().y; };
    const float hidden = perfumesAt();

    Tap(At(GetParam().first));
    demo.Step(2.5);
    EXPECT_FALSE(Shown(GetParam().first));
    EXPECT_FALSE(Shown("model/hairpoint")) << "one is still on";
    EXPECT_TRUE(Shown("clean/hair"));
    EXPECT_EQ(perfumesAt(), hidden);

    Tap(At(GetParam().second));
    demo.Step(0.5);
    EXPECT_TRUE(Shown("model/hairpoint"));
    EXPECT_FALSE(Shown("clean/hair"));
    demo.Step(1.2);
    EXPECT_EQ(perfumesAt(), hidden) << "the perfumes wait 2 s";
    demo.Step(1.5);
    EXPECT_NEAR(perfumesAt(), -315, 1);
    EXPECT_TRUE(perfumes->Object().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Order, TakeOffTest,
                         testing::Values(TakeOffCase{"ApronFirst", "clean/apron", "clean/hair/hood"},
                                         TakeOffCase{"HoodFirst", "clean/hair/hood", "clean/apron"}),
                         [](const testing::TestParamInfo<TakeOffCase>& p) { return p.param.name; });

// The shampoo's own bubbles join the foam targets: left unrinsed, one keeps the rinse open.
TEST_F(SpaTest, FoamMadeByTheShampooMustBeRinsedToo) {
    OpenSpa();
    PlayUpTo("allchoose/shampoo/shampoo");
    SceneObject* foam = Find("clean/bubble");
    ASSERT_NE(foam, nullptr);
    const size_t places = foam->ChildCount();
    const auto bubbles = [&](size_t from) {
        std::vector<SpacleanCollider*> found;
        for (size_t i = from; i < foam->ChildCount(); ++i)
            if (auto* bubble = foam->Child(i)->GetComponent<SpacleanCollider>()) found.push_back(bubble);
        return found;
    };
    const std::vector<SpacleanCollider*> fixed = bubbles(0);

    // Over the seven places of the foam, then down to the lower edge of her hair.
    Press("allchoose/shampoo/shampoo");
    Over({"clean/bubble/4", "clean/bubble/1", "clean/bubble/6", "clean/bubble/3", "clean/bubble/7", "clean/bubble/2",
          "clean/bubble/5"});
    const Vec3 hair = Find("model/hairpoint/hair")->Position();
    finger->MoveTo(ScreenOf({hair.x, hair.y - 0.95f, 0}), 20).Hold(4);
    Play();
    Release();
    ASSERT_TRUE(Done("shampoo"));
    const std::vector<SpacleanCollider*> made = bubbles(places);
    ASSERT_GE(made.size(), 5u) << "a stroke over the hair fills it with foam";
    for (const SpacleanCollider* bubble : made) EXPECT_TRUE(bubble->isCol);
    SpacleanCollider* low = made.front();
    for (SpacleanCollider* bubble : made)
        if (bubble->Object().Position().y < low->Object().Position().y) low = bubble;

    // The shower round the top of her head, over every place of the foam and not near its lower edge.
    demo.Step(1.5);
    Press("allchoose/spray");
    EXPECT_EQ(Looping(), Loops{"water"});
    for (const Vec3 around : {Vec3{4, -4.5f, 0}, Vec3{-6.5f, -4.5f, 0}, Vec3{-6.5f, 1.5f, 0}}) {
        finger->MoveTo(ScreenOf(around), 20);
        Play();
    }
    Over({"clean/bubble/4@15,100", "clean/bubble/1@15,100", "clean/bubble/6@15,100", "clean/bubble/3@15,100",
          "clean/bubble/7@15,100", "clean/bubble/2@15,100", "clean/bubble/5@15,100"});
    Release();
    EXPECT_EQ(Looping(), Loops{});
    for (const SpacleanCollider* bubble : fixed) EXPECT_FALSE(bubble->isCol) << bubble->Object().Name();
    ASSERT_TRUE(low->isCol) << "the shower reached the lowest bubble; the test's stroke must miss it";
    EXPECT_FALSE(Done("spray")) << "foam is left on her hair";

    Press("allchoose/spray");
    Over({low->Object().Path() + "@15,100"});
    Release();
    for (const SpacleanCollider* bubble : made) EXPECT_FALSE(bubble->isCol);
    EXPECT_TRUE(Done("spray"));
}

// Each page of the shelf shows only its own tools once it has slid in.
TEST_F(SpaTest, ThePageLeftBehindTakesItsTickedToolsAlong) {
    OpenSpa();
    PlayUpTo("allchoose/dryer");
    demo.Step(1.5);
    for (const char* done : {"apron", "comb", "shampoo", "spray", "condi", "spraycondi"})
        EXPECT_FALSE(Shown(std::string("allchoose/") + done)) << done;
    for (const char* next : {"dryer", "haircomb", "cream", "spraycream", "blush"})
        EXPECT_TRUE(Shown(std::string("allchoose/") + next)) << next;
}

TEST_F(SpaTest, ThePerfumeShowsNineDifferentSparklesOfFifteen) {
    OpenSpa();
    PlayUpTo("SaveBtn");
    SceneObject* sparkles = Find("clean/perfume");
    ASSERT_NE(sparkles, nullptr);
    ASSERT_EQ(sparkles->ChildCount(), 15u);
    const auto shown = [&] {
        std::set<std::string> names;
        for (size_t i = 0; i < sparkles->ChildCount(); ++i)
            if (sparkles->Child(i)->ActiveSelf()) names.insert(sparkles->Child(i)->Name());
        return names;
    };
    EXPECT_EQ(shown().size(), 9u);
    EXPECT_TRUE(Button("SaveBtn").has_value());

    // Draw after draw: always nine, and over many draws every sparkle has its turn.
    std::set<std::string> ever;
    for (int draw = 0; draw < 60; ++draw) {
        Game()->SetAllhairPerfume(nullptr);
        ASSERT_TRUE(shown().empty());
        Game()->RandomShowPerfume();
        const std::set<std::string> names = shown();
        ASSERT_EQ(names.size(), 9u) << "draw " << draw;
        ever.insert(names.begin(), names.end());
    }
    EXPECT_EQ(ever.size(), 15u);
}

struct HeldCase {
    const char* name;
    const char* upTo;  // the step whose tool is held
    const char* icon;
    std::vector<std::string> over;
    const char* loop;
    friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

class HeldToolTest : public SpaTest, public testing::WithParamInterface<HeldCase> {
protected:
    void Hold() {
        OpenSpa();
        PlayUpTo(GetParam().upTo);
        Press(GetParam().icon);
        Over(GetParam().over);
        ASSERT_NE(Game()->HeldTool(), nullptr);
        EXPECT_EQ(Looping(), Loops{GetParam().loop});
    }
};

// Leaving the spa with a tool in the hand: nothing of the spa goes on sounding.
TEST_P(HeldToolTest, LeavingTheSpaStopsEveryLoop) {
    Hold();
    Panel()->QuitBtnClick(nullptr);
    for (int i = 0; i < 600 && Game() != nullptr; ++i) demo.Step(1.0 / 60);
    EXPECT_EQ(Game(), nullptr) << "the spa is gone";
    EXPECT_EQ(Looping(), Loops{});
    Release();
    demo.Step(4);
    EXPECT_EQ(Looping(), Loops{});

    // And the next visit starts clean: the apron comes to the finger as on the first.
    Enter("spa");
    EXPECT_EQ(Looping(), Loops{});
    Press("allchoose/apron");
    EXPECT_EQ(Game()->HeldTool(), Game()->apronDrag.Get());
    Release();
    EXPECT_TRUE(Done("apron"));
}

// A second finger on another tool while one is held is ignored; letting go leaves nothing behind.
TEST_P(HeldToolTest, ASecondToolCannotBeTakenWhileOneIsHeld) {
    Hold();
    SpriteDrag* held = Game()->HeldTool();
    SceneObject* shelf = Find("allchoose");
    for (size_t i = 0; i < shelf->ChildCount(); ++i) {
        SceneObject& icon = *shelf->Child(i);
        SceneObject* touched = icon.Find(icon.Name()) != nullptr ? icon.Find(icon.Name()) : &icon;
        if (auto* touch = touched->GetComponent<SpriteTouch>()) Game()->ChooseSpriteClick(touch);
    }
    Game()->Sethood(2, {640, 360, 0}, -1);
    Game()->SetPerfume(1, {640, 360, 0}, -1);
    EXPECT_EQ(Game()->HeldTool(), held);
    SceneObject* tools = Find("allFun");
    for (size_t i = 0; i < tools->ChildCount(); ++i) {
        if (tools->Child(i) == &held->Object()) continue;
        EXPECT_FALSE(tools->Child(i)->ActiveSelf()) << tools->Child(i)->Name();
    }

    Release();
    demo.Step(1);
    EXPECT_EQ(Looping(), Loops{});
    EXPECT_EQ(Game()->HeldTool(), nullptr);
    EXPECT_FALSE(held->Object().ActiveSelf());
    EXPECT_TRUE(Shown(GetParam().icon)) << "its icon is back on the shelf";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, HeldToolTest,
    testing::Values(HeldCase{"Comb", "allchoose/comb", "allchoose/comb", {"clean/comb/1"}, "shu"},
                    HeldCase{"Shower", "allchoose/spray", "allchoose/spray", {"clean/bubble/4@15,100"}, "water"},
                    HeldCase{"Dryer", "allchoose/dryer", "allchoose/dryer", {"model/head@150,60"}, "dry"},
                    HeldCase{"Cream", "allchoose/cream/cream", "allchoose/cream/cream", {"model/head@-60,-20"}, "mo"},
                    HeldCase{"Blush", "allchoose/blush/blush", "allchoose/blush/blush", {}, "shua"}),
    [](const testing::TestParamInfo<HeldCase>& p) { return p.param.name; });

} // namespace
