// The hair scene: the hand tools on the strands, the prize for every tenth
// use, the perm machine, tops and fringes, the touches switched off while
// anything works, and the hair record it saves.
#include "HairFixture.h"

#include "engine/physics2d/TriggerArea.h"

#include <set>

using namespace engine;

namespace {

using salon_test::HairTest;

// The paths start below the model, as Strand takes them; lookups by scene path need "model/" in
// front.
constexpr const char* kStrands[] = {"hairL/q/hair", "hairL/z/hair", "hairL/h/hair",
                                    "hairR/q/hair", "hairR/z/hair", "hairR/h/hair"};

// Uses the tools as a child does, with the finger on the strip's icons. The tests on the plain
// HairTest call the game or the strands directly instead.
class ToolTest : public HairTest {
protected:
    // Takes a tool from the strip to a place and lets go; returns the strand chosen at the release.
    HairCollider* UseOn(const std::string& icon, const std::string& place) {
        Press("Content/" + icon);
        Over({place});
        // The choice has to be read before the release: it is cleared by the time the tool has
        // finished, so a later look would find null. A release over no strand returns null.
        SceneObject* chosen = Game()->chooseHair.Get();
        Release();
        // Long enough for the tool to finish, so the next use starts with touches back on and the
        // icon in the strip.
        demo.Step(2.2);
        return chosen != nullptr ? chosen->GetComponent<HairCollider>() : nullptr;
    }
    bool AnyRed() {
        // Red here is exactly the tint a strand takes under a tool, so hair of some other reddish
        // colour does not count.
        for (const char* path : kStrands)
            if (ColourOf("model/" + std::string(path)) == Color{1, 0, 0, 1}) return true;
        return false;
    }
};

TEST_F(ToolTest, TheStrandUnderTheScissorsAtTheReleaseIsCutAndLosesItsRed) {
    OpenSalon();
    Press("Content/shear/main");
    EXPECT_TRUE(Shown("allfun/shear"));
    EXPECT_FALSE(TouchesOn()) << "the panel ignores touches while a tool is held";
    // The numbers after the @ are an offset from the strand, here to its lower part.
    Over({"model/hairL/q/hair@-34,-88"});
    SceneObject* chosen = Game()->chooseHair.Get();
    ASSERT_NE(chosen, nullptr);
    // The strand is held by its own reference from here on, because chooseHair is null again once
    // the cut is done.
    HairCollider& strand = *chosen->GetComponent<HairCollider>();
    EXPECT_EQ(ColourOf("model/hairL/q/hair"), Color(1, 0, 0, 1)) << "the strand under the tool shows red";
    Release();
    // The order matters: the release gives the strand its own tint back at once, while touches and
    // the cut wait for the scissors. A cut at the release would already show as 1 below.
    EXPECT_FALSE(AnyRed()) << "its own tint is back before the cut";
    EXPECT_FALSE(TouchesOn()) << "and touches stay off while the scissors work";
    EXPECT_EQ(strand.cutNum, 0) << "the cut lands when the scissors finish";
    demo.Step(1.2);
    EXPECT_TRUE(TouchesOn());
    EXPECT_EQ(strand.cutNum, 1);
    EXPECT_FALSE(Shown("allfun/shear"));
    EXPECT_TRUE(Find("allfun/shear/shearCol")->ActiveSelf()) << "ready for the next cut";
    EXPECT_EQ(Game()->chooseHair.Get(), nullptr);
    EXPECT_TRUE(InPanel("funscroll/Content/shear/main")->ActiveSelf()) << "the icon is back in the strip";
    EXPECT_FALSE(AnyRed());
}

// Each strand takes the tool over its own lower part, clear of the other two, however the
// others are cut: brought straight up from below the hair, as the autoplay does, to where it aims.
TEST_F(ToolTest, EveryStrandIsTheOneChosenOverItsOwnLowerPart) {
    OpenSalon();
    struct Place {
        const char* strand;
        int dx, dy;
    };
    // The right side mirrors the left: the same heights, with the sideways offset turned round.
    const Place places[] = {{"hairL/q/hair", -34, -88}, {"hairL/z/hair", -55, -91}, {"hairL/h/hair", -66, -94},
                            {"hairR/q/hair", 34, -88},  {"hairR/z/hair", 55, -91},  {"hairR/h/hair", 66, -94}};
    // The height is passed apart from the place, so one place serves for the start of the move as
    // well. For hairL/q the finger starts at -88 - 240 = -328 and rises to -88.
    const auto at = [](const Place& p, int dy) {
        return "model/" + std::string(p.strand) + "@" + std::to_string(p.dx) + "," + std::to_string(dy);
    };
    // Each round finds the strands at another length: long, then medium, then short. Since every
    // cut changes a strand before its neighbour's turn, mixed lengths are covered too. The third
    // cut finds nothing left to shorten, which is why the count ends at 2 and not 3.
    for (int round = 0; round < 3; ++round)
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(p.strand) + " in round " + std::to_string(round));
            Press("Content/shear/main");
            Over({at(p, p.dy - 240), at(p, p.dy)});
            SceneObject* chosen = Game()->chooseHair.Get();
            Release();
            demo.Step(2.2);
            EXPECT_EQ(chosen, &Strand(p.strand).Object());
        }
    for (const Place& p : places) EXPECT_EQ(Strand(p.strand).cutNum, 2) << p.strand;
}

