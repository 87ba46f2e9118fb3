// The makeup panel: its pages, category lists, locks and the two-press save,
// over the shipped content with a scripted finger and the stand-in advert network.
#include "MakeupFixture.h"

#include "ads/GoogleMobileAdsScript.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "base/ResourecesSearcher.h"

using namespace engine;

namespace {

using salon_test::MakeupTest;

// Walks the pages up and back down. Pages count from 0, so five turns reach the last one, and the
// strip moves 800 to the left for each: page 3 stands at -2400.
TEST_F(MakeupTest, TheArrowsTurnSixPagesAndTheLastShowsTheSave) {
    OpenMakeup();
    EXPECT_FALSE(PanelShows("leftBtn"));
    EXPECT_FALSE(PanelShows("SaveBtn"));
    ui::RectTransform& strip = ui::RectTransform::On(*Panel()->ContentTrans.Get());
    for (int page = 1; page <= 6; ++page) {
        // On the last page the arrow is gone; pressed all the same, it stays there.
        if (page < 6) TapPanel("rightBtn");
        else Panel()->RightBtnClick(nullptr);
        // The sixth round presses on from page 5, so min(6, 5) expects the panel to stay at 5.
        const int expected = std::min(page, 5);
        EXPECT_EQ(Panel()->cStep, expected);
        EXPECT_FLOAT_EQ(strip.GetAnchoredPosition().x, -800.0f * static_cast<float>(expected));
        EXPECT_TRUE(PanelShows("leftBtn"));
        // The checks below compare with the round number, which no longer equals the page: in
        // round 6 "page == 5" would expect the save to be hidden.
        if (page == 6) break;
        EXPECT_EQ(PanelShows("rightBtn"), page < 5) << page;
        EXPECT_EQ(PanelShows("SaveBtn"), page == 5) << page;
        EXPECT_TRUE(InPanel("steps/" + std::to_string(expected))->GetComponent<ui::Toggle>()->IsOn());
        EXPECT_FALSE(InPanel("steps/" + std::to_string(expected - 1))->GetComponent<ui::Toggle>()->IsOn());
    }
    for (int page = 4; page >= 0; --page) {
        TapPanel("leftBtn");
        EXPECT_EQ(Panel()->cStep, page);
        EXPECT_FLOAT_EQ(strip.GetAnchoredPosition().x, -800.0f * static_cast<float>(page));
    }
    EXPECT_FALSE(PanelShows("leftBtn"));
    EXPECT_TRUE(PanelShows("rightBtn"));
    EXPECT_TRUE(PanelShows("SaveBtn")) << "once shown, the save stays";
}

// Item 3 is chosen between two presses of the same category button. The second press must bring
// the paint on both sides and chooseNumber back to 1, while her face stays bare, since only a
// stroke puts eye shadow on.
TEST_F(MakeupTest, ACategoryPressedAgainReloadsItsFirstItem) {
    OpenMakeup();
    TurnTo(2);
    TapPanel("page2/eyeshadow");
    EXPECT_TRUE(PanelShows("allscroll/eyeshadow"));
    EXPECT_TRUE(PanelShows("allfun/Content/funpointerdown/eyeshadow")) << "the hint at the tool";
    TapPanel("allscroll/eyeshadow#3");
    EXPECT_EQ(PaintOf("eyeshadow", "2"), "eyeshadow_3");
    EXPECT_EQ(Game()->chooseNumber, 3);
    ScrollView* list = Panel()->eyeshadow.Get();
    EXPECT_EQ(list->GetItem(3)->Background()->GetComponent<ui::Image>()->sprite->Name(), "choose_2");

    TapPanel("page2/eyeshadow");
    EXPECT_TRUE(PanelShows("allscroll/eyeshadow"));
    EXPECT_EQ(PaintOf("eyeshadow", "1"), "eyeshadow_1");
    EXPECT_EQ(PaintOf("eyeshadow", "2"), "eyeshadow_1");
    EXPECT_EQ(Game()->chooseNumber, 1);
    EXPECT_EQ(SpriteOf("model/eyeshadowL"), "") << "choosing puts nothing on";

    // Another category's list replaces it.
    TapPanel("rightBtn");
    // The tap on the arrow went from page 2 to page 3, so the list is already closed before the
    // blusher button is pressed.
    EXPECT_FALSE(PanelShows("allscroll/eyeshadow")) << "turning the page puts the list away";
    TapPanel("page3/blusher");
    EXPECT_TRUE(PanelShows("allscroll/blusher"));
    EXPECT_FALSE(PanelShows("allfun/Content/funpointerdown/eyeshadow"));
    EXPECT_EQ(Panel()->cChoose, "blusher");
}

// Eyes, earrings and necklaces go on at a tap; every fourth is celebrated.
TEST_F(MakeupTest, WornItemsGoOnAtATap) {
    OpenMakeup();
    TapPanel("page0/eye");
    TapPanel("allscroll/eye#2");
    EXPECT_EQ(SpriteOf("model/eyeL"), "eye_2");
    EXPECT_EQ(SpriteOf("model/eyeR"), "eye_2");
    TurnTo(5);
    TapPanel("page5/earrings");
    TapPanel("allscroll/earrings#3");
    EXPECT_EQ(SpriteOf("model/earringL"), "earring_3");
    TapPanel("page5/necklace");
    TapPanel("allscroll/necklace#1");
    EXPECT_EQ(SpriteOf("model/necklace"), "neck_1");
    const makeupdata& record = *Model()->GetcMake();
    EXPECT_EQ(record.eyes, 2);
    EXPECT_EQ(record.earrings, 3);
    EXPECT_EQ(record.necklace, 1);
    // One tap each on eyes, earrings and necklace makes 3. The next tap changes the necklace
    // already worn and still counts as the fourth, which sets the count back to 0.
    EXPECT_EQ(Panel()->cpartNum, 3);
    TapPanel("allscroll/necklace#2");
    EXPECT_EQ(Panel()->cpartNum, 0);
}

// The sparkle by the mirror pays three diamonds on every eighth tap.
TEST_F(MakeupTest, EveryEighthTapOnTheSparklePaysThreeDiamonds) {
    OpenMakeup();
    for (int tap = 1; tap <= 7; ++tap) Tap(At("sparkle"));
    // The wait gives a payment that arrives late the time to show; without it, diamonds paid too
    // early, on the seventh tap, could be missed.
    demo.Step(3);
    EXPECT_EQ(Diamonds(), diamondsBefore);
    Tap(At("sparkle"));
    demo.Step(3);
    EXPECT_EQ(Diamonds(), diamondsBefore + 3);
    EXPECT_EQ(Panel()->chooseclickNum, 0);
}

// Quitting keeps the look saved before; only the first save press hands over the
// model's own record, which then follows what she wears until the scene ends.
TEST_F(MakeupTest, OnlyTheFirstSavePressReplacesTheStoredMakeup) {
    // The records are compared as pointers throughout, because the test is about which object is
    // stored and not only about equal values. The 4 in the old record marks it: neither the 2
    // chosen on the first visit nor the 3 saved on the second may be written into it.
    OpenMakeup();
    auto before = std::make_shared<makeupdata>();
    before->eyes = 4;
    GameData::Instance().cMake = before;
    TapPanel("page0/eye");
    TapPanel("allscroll/eye#2");
    TapPanel("QuitBtn");
    // Leaving takes a while, so this steps for up to 600 frames, ten seconds, until the table is
    // gone and the next scene is named.
    for (int i = 0; i < 600 && (Game() != nullptr || ResourcesManager::Instance()->nextSceneName != "choosegame"); ++i)
        demo.Step(1.0 / 60);
    EXPECT_EQ(GameData::Instance().cMake, before);
    EXPECT_EQ(before->eyes, 4);

    // The game is already launched, so only the scene is entered again; the stored record must
    // survive that.
    EnterMakeup();
    EXPECT_EQ(Model()->GetcMake()->eyes, -1) << "each visit starts from her own face";
    TapPanel("page0/eye");
    TapPanel("allscroll/eye#3");
    TurnTo(5);
    TapPanel("SaveBtn");
    EXPECT_EQ(GameData::Instance().cMake, Model()->GetcMake());
    EXPECT_EQ(GameData::Instance().cMake->eyes, 3);
    EXPECT_EQ(before->eyes, 4);
    // TapPanel has already stepped 1.3 seconds since the press, and the buttons are still hidden.
    // After 2.2 seconds more the camera and save buttons are back, and the second press moves on
    // to the dress-up scene.
    EXPECT_FALSE(PanelShows("allfun"));
    EXPECT_FALSE(PanelShows("allscroll"));
    EXPECT_FALSE(PanelShows("rightBtn"));
    EXPECT_FALSE(PanelShows("leftBtn"));
    EXPECT_FALSE(PanelShows("SaveBtn"));
    EXPECT_FALSE(PanelShows("CamBtn"));
    EXPECT_EQ(Panel()->currentStep, "shot");
    demo.Step(2.2);
    EXPECT_TRUE(PanelShows("CamBtn"));
    EXPECT_TRUE(PanelShows("SaveBtn"));
    EXPECT_TRUE(Find("heart")->ActiveSelf());
    Model()->ChangeEye(6);
    EXPECT_EQ(GameData::Instance().cMake->eyes, 6) << "the stored record is the model's own";

    TapPanel("SaveBtn");
    EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "dressup");
}

