// The hair panel: the pages, the comb and machine modes, the top and fringe
// lists with their reset items, the locks, and the end of the visit with the
// hair record it leaves for the makeup table and the dressing room.
#include "HairFixture.h"

#include "engine/adnetwork/AdPage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lists/ScrollItem.h"

using namespace engine;

namespace {

using salon_test::HairTest;

// Adds to the hair fixture what the panel's tests share: turning pages, reading a tile's lock and
// finding a list's head item. The helpers look into the live scene, so a test calls OpenSalon
// first.
class PanelTest : public HairTest {
protected:
    // Steps 1.2 seconds after each tap, the last one too, so the caller goes on only when that
    // turn has had its time as well. With the default button, a count of 3 goes three pages
    // forward.
    void TurnPages(int count, const char* button = "rightBtn") {
        for (int i = 0; i < count; ++i) {
            TapButton(button);
            demo.Step(1.2);
        }
    }
    // Looks at ActiveInHierarchy, so a lock under a hidden parent counts as not shown. A missing
    // tile or a tile without a "lock" object also gives false, so a caller expecting false has to
    // know that the item exists.
    bool LockShown(ScrollView& list, int item) {
        ScrollItem* tile = list.GetItem(item);
        SceneObject* lock = tile != nullptr ? tile->LaidOut().FindDescendant("lock") : nullptr;
        return lock != nullptr && lock->ActiveInHierarchy();
    }
    // Returns whatever stands first in the list's content, or nullptr when the content is empty.
    // It doesn't look at the name, so the caller checks that it is "ResetBtn".
    SceneObject* ResetIn(ScrollView& list) {
        SceneObject* content = &list.content.Get()->Object();
        return content->ChildCount() > 0 ? content->Child(0) : nullptr;
    }
};

TEST_F(PanelTest, TheCombIconTakesTheCombOnlyOnceAColourIsChosen) {
    OpenSalon();
    TurnPages(3);
    // Without a colour the icon opens the colour list instead.
    Tap(At("Content/comb/comb/main"));
    demo.Step(0.5);
    EXPECT_FALSE(Shown("allfun/comb"));
    EXPECT_FALSE(Panel()->isbrush);
    // This one pick sets both the game's hairColor and the panel's isbrush. The later steps rest
    // on isbrush, which decides whether the icon brings the comb or the colour list.
    TapItem("colorScroll", 3);
    EXPECT_EQ(Game()->hairColor, 3);
    EXPECT_TRUE(Panel()->isbrush);
    EXPECT_EQ(InPanel("funscroll/Content/comb/comb/main/bg")->GetComponent<ui::Image>()->color, GameData::Instance().GetHairColor(3));
    demo.Step(1.2);
    // Pressed and held instead of tapped, because the comb is looked at and moved while the finger
    // is still down. Release below ends the drag before the machine is chosen.
    Press("Content/comb/comb/main");
    EXPECT_TRUE(Shown("allfun/comb")) << "now the comb comes to the finger";
    EXPECT_EQ(ColourOf("allfun/comb/color"), GameData::Instance().GetHairColor(3));
    finger->MoveTo({640, 700}, 6);
    Release();
    demo.Step(0.5);
    // The machine's button makes the colour a thing of the past.
    TapButton("machine");
    demo.Step(0.6);
    EXPECT_FALSE(Panel()->isbrush);
    // The same tap as at the start: with isbrush cleared, the earlier choice of colour 3 no longer
    // brings the comb.
    Tap(At("Content/comb/comb/main"));
    demo.Step(0.5);
    EXPECT_FALSE(Shown("allfun/comb"));
}

TEST_F(PanelTest, TheLastPagePaysOnceHidesThePageButtonsAndShowsSaveTenSecondsLater) {
    OpenSalon();
    // Read after the salon has opened, so the prize is checked as a difference and the test
    // doesn't depend on the balance the visit starts with.
    const int start = Diamonds();
    EXPECT_FALSE(InPanel("leftBtn")->ActiveSelf()) << "no way back from the first page";
    TurnPages(3);
    EXPECT_EQ(Diamonds(), start);
    TapButton("rightBtn");
    EXPECT_EQ(Panel()->cStep, CutGameUI::kLastPage);
    EXPECT_EQ(Diamonds(), start + CutGameUI::kPrize);
    EXPECT_FALSE(InPanel("rightBtn")->ActiveSelf());
    EXPECT_FALSE(InPanel("leftBtn")->ActiveSelf());
    // Pressed again by a quick finger before it hid, it pays no more.
    Panel()->RightBtnClick(nullptr);
    EXPECT_EQ(Diamonds(), start + CutGameUI::kPrize);
    // The two steps stand on either side of the ten second mark: at 9.5 seconds the button must
    // still be hidden, and at 10.1 it must be there.
    demo.Step(9.5);
    EXPECT_FALSE(InPanel("SaveBtn")->ActiveSelf());
    demo.Step(0.6);
    EXPECT_TRUE(InPanel("SaveBtn")->ActiveSelf());
    EXPECT_TRUE(InPanel("steps/4")->GetComponent<ui::Toggle>()->IsOn());
}

// Opens the fringes, the colours and the tops in turn, then the machine, and checks after each
// change that the list before has gone. No colour is picked on the way, since with one chosen the
// comb icon would no longer open the colour list.
TEST_F(PanelTest, OneListAtTheEdgeAtATime) {
    OpenSalon();
    TurnPages(3);
    TapButton("hairbang");
    demo.Step(1.3);
    EXPECT_TRUE(Panel()->hairbangScroll->Object().ActiveInHierarchy());
    Tap(At("Content/comb/comb/main"));
    demo.Step(0.5);
    EXPECT_FALSE(Panel()->hairbangScroll->Object().ActiveInHierarchy()) << "the fringes make way for the colours";
    TapButton("hairtop");
    demo.Step(1.3);
    // The colour list is judged by where it stands, an anchored x of 200, while the fringes and
    // tops are judged by being inactive.
    const auto& colours = ui::RectTransform::On(Panel()->colorScroll->Object());
    EXPECT_EQ(colours.GetAnchoredPosition().x, 200) << "the colours make way for the tops";
    TapButton("machine");
    demo.Step(0.5);
    EXPECT_FALSE(Panel()->hairtopScroll->Object().ActiveInHierarchy());
}

// One list with the button that opens it. GoogleTest finds PrintTo through the type, so a failure
// prints the case's name instead of its raw bytes.
struct ResetCase {
    const char* name;
    const char* button;
    const char* list;
    const char* shown; // what the item shows on the model
    friend void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }
};