TEST_F(ToolTest, ALetGoAwayFromTheHairChangesNothing) {
    OpenSalon();
    std::vector<int> before;
    for (const char* path : kStrands) before.push_back(Strand(path).cutNum);
    Press("Content/shear/main");
    finger->MoveTo({640, 690}, 10).Hold(2);
    Play();
    Release();
    EXPECT_TRUE(TouchesOn()) << "nothing to do, so touches come back at once";
    EXPECT_FALSE(Shown("allfun/shear"));
    EXPECT_TRUE(InPanel("funscroll/Content/shear/main")->ActiveSelf());
    // Longer than a cut takes, so one that was wrongly started at the release would have landed by
    // now.
    demo.Step(1.5);
    for (size_t i = 0; i < std::size(kStrands); ++i) EXPECT_EQ(Strand(kStrands[i]).cutNum, before[i]);
}

TEST_F(ToolTest, ReleasedJustAsItLeavesAStrandAtMostOneStrandChangesAndNoneStaysRed) {
    OpenSalon();
    Press("Content/shear/main");
    Over({"model/hairL/q/hair@-34,-88"});
    SceneObject* chosen = Game()->chooseHair.Get();
    ASSERT_NE(chosen, nullptr);
    // Off the hair and up in the same frame: the exit notice comes after the release.
    finger->MoveTo({640, 700}, 1).Release();
    Play();
    demo.Step(1.5);
    // The strand just left is skipped, as it may or may not be cut depending on which notice comes
    // first; both outcomes are allowed. The other five must stay as they were.
    for (const char* path : kStrands)
        if (&Strand(path).Object() != chosen) {
            EXPECT_EQ(Strand(path).cutNum, 0) << path << ": only the strand it left may change";
        }
    EXPECT_FALSE(AnyRed());
    EXPECT_TRUE(TouchesOn());
}

// A small tool area of the game's own, at a place of the play plane.
SceneObject& AddToolArea(CutGame& game, const char* name, Vec3 at) {
    // The area hangs under the game's object, so it goes away with the scene and the tests need
    // not remove it.
    SceneObject& tool = game.Object().CreateChild(name);
    // The tag is what a strand looks for in an area that touches it; without it the area would go
    // unnoticed.
    tool.tag = HairCollider::kToolTag;
    auto& area = tool.AddComponent<TriggerArea>();
    area.shape = AreaShape::Circle;
    area.radius = 0.05f;
    tool.SetPosition(at);
    return tool;
}