TEST_F(MakeupTest, DiamondsBoughtOnAnEarlierVisitStayOpen) {
    // The game is set up first so that the purchase is in the store before the panel starts and
    // reads it. The key is the list's name, "makeupDinamondLock" and the item number.
    demo.SetUpGame();
    Platform::Get().Store().SetInt("eyemakeupDinamondLock9", 1);
    OpenMakeup();
    demo.Step(1.5);
    ScrollView* eyes = Panel()->eye.Get();
    ASSERT_NE(eyes->GetItem(10), nullptr);
    EXPECT_FALSE(eyes->GetItem(9)->isLocked) << "bought before";
    // Item 10 was not bought, so it shows that only the stored item opens and not the whole list.
    EXPECT_TRUE(eyes->GetItem(10)->isLocked);
    for (ScrollView* list : {Panel()->eye.Get(), Panel()->blush.Get(), Panel()->necklace.Get()})
        EXPECT_EQ(list->OnTriggerLock.Count(), 1u) << "a list open at the start hears its locks";
}

// A list closed at the moment the panel starts is left out of the lock contract:
// it hears no locks and nothing bought is restored in it.
TEST_F(MakeupTest, AListClosedWhenThePanelStartsHearsNoLocksAndIsNotRestored) {
    // Both lists have item 9 bought, so the only difference between them is whether the list was
    // open when the panel started.
    demo.SetUpGame();
    Platform::Get().Store().SetInt("eyemakeupDinamondLock9", 1);
    Platform::Get().Store().SetInt("necklacemakeupDinamondLock9", 1);
    OpenMakeup();
    // A second panel from the same layout, its necklace list closed before it starts.
    const auto layout = ResourecesSearcher::Instance().GetObject("UI", 0);
    ASSERT_NE(layout, nullptr);
    SearcherAssets assets;
    SceneObject* copy = Instantiate(*layout, Panel()->Object().Parent(), assets);
    ASSERT_NE(copy, nullptr);
    // This has to come before the next step: the closed list must be in place when the copy
    // starts.
    copy->Find("allscroll/necklace")->SetActive(false);
    demo.Step(1.5);
    MakeupUI* panel = copy->GetComponent<MakeupUI>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->necklace->OnTriggerLock.Count(), 0u);
    EXPECT_EQ(panel->eye->OnTriggerLock.Count(), 1u);
    EXPECT_FALSE(panel->eye->GetItem(9)->isLocked) << "restored in the open list";
    // Opening the list later does not make up for the missed start: item 9 stays locked although
    // its key is in the store.
    panel->necklace->Object().SetActive(true);
    demo.Step(1.5);
    ASSERT_NE(panel->necklace->GetItem(9), nullptr);
    EXPECT_TRUE(panel->necklace->GetItem(9)->isLocked) << "not restored in the closed one";
    Destroy(copy);
}