class ResetTest : public PanelTest, public testing::WithParamInterface<ResetCase> {};

// Puts item 2 on the model, then taps the list's first item and expects the model to be without it
// again. Both lists go through the same steps.
TEST_P(ResetTest, TheItemAtTheHeadOfTheListTakesItOff) {
    OpenSalon();
    const ResetCase& c = GetParam();
    TurnPages(3);
    TapButton(c.button);
    demo.Step(1.3);
    // Only "hairtop" picks the tops and every other name falls to the fringes, so a case for a
    // third list needs a change here and in `top` below.
    ScrollView& list = *(std::string(c.list) == "hairtop" ? Panel()->hairtopScroll.Get() : Panel()->hairbangScroll.Get());
    EXPECT_TRUE(list.Object().ActiveInHierarchy());
    TapItem(c.list, 2);
    const bool top = std::string(c.list) == "hairtop";
    EXPECT_EQ(SpriteOf(c.shown), std::string(top ? "hairtop_2" : "hairbang_2"));
    SceneObject* reset = ResetIn(list);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->Name(), "ResetBtn");
    TapButton("ResetBtn");
    // Taking off shows in two ways: the top is checked by its sprite name becoming empty, the
    // fringe by its object no longer being shown.
    if (top) EXPECT_EQ(SpriteOf(c.shown), "");
    else EXPECT_FALSE(Shown(c.shown));
}