TEST_F(HairTest, AStrandUnderTwoToolAreasStaysChosenUntilBothLeave) {
    OpenSalon();
    SceneObject* strandObject = Find("model/hairR/h/hair");
    HairCollider& strand = Strand("hairR/h/hair");
    // The strand's place is taken from its trigger area and not from its sprite, since the area
    // decides what counts as touched.
    const Vec2 at = strandObject->GetComponent<TriggerArea>()->GetWorldShape().center;
    std::vector<SceneObject*> tools;
    // Both at the lower end, where no other strand reaches.
    for (const char* name : {"areaA", "areaB"}) tools.push_back(&AddToolArea(*Game(), name, {at.x, at.y - 0.9f, 0}));
    // Moving an area has no effect by itself: the physics has to step before the strand is told,
    // so a short step follows each move.
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), strandObject);
    EXPECT_TRUE(strand.IsTouched());
    // Far off the hair, where an area touches no strand. Only one of the two leaves, so a strand
    // that forgot its tools at the first exit would lose its red here.
    tools[0]->SetPosition({6, -3, 0});
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), strandObject) << "the other area is still over it";
    EXPECT_EQ(ColourOf("model/hairR/h/hair"), Color(1, 0, 0, 1));
    tools[1]->SetPosition({6, -3, 0});
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), nullptr);
    EXPECT_EQ(ColourOf("model/hairR/h/hair"), strand.startColor);
}

// A tool drawn across one strand onto another: the strand it crossed last is
// chosen, and once it leaves that one the strand it is still over is chosen again.
TEST_F(HairTest, AToolLeavingTheStrandChosenLastKeepsTheOneItIsStillOver) {
    OpenSalon();
    const auto lowerEnd = [this](const std::string& path) {
        const Vec2 at = Find("model/" + path)->GetComponent<TriggerArea>()->GetWorldShape().center;
        return Vec3{at.x, at.y - 0.9f, 0}; // where no other strand reaches
    };
    // Both areas start off the hair, so the order in which the strands are touched is set by the
    // moves below and not by the creation.
    std::vector<SceneObject*> tools;
    for (const char* name : {"areaA", "areaB"}) tools.push_back(&AddToolArea(*Game(), name, {6, -3, 0}));
    SceneObject* first = Find("model/hairR/h/hair");
    SceneObject* second = Find("model/hairL/h/hair");
    tools[0]->SetPosition(lowerEnd("hairR/h/hair"));
    demo.Step(0.1);
    // The second strand takes over the choice and the red while the first is still under its tool,
    // so being touched and being chosen are two different things.
    tools[1]->SetPosition(lowerEnd("hairL/h/hair"));
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), second) << "the strand crossed last";
    EXPECT_EQ(ColourOf("model/hairR/h/hair"), Strand("hairR/h/hair").startColor);
    // When the chosen strand is left, the choice goes back to the one still touched instead of to
    // null, and the red moves with it.
    tools[1]->SetPosition({6, -3, 0});
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), first) << "still under a tool";
    EXPECT_EQ(ColourOf("model/hairR/h/hair"), Color(1, 0, 0, 1));
    EXPECT_EQ(ColourOf("model/hairL/h/hair"), Strand("hairL/h/hair").startColor);
    tools[0]->SetPosition({6, -3, 0});
    demo.Step(0.1);
    EXPECT_EQ(Game()->chooseHair.Get(), nullptr);
    EXPECT_EQ(ColourOf("model/hairR/h/hair"), Strand("hairR/h/hair").startColor);
}

// One strand with the sorting order expected of it when short. Back strands give the ordinary
// front order, so the test expects no change for them.
struct LengthCase {
    const char* name;
    const char* strand;
    int frontOrder; // the sorting order a short strand takes; 40 stays 40 off the front
    // Lets the test framework print the case by its name instead of as raw bytes.
    friend void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }
};

class LengthTest : public HairTest, public testing::WithParamInterface<LengthCase> {};