class LipVideoTest : public MakeupTest {
protected:
    ScrollView& Lipsticks() { return *Panel()->lipstick.Get(); }
    bool AdvertUp() { return demo.engine.FindObject(AdObjects::kPage) != nullptr; }
    // Drags the list 300 to the left three times to bring the later items in, with a second after
    // each for the list to settle. The place is looked up again before each drag.
    void ScrollLipsticks() {
        for (int i = 0; i < 3; ++i) {
            const Vec2 from = At("allfun/Content/lipstick");
            finger->Press(from).Hold(4).MoveTo({from.x - 300, from.y}, 20).Release();
            Play();
            demo.Step(1);
        }
    }
    // Pulls the lipstick up out of its list and then to her mouth, but keeps the finger down: the
    // caller must call Release() for the drop to happen.
    void TakeLipstick(int item) {
        const std::string tile = "lipstick#" + std::to_string(item);
        Press(tile);
        Over({tile + "@0,130", "alldraw/mouth/1@0,-84"});
    }
};

// A lip locked in its list opens only by a video, even for a child with diamonds
// to spare, and only for this visit.
TEST_F(LipVideoTest, ALockedLipOpensByVideoForThisVisitOnly) {
    OpenMakeup(1);
    // With so many diamonds, a lip that stays locked cannot be put down to a child who has too
    // few.
    GameData::Instance().ChangeDiamondNum(1000);
    const int diamonds = Diamonds();
    TurnTo(4);
    demo.Step(2); // the videos of the network are in
    // The video must be loaded before the lock is tried, or a failure below would say nothing
    // about the lock.
    ASSERT_TRUE(PluginManagerAD::Instance()->googleads->IsRewardLoaded());
    ScrollLipsticks();
    ASSERT_NE(Lipsticks().GetItem(11), nullptr);
    ASSERT_TRUE(Lipsticks().GetItem(11)->isLocked);

    // The first pull only brings up the question: no diamonds go, no purchase is stored and no
    // video starts. Her mouth still has its own sprite while the video plays.
    TakeLipstick(11);
    Release();
    EXPECT_EQ(Diamonds(), diamonds) << "lips are not sold for diamonds";
    EXPECT_FALSE(Platform::Get().Store().HasKey("lipstickmakeupDinamondLock11"));
    EXPECT_FALSE(AdvertUp()) << "no video before the child chooses one";
    TapButton("WatchBtn");
    ASSERT_TRUE(AdvertUp()) << "the ▶ of the lock page plays the video";
    EXPECT_EQ(SpriteOf("model/mouth"), "mouth1");
    // The video is given nine seconds to run before its close button is pressed; the lock is
    // checked only after the page is closed.
    demo.Step(9);
    SceneObject* close = demo.engine.FindObject(AdObjects::kCloseButton);
    ASSERT_NE(close, nullptr);
    close->GetComponent<ui::Button>()->onClick.Invoke();
    demo.Step(0.5);
    EXPECT_FALSE(Lipsticks().GetItem(11)->isLocked);

    // The same pull that was refused before now puts the lipstick on at the release.
    TakeLipstick(11);
    Release();
    EXPECT_EQ(SpriteOf("model/mouth"), "lipstick_11");

    // The unlocking lived only in the list of the last visit; with no key in the store, the new
    // scene has nothing to restore it from.
    EnterMakeup();
    demo.Step(1);
    EXPECT_TRUE(Lipsticks().GetItem(11)->isLocked) << "locked again on the next visit";
}

} // namespace