// The last argument names each instance after its case, as in
// Lists/ResetTest.TheItemAtTheHeadOfTheListTakesItOff/Top. Such names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, ResetTest,
                         testing::Values(ResetCase{"Top", "hairtop", "hairtop", "model/hairL/hairtop"},
                                         ResetCase{"Fringe", "hairbang", "hairbang", "model/hairL/hairbang"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PanelTest, ABoughtColourStaysOpenOnTheNextVisitAndAVideoOneLocksAgain) {
    OpenSalon();
    // ChangeDiamondNum takes a difference, so from a balance of 250 this adds 150 to reach 400.
    // The 100 left after the purchase then shows that item 15 cost 300.
    GameData::Instance().ChangeDiamondNum(400 - Diamonds());
    ScrollView* colours = Panel()->colorScroll.Get();
    ASSERT_TRUE(colours->GetItem(15)->isLocked);
    ASSERT_TRUE(colours->GetItem(20)->isLocked);
    Panel()->TriggerLock(colours, 15, 1); // the list's report of a touch on diamond-locked item 15
    EXPECT_TRUE(colours->GetItem(15)->isLocked) << "the lock page asks first";
    TapButton("BuyBtn");
    EXPECT_FALSE(colours->GetItem(15)->isLocked);
    EXPECT_EQ(Diamonds(), 100);
    // The last argument is the kind of lock: 1 led to the page's BuyBtn above, 2 leads to WatchBtn
    // here.
    Panel()->TriggerLock(colours, 20, 2);
    TapButton("WatchBtn");
    Panel()->ADReward("ScrollLock"); // the video watched to its end
    EXPECT_FALSE(colours->GetItem(20)->isLocked);

    Enter("cutgame");
    demo.Step(1);
    // Fetched again because the old pointer belongs to the panel of the visit before.
    colours = Panel()->colorScroll.Get();
    EXPECT_FALSE(colours->GetItem(15)->isLocked) << "bought for good";
    EXPECT_FALSE(LockShown(*colours, 15));
    EXPECT_TRUE(colours->GetItem(20)->isLocked) << "a video opens it for one visit";
    EXPECT_EQ(Diamonds(), 100);
}

TEST_F(PanelTest, AWandLockOpensWithAVideoForThisVisit) {
    OpenSalon();
    SceneObject* lock = InPanel("funscroll/Content/Lock");
    ASSERT_NE(lock, nullptr);
    Panel()->HairLockBtnClick(lock);
    EXPECT_FALSE(Panel()->hairLockTrans) << "nothing is asked before the child presses the ▶";
    TapButton("WatchBtn");
    // WatchBtn is what notes the lock in hairLockTrans, so the reward that follows concerns this
    // lock. Opening the lock page alone leaves it empty.
    EXPECT_EQ(Panel()->hairLockTrans.Get(), lock);
    Panel()->ADReward("HairLock");
    EXPECT_FALSE(lock->ActiveSelf());
    Enter("cutgame");
    EXPECT_TRUE(InPanel("funscroll/Content/Lock")->ActiveSelf());
}

// The end of the visit: the record, the celebration and the photo step, then the makeup table.
class RecordTest : public PanelTest {
protected:
    // Shows the button by hand and calls its handler directly, so a test can end the visit without
    // turning the pages or waiting ten seconds for the button.
    void Save() {
        SceneObject* save = InPanel("SaveBtn");
        save->SetActive(true);
        Panel()->SaveBtnClick(save);
    }
};

TEST_F(RecordTest, AnUnchangedVisitRecordsTheSalonsOwnHair) {
    OpenSalon();
    // A value this visit never sets: if saving only filled in fields, it would still be there
    // afterwards.
    GameData::Instance().cHair.hairtop = "left over";
    Save();
    const hairData& r = GameData::Instance().cHair;
    const hairData d;
    for (const std::string* name : {&r.hairLQ, &r.hairRQ}) EXPECT_EQ(*name, "hair_q");
    for (const std::string* name : {&r.hairLZ, &r.hairRZ}) EXPECT_EQ(*name, "hair_z");
    for (const std::string* name : {&r.hairLH, &r.hairRH}) EXPECT_EQ(*name, "hair_h");
    for (float size : {r.hairLQSize, r.hairLZSize, r.hairLHSize, r.hairRQSize, r.hairRZSize, r.hairRHSize}) EXPECT_EQ(size, 1);
    for (Color tint : {r.hairLQColor, r.hairLZColor, r.hairLHColor, r.hairRQColor, r.hairRZColor, r.hairRHColor})
        EXPECT_EQ(tint, hairData::kDefaultColor);
    EXPECT_EQ(r.hairtop, "") << "the record is replaced whole";
    EXPECT_EQ(r.hairbang, "");
    EXPECT_FALSE(r.isMachineColor);
    EXPECT_EQ(Panel()->currentStep, "shot");
    EXPECT_FALSE(InPanel("SaveBtn")->ActiveSelf());
    EXPECT_FALSE(InPanel("funscroll")->ActiveSelf());
    EXPECT_FALSE(InPanel("steps")->ActiveSelf()) << "the page dots go with the strip";
    demo.Step(2.1);
    EXPECT_TRUE(InPanel("SaveBtn")->ActiveSelf());
    EXPECT_TRUE(InPanel("CamBtn")->ActiveSelf());
    EXPECT_TRUE(Shown("heart"));
    // The first click wrote the record and began the photo step; this second one leaves for the
    // makeup table. The loop below allows 600 frames, ten seconds, and stops as soon as the scene
    // is named.
    Panel()->SaveBtnClick(InPanel("SaveBtn"));
    for (int i = 0; i < 600 && ResourcesManager::Instance()->nextSceneName != "makeup"; ++i) demo.Step(1.0 / 60);
    EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "makeup");
}

