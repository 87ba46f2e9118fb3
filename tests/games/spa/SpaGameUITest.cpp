// The end of a spa visit and the video locks of its lists, over the shipped
// content with a scripted finger and the stand-in advert network.
#include "SpaFixture.h"

#include "ads/PluginManagerAD.h"
#include "ads/GoogleMobileAdsScript.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

using salon_test::SpaTest;

TEST_F(SpaTest, AVisitPaysFifteenAndTheNextButtonRestsDuringTheCelebration) {
    OpenSpa();
    PlayUpTo("SaveBtn");
    EXPECT_EQ(Diamonds(), diamondsBefore + 12) << "combing, conditioning, brushing and blushing";
    const std::optional<Vec2> next = Button("SaveBtn");
    ASSERT_TRUE(next.has_value());

    Tap(*next);
    EXPECT_FALSE(Button("SaveBtn").has_value());
    demo.Step(1);
    Tap(*next); // where it was: nothing there
    demo.Step(0.8);
    EXPECT_FALSE(Button("SaveBtn").has_value()) << "hidden for the whole celebration";
    EXPECT_EQ(Panel()->currentStep, "dress");
    EXPECT_EQ(Diamonds(), diamondsBefore + 12);

    demo.Step(0.5);
    EXPECT_EQ(Panel()->currentStep, "shot");
    EXPECT_TRUE(Find("heart")->ActiveSelf());
    demo.Step(3); // the diamonds fly to the counter
    EXPECT_EQ(Diamonds(), diamondsBefore + 15);
    const std::optional<Vec2> again = Button("SaveBtn");
    ASSERT_TRUE(again.has_value());
    Tap(*again);
    EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "cutgame");
    EXPECT_EQ(Diamonds(), diamondsBefore + 15) << "paid once";
}

class SpaVideoTest : public SpaTest {
protected:
    ScrollView& Hoods() { return *Panel()->hoodScroll.Get(); }
    bool LockShown(int item) {
        ScrollItem* tile = Hoods().GetItem(item);
        SceneObject* lock = tile != nullptr ? tile->LaidOut().FindDescendant("lock") : nullptr;
        return lock != nullptr && lock->ActiveInHierarchy();
    }
    bool AdvertUp() { return demo.engine.FindObject(AdObjects::kPage) != nullptr; }
    // A sideways stroke along the hood list brings its last hoods into view.
    void ScrollHoods() {
        const Vec2 from = At("choose/hood#3");
        finger->Press(from).Hold(4).MoveTo({from.x - 400, from.y}, 20).Release();
        Play();
        demo.Step(2);
    }
    // The finger takes hood `item` out of the list towards her head and holds it there.
    void TakeHood(int item) {
        const std::string tile = "choose/hood#" + std::to_string(item);
        Press(tile);
        Over({tile + "@0,-170"});
    }
};

TEST_F(SpaVideoTest, AWatchedVideoOpensAHoodForThisVisitOnly) {
    OpenSpa(1);
    PlayUpTo("choose/hood#2");
    demo.Step(2); // the videos of the network are in
    PluginManagerAD* ads = PluginManagerAD::Instance();
    ASSERT_TRUE(ads->googleads->IsRewardLoaded());
    ScrollHoods();
    ASSERT_NE(Hoods().GetItem(5), nullptr);
    ASSERT_TRUE(Hoods().GetItem(5)->isLocked);
    EXPECT_TRUE(LockShown(5));

    TakeHood(5);
    Release();
    EXPECT_FALSE(AdvertUp()) << "no video before the child chooses one";
    TapButton("WatchBtn");
    ASSERT_TRUE(AdvertUp()) << "the ▶ of the lock page plays the video";
    demo.Step(9);
    SceneObject* close = demo.engine.FindObject(AdObjects::kCloseButton);
    ASSERT_NE(close, nullptr);
    close->GetComponent<ui::Button>()->onClick.Invoke();
    demo.Step(0.5);
    EXPECT_FALSE(Hoods().GetItem(5)->isLocked);
    EXPECT_FALSE(LockShown(5));

    TakeHood(5);
    EXPECT_EQ(Game()->HeldTool(), Game()->hoodDrag.Get());
    EXPECT_EQ(SpriteOf("allFun/hood"), "ui_hood5");
    Release();

    // The next visit finds it locked again.
    Enter("spa");
    demo.Step(1);
    EXPECT_TRUE(Hoods().GetItem(5)->isLocked);
}

TEST_F(SpaVideoTest, WithoutAVideoTheHoodStaysLockedAndAnotherCanBeTaken) {
    OpenSpa(0);
    PlayUpTo("choose/hood#2");
    ScrollHoods();
    ASSERT_NE(Hoods().GetItem(5), nullptr);
    TakeHood(5);
    Release();
    TapButton("WatchBtn");
    demo.Step(1);
    EXPECT_FALSE(AdvertUp());
    EXPECT_TRUE(Hoods().GetItem(5)->isLocked);
    EXPECT_TRUE(LockShown(5)) << "still visibly locked";
    EXPECT_EQ(PluginManagerAD::Instance()->currentName, "") << "nothing is owed for it later";

    TakeHood(4);
    EXPECT_EQ(Game()->HeldTool(), Game()->hoodDrag.Get());
    Over({"model/head@0,130"});
    Release();
    demo.Step(1.5);
    EXPECT_TRUE(Shown("clean/hair"));
    EXPECT_EQ(SpriteOf("clean/hair/hood"), "hood4_1");
}

// The brush's timer ends while her finger still holds it: the advert it calls
// for waits for the finger to let go, and only then shows.
TEST_F(SpaVideoTest, TheAdvertAfterBrushingWaitsForTheFingerToLetGo) {
    OpenSpa(1);
    PluginManagerAD::Instance()->interstitialGap = 0; // the gap is its own rule; this is about the finger
    PlayUpTo("allchoose/haircomb");
    Press("allchoose/haircomb");
    Over({"model/head@-60,100", "model/head@60,100", "model/head@-60,100"});
    Wait(3); // past the brush's 2 s, the finger still on it
    EXPECT_FALSE(AdvertUp()) << "an advert must never open under a held finger";
    Release();
    demo.Step(0.5);
    EXPECT_TRUE(AdvertUp()) << "once the finger has let go, the break has come";
}

} // namespace