// The lengths are held as cutNum 0 for long, 1 for medium and 2 for short. Medium is the long
// picture squeezed to 0.8, while short is a picture of its own, ending in _d, at full scale.
// Cutting stops at 2 and growing at 0.
TEST_P(LengthTest, ThreeCutsGoMediumShortShortAndThreeGrowthsMediumLongLong) {
    OpenSalon();
    const LengthCase& c = GetParam();
    HairCollider& strand = Strand(c.strand);
    // The squeeze sits on the strand's parent, not on the strand itself.
    SceneObject* segment = strand.Object().Parent();
    const auto* renderer = strand.Object().GetComponent<SpriteRenderer>();
    // Read before the first cut, so the short picture's name can be derived from whatever style
    // the strand starts with.
    const std::string base = SpriteOf(&strand.Object());
    struct Step {
        bool cut;
        int cutNum;
        float scale;
        bool shortSprite;
    };
    // The third and the sixth step repeat the one before them: a cut of short hair and a growth of
    // long hair must leave all four values alone.
    const Step steps[] = {{true, 1, 0.8f, false},  {true, 2, 1, true},     {true, 2, 1, true},
                          {false, 1, 0.8f, false}, {false, 0, 1, false}, {false, 0, 1, false}};
    for (const Step& step : steps) {
        if (step.cut) strand.CutHair();
        else strand.AddHair();
        EXPECT_EQ(strand.cutNum, step.cutNum);
        EXPECT_FLOAT_EQ(segment->LocalScale().y, step.scale);
        EXPECT_EQ(SpriteOf(&strand.Object()), step.shortSprite ? base + "_d" : base);
        EXPECT_EQ(renderer->sortingOrder, step.shortSprite ? c.frontOrder : HairCollider::kFrontOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(Strands, LengthTest,
                         testing::Values(LengthCase{"LeftFront", "hairL/q/hair", HairCollider::kShortFrontOrder},
                                         LengthCase{"RightFront", "hairR/q/hair", HairCollider::kShortFrontOrder},
                                         LengthCase{"LeftBack", "hairL/h/hair", HairCollider::kFrontOrder}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HairTest, AShortStrandRestyledShowsTheNewStylesShortPictureAndGrowsIntoItsLongOne) {
    OpenSalon();
    HairCollider& strand = Strand("hairL/z/hair");
    // Two cuts are needed to reach the short picture; one would only squeeze the long one.
    strand.CutHair();
    strand.CutHair();
    // Style 3 on a z strand makes hair3_z, and the length adds the _d. hairName stays without the
    // ending, so growing can go back to the long picture of the new style.
    strand.ChangeHair(3);
    EXPECT_EQ(strand.hairName, "hair3_z");
    EXPECT_EQ(SpriteOf("model/hairL/z/hair"), "hair3_z_d");
    EXPECT_EQ(strand.cutNum, 2) << "a new style keeps the length";
    strand.AddHair();
    EXPECT_EQ(SpriteOf("model/hairL/z/hair"), "hair3_z");
    EXPECT_FLOAT_EQ(Find("model/hairL/z")->LocalScale().y, 0.8f);
    strand.ChangeHairColor(12);
    EXPECT_EQ(ColourOf("model/hairL/z/hair"), GameData::Instance().GetHairColor(12));
    // The tint a tool leaves behind is taken back to startColor, so if this still held the old
    // colour, the new one would vanish after the next tool passed.
    EXPECT_EQ(strand.startColor, GameData::Instance().GetHairColor(12)) << "the new colour is its own now";
}

TEST_F(ToolTest, EveryTenthCutOrRestylePaysThreeDiamondsAndColouringDoesNotCount) {
    OpenSalon();
    const int start = Diamonds();
    // All nine go to the same strand. It is short after the second, but the later cuts count as
    // uses all the same.
    for (int i = 0; i < 9; ++i) ASSERT_NE(UseOn("shear/main", "model/hairR/h/hair@66,-94"), nullptr) << "cut " << i + 1;
    EXPECT_EQ(Diamonds(), start) << "nine cuts pay nothing";
    // A colouring is a use of the comb, but no counted one; the comb is on the fourth page.
    for (int page = 0; page < 3; ++page) {
        TapButton("rightBtn");
        demo.Step(1.2);
    }
    // The colour has to be picked before the comb is taken, as the comb puts on the colour chosen
    // last.
    Panel()->ColorClick(4, -1);
    demo.Step(0.6);
    Press("Content/comb/comb/main");
    Over({"model/hairR/h/hair@66,-94"});
    // The cut strand lies over its neighbour there; which of the two the comb
    // finds depends on where the fixed steps fall in the move.
    const Ref<SceneObject> combed = Game()->chooseHair.Get();
    ASSERT_TRUE(combed.IsAlive());
    Release();
    demo.Step(2.2);
    EXPECT_EQ(combed->GetComponent<SpriteRenderer>()->color, GameData::Instance().GetHairColor(4));
    EXPECT_EQ(Diamonds(), start) << "nine cuts and a colouring pay nothing";
    // The count stands at nine after ten uses, which shows that the colouring was left out rather
    // than paid late.
    EXPECT_EQ(Game()->sethairNum, 9);
    // Three pages back to the scissors, one for each page turned before.
    for (int page = 0; page < 3; ++page) {
        TapButton("leftBtn");
        demo.Step(1.2);
    }
    // The tenth counted use pays the prize and sets the count back to 0, so the next prize needs
    // ten more.
    ASSERT_NE(UseOn("shear/main", "model/hairR/h/hair@66,-94"), nullptr);
    EXPECT_EQ(Diamonds(), start + CutGame::kPrize) << "the tenth cut pays";
    EXPECT_EQ(Game()->sethairNum, 0);
}

// Runs the machine with bottles a then b and returns the colour number it shows.
class MachineTest : public HairTest {
protected:
    // The second bottle starts the machine. Smoke shows 1.1 s later, touches are still off at 3.6
    // s, and by 6.1 s all is done, the bottles are gone, and the loose strands have given way to
    // one whole picture with its own background.
    int RunMachine(int a, int b) {
        CutGame& game = *Game();
        game.SetChoosePerm(a);
        EXPECT_EQ(SpriteOf("permroot/perm/bottle1"), "ui_bottle" + std::to_string(a));
        EXPECT_TRUE(TouchesOn()) << "one bottle waits for the other";
        game.SetChoosePerm(b);
        EXPECT_EQ(SpriteOf("permroot/perm/bottle2"), "ui_bottle" + std::to_string(b));
        EXPECT_FALSE(TouchesOn()) << "nothing answers while the machine works";
        demo.Step(1.1);
        EXPECT_TRUE(Shown("permroot/perm/smoke"));
        demo.Step(2.5);
        EXPECT_FALSE(TouchesOn());
        demo.Step(2.5);
        EXPECT_TRUE(TouchesOn());
        EXPECT_EQ(SpriteOf("permroot/perm/bottle1"), "");
        EXPECT_FALSE(Shown("permroot/perm/smoke"));
        EXPECT_FALSE(Shown("model/hairL"));
        EXPECT_FALSE(Shown("model/hairR"));
        EXPECT_TRUE(Shown("model/hair"));
        const std::string shown = SpriteOf("model/hair");
        EXPECT_EQ(SpriteOf("model/hair/hairbg"), shown + "_h");
        // Takes the number behind the ten characters of "haircolor_", so haircolor_13 gives 13. A
        // picture with another name gives -1, which matches no expected colour.
        return shown.rfind("haircolor_", 0) == 0 ? std::stoi(shown.substr(10)) : -1;
    }
};

// Bottle n brings the colours 2n - 1 and 2n: 2 gives 3 and 4, 5 gives 9 and 10, 7 gives 13 and 14.
// The pick among them varies, so the test runs many times and asks for more than two different
// results, which one bottle alone could not give.
TEST_F(MachineTest, TwoBottlesGiveOneOfTheirFourColoursAndNoOther) {
    OpenSalon();
    std::set<int> seen;
    for (int run = 0; run < 12; ++run) {
        const int v = RunMachine(2, 5);
        EXPECT_TRUE(v == 3 || v == 4 || v == 9 || v == 10) << "colour " << v;
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 2u) << "both bottles give their colours";
    const int same = RunMachine(7, 7);
    EXPECT_TRUE(same == 13 || same == 14) << "one bottle twice gives its own two";
}

TEST_F(MachineTest, TheCombAfterTheMachineBringsBackTheStrandsAsTheyWereLeft) {
    OpenSalon();
    HairCollider& strand = Strand("hairL/q/hair");
    // The strand gets a length, a style and a colour of its own first, so a return to the default
    // hair would show in any of the three.
    strand.CutHair();
    strand.CutHair();
    strand.ChangeHair(2);
    strand.ChangeHairColor(9);
    RunMachine(1, 3);
    SceneObject* comb = InPanel("funscroll/Content/comb/comb");
    ASSERT_NE(comb, nullptr);
    // Choosing the comb is enough to bring the strands back; it need not be used on the hair.
    Panel()->combBtnClick(comb);
    demo.Step(0.6);
    EXPECT_TRUE(Shown("model/hairL"));
    EXPECT_TRUE(Shown("model/hairR"));
    EXPECT_FALSE(Shown("model/hair"));
    // Style 2 on a q strand, with the ending of the short length.
    EXPECT_EQ(SpriteOf("model/hairL/q/hair"), "hair2_q_d");
    EXPECT_EQ(ColourOf("model/hairL/q/hair"), GameData::Instance().GetHairColor(9));
}

TEST_F(HairTest, AFringeHidesBothFrontStrandsAndTakingItOffShowsThemAsTheyWere) {
    OpenSalon();
    // One cut beforehand makes the right strand differ from a new one, so the checks at the end
    // can tell restored hair from reset hair.
    Strand("hairR/q/hair").CutHair();
    Game()->SethairBang(3);
    EXPECT_TRUE(Shown("model/hairL/hairbang"));
    EXPECT_EQ(SpriteOf("model/hairL/hairbang"), "hairbang_3");
    // The fringe hangs on the left side only, yet it has to hide the front strand of both sides.
    EXPECT_FALSE(Shown("model/hairL/q"));
    EXPECT_FALSE(Shown("model/hairR/q"));
    Game()->SethairBang(-1);
    EXPECT_FALSE(Shown("model/hairL/hairbang"));
    EXPECT_TRUE(Shown("model/hairL/q"));
    EXPECT_TRUE(Shown("model/hairR/q"));
    EXPECT_EQ(Strand("hairR/q/hair").cutNum, 1);
    EXPECT_FLOAT_EQ(Find("model/hairR/q")->LocalScale().y, 0.8f);

    // Unlike the fringe, a top has an object on each side, and both take the same picture; -1
    // empties both.
    Game()->SethairTop(4);
    EXPECT_EQ(SpriteOf("model/hairL/hairtop"), "hairtop_4");
    EXPECT_EQ(SpriteOf("model/hairR/hairtop"), "hairtop_4");
    Game()->SethairTop(-1);
    EXPECT_EQ(SpriteOf("model/hairL/hairtop"), "");
    EXPECT_EQ(SpriteOf("model/hairR/hairtop"), "");
}

// A moment at which the child may leave, chosen by kind in the test's switch.
struct LeaveCase {
    const char* name;
    int kind; // 0 a tool held, 1 a tool at work after its release, 2 the machine running
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeaveTest : public ToolTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingWhileSomethingWorksGivesTheNextSceneItsTouches) {
    OpenSalon();
    switch (GetParam().kind) {
    case 0:
        Press("Content/pilatory/main");
        Over({"model/hairL/h/hair@-66,-94"});
        break;
    case 1:
        Press("Content/pilatory/main");
        Over({"model/hairL/h/hair@-66,-94"});
        Release();
        // Makes sure the release really started the tool; otherwise this case would leave an idle
        // scene.
        ASSERT_NE(Game()->WorkingTool(), nullptr);
        break;
    default:
        Game()->SetChoosePerm(1);
        Game()->SetChoosePerm(2);
        // Well inside the machine's run, which is still going 3.6 s after the second bottle.
        demo.Step(1.5);
        break;
    }
    // Each case has to reach this point with touches off, or the check at the end would pass
    // without anything having been given back.
    ASSERT_FALSE(TouchesOn());
    Panel()->QuitBtnClick(nullptr);
    // Steps a frame at a time until the old game is gone and the game choice is named, for at most
    // 600 frames, or 10 s, so a failed change ends the loop instead of hanging the test.
    for (int i = 0; i < 600 && (Game() != nullptr || ResourcesManager::Instance()->nextSceneName != "choosegame"); ++i)
        demo.Step(1.0 / 60);
    // With a tool held the finger is still down, so it is lifted only after the scene has gone.
    // Touches must therefore come back through the leaving itself, not through an ordinary
    // release.
    finger->Release();
    demo.Step(2);
    EXPECT_EQ(Game(), nullptr);
    EXPECT_TRUE(TouchesOn()) << "the game choice answers the child";
}

INSTANTIATE_TEST_SUITE_P(Moments, LeaveTest,
                         testing::Values(LeaveCase{"ToolHeld", 0}, LeaveCase{"ToolAtWork", 1}, LeaveCase{"MachineRunning", 2}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