TEST_F(RecordTest, ShownPicturesSizesAndTintsGoIntoTheRecordAndAMachineHairAlone) {
    OpenSalon();
    Strand("hairL/q/hair").CutHair();                 // medium: the long picture at 0.8
    Strand("hairR/z/hair").CutHair();
    Strand("hairR/z/hair").CutHair();                 // short: the short picture at 1
    Strand("hairR/h/hair").ChangeHair(4);
    Strand("hairR/h/hair").ChangeHairColor(11);
    Game()->SethairTop(5);
    // Only the left half of the top is dyed, so the record must keep separate colours for left and
    // right.
    Strand("hairL/hairtop").ChangeHairColor(2);
    Game()->SethairBang(6);
    Strand("hairL/hairbang").ChangeHairColor(8);
    Game()->SaveHairData();
    const GameData& data = GameData::Instance();
    // A reference to the live record, not a copy, so these checks must come before the next
    // SaveHairData.
    const hairData& r = data.cHair;
    EXPECT_EQ(r.hairLQ, "hair_q");
    EXPECT_FLOAT_EQ(r.hairLQSize, 0.8f);
    EXPECT_EQ(r.hairRZ, "hair_z_d");
    EXPECT_FLOAT_EQ(r.hairRZSize, 1);
    EXPECT_EQ(r.hairRH, "hair4_h");
    EXPECT_EQ(r.hairRHColor, data.GetHairColor(11));
    EXPECT_EQ(r.hairtop, "hairtop_5");
    EXPECT_EQ(r.hairLtopColor, data.GetHairColor(2));
    EXPECT_EQ(r.hairRtopcolor, hairData::kDefaultColor) << "the right top keeps the salon's blond";
    EXPECT_EQ(r.hairbang, "hairbang_6");
    EXPECT_EQ(r.hairbangColor, data.GetHairColor(8));

    // Taken off again, the top and the fringe leave no trace.
    Game()->SethairTop(-1);
    Game()->SethairBang(-1);
    Game()->SaveHairData();
    EXPECT_EQ(data.cHair.hairtop, "");
    EXPECT_EQ(data.cHair.hairbang, "");

    // The machine's hair carries only itself.
    Game()->SetChoosePerm(3);
    Game()->SetChoosePerm(4);
    demo.Step(5.5);
    Game()->SaveHairData();
    const hairData& m = data.cHair;
    EXPECT_TRUE(m.isMachineColor);
    // Compared with the picture the model shows, so the test needs no fixed name for the machine's
    // result.
    EXPECT_EQ(m.machineHair, SpriteOf("model/hair"));
    // The cuts and dyes from above must not come through: hairLQSize goes from 0.8 back to 1, and
    // hairRH from "hair4_h" back to "hair_h".
    EXPECT_EQ(m.hairLQ, "hair_q");
    EXPECT_FLOAT_EQ(m.hairLQSize, 1);
    EXPECT_EQ(m.hairRH, "hair_h");
    EXPECT_EQ(m.hairRHColor, hairData::kDefaultColor);
    EXPECT_EQ(m.hairtop, "");
}

TEST_F(RecordTest, TheNextVisitStartsFromTheSalonsHairAndReplacesTheRecord) {
    OpenSalon();
    Strand("hairL/h/hair").CutHair();
    Game()->SethairBang(2);
    Save();
    // Makes sure the first visit left a fringe in the record; without it the empty fringe at the
    // end would prove nothing.
    ASSERT_EQ(GameData::Instance().cHair.hairbang, "hairbang_2");
    Enter("cutgame");
    EXPECT_EQ(Strand("hairL/h/hair").cutNum, 0) << "the salon never reads the record";
    EXPECT_FALSE(Shown("model/hairL/hairbang"));
    Save();
    EXPECT_EQ(GameData::Instance().cHair.hairbang, "");
    EXPECT_FLOAT_EQ(GameData::Instance().cHair.hairLHSize, 1);
}

} // namespace
