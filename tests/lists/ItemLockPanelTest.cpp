/*
 * Checks how locked list items are sold: a tap on a lock opens a question page, and the answer
 * spends diamonds, plays a video or does nothing. The tests build a panel with lists under it,
 * touch items on the screen and then look at the lock, the diamond count, the stored key and the
 * advert manager. A diamond purchase is stored under a key and survives a restart, while an
 * opening by video lasts only as long as the list. MakePanel has to run before SellingList, which
 * uses the panel and its allScroll.
 */
#include "ListFixture.h"

#include "ads/AdsComponents.h"
#include "ads/PluginManagerAD.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/GameData.h"
#include "base/SalonConfig.h"
#include "lists/ItemLockPanel.h"
#include "pages/ADPageUI.h"
#include "pages/UI_ChoicePage.h"

using namespace engine;
using LockType = ScrollView::LockType;

namespace {

// A panel with the shared counter and an "allScroll" of lists, selling with
// diamonds (rule 1) and videos (rule 2); the advert manager on the local
// network, whose videos load in 0.5 s and play 6 s.
class ItemLockPanelTest : public salon_test::ListTest {
protected:
    // The scene owns what these point to. After a test destroys the panel, panel and allScroll
    // must not be used again.
    PluginManagerAD* ads = nullptr;
    ItemLockPanel* panel = nullptr;
    SceneObject* allScroll = nullptr;

    // The configuration, the component types and the network settings are put in place before the
    // base fixture starts and the Ads object is made.
    void SetUp() override {
        SalonConfig::Current() = SalonConfig{};
        SalonConfig::Current().adLoadDelay = 0.5;
        RegisterAdsComponents(ComponentRegistry::Instance());
        AdNetworkSettings network;
        network.closeButtonDelay = 3;
        network.videoLength = 6;
        engine->Get<AdNetwork>().Configure(network);
        salon_test::ListTest::SetUp();
        auto object = SceneObject::Create("Ads");
        ads = &object->AddComponent<PluginManagerAD>();
        SceneNow().Add(std::move(object));
        // Longer than the load delay of 0.5 s, so a video is ready when a test asks for one.
        StepSeconds(1);
    }
    void TearDown() override {
        salon_test::ListTest::TearDown();
        // The configuration is shared by the whole process, so it goes back to its defaults and
        // later tests do not inherit the short load delay.
        SalonConfig::Current() = SalonConfig{};
    }

    // The panel, woken; lists go under allScroll.
    void MakePanel() {
        // The tree is put together completely, counter and allScroll included, before it joins the
        // canvas. The pointers are then fetched from the placed object, because root has been
        // moved from.
        auto root = SceneObject::Create("UI");
        ui::RectTransform::On(*root).StretchToParent();
        auto& lockPanel = root->AddComponent<ItemLockPanel>();
        lockPanel.unlockKeyWord = "testDinamondLock";
        SearcherAssets assets;
        auto counter = ResourecesSearcher::Instance().GetCommonObject("DiamondCounter");
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // with a null panel.
        ASSERT_TRUE(counter);
        // The name matters: CounterText looks for "diamond/txt" under the panel.
        root->AddChild(counter->Clone(assets)).SetName("diamond");
        ui::RectTransform::On(root->CreateChild("allScroll")).StretchToParent();
        SceneObject& placed = canvas->AddChild(std::move(root));
        panel = placed.GetComponent<ItemLockPanel>();
        allScroll = placed.Find("allScroll");
        Step();
    }

    // "colorScroll": items 2, 3 and 5 for diamonds, 6 and 7 for videos.
    ScrollView& SellingList(bool videoOnly = false, const std::string& name = "colorScroll") {
        ListSpec spec;
        spec.count = 8;
        spec.view = {900, 120};
        spec.name = name;
        // The first rule leaves kind and picture at their defaults and sells for diamonds; the
        // second uses "lock_v" and sells for videos. Items 0, 1 and 4 are free.
        spec.locks = {Rule(LockType::CustomerNumber, {2, 3, 5}), Rule(LockType::CustomerNumber, {6, 7}, 0, "lock_v")};
        ScrollView& list = Built(MakeList(spec, allScroll));
        // The list gets one handler or the other. With the video-only one, even the diamond items
        // 2, 3 and 5 ask for a video.
        if (videoOnly) panel->ListenToVideoLocks(list);
        else panel->ListenToLocks(list);
        return list;
    }

    // The count can be changed only by a difference here, so going from 500 to 300 passes -200.
    static void SetDiamonds(int count) { GameData::Instance().ChangeDiamondNum(count - GameData::Instance().GetDiamondNum()); }
    // A key that was never stored reads as 0, the same as not bought.
    static int Key(const std::string& key) { return Platform::Get().Store().GetInt(key, 0); }
    std::string CounterText() const { return panel->Object().Find("diamond/txt")->GetComponent<ui::Text>()->text; }
    bool OfferOpen() const { return panel->Object().Find("ADPage") != nullptr; }
    // Returns null when no question is open, which the tests use to see that it has closed.
    UI_ChoicePage* Question() const {
        SceneObject* page = panel->Object().Find("ChoicePage");
        return page != nullptr ? page->GetComponent<UI_ChoicePage>() : nullptr;
    }
    // A button may exist on the page and still be hidden, so being active in the hierarchy is what
    // counts.
    bool Shows(const char* button) const {
        SceneObject* object = panel->Object().Find(std::string("ChoicePage/") + button);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The child answers the question page with one of its buttons, once the page takes presses.
    void Answer(const char* button) {
        SceneObject* object = panel->Object().Find(std::string("ChoicePage/") + button);
        ASSERT_NE(object, nullptr) << "no question page with " << button;
        // A tap during this settling time would not be taken as an answer.
        StepSeconds(UIManager::kPageSettleSeconds);
        Tap(ScreenOf(*object));
        Step();
    }
    void Restore() {
        // The restoring is a routine spread over frames, so it needs some steps before its result
        // can be checked.
        panel->StartRoutine(panel->InitializedScroll(allScroll));
        Step(5);
    }
};

TEST_F(ItemLockPanelTest, TheUnlockKeyIsTheListNameTheWordAndTheNumber) {
    MakePanel();
    ScrollView& list = SellingList();
    EXPECT_EQ(panel->UnlockKey(list, 3), "colorScrolltestDinamondLock3");
}

// The price is 300 and having exactly that is enough: 300 - 300 leaves 0, the item opens and its
// key is stored as 1.
TEST_F(ItemLockPanelTest, ThreeHundredDiamondsBuyTheItemForGood) {
    SetDiamonds(300);
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 3));
    ASSERT_NE(Question(), nullptr) << "a tap on a locked item only asks";
    EXPECT_TRUE(Shows(UI_ChoicePage::kBuyButton));
    EXPECT_FALSE(Shows(UI_ChoicePage::kWatchButton)) << "a diamond lock shows its price, not a video";
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 300) << "nothing is spent before her answer";
    Answer(UI_ChoicePage::kBuyButton);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 0);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 1);
    EXPECT_EQ(CounterText(), "0");
    EXPECT_FALSE(OfferOpen());
}

// One diamond short, the buy button opens the offer page and leaves the lock, the diamonds and the
// key untouched.
TEST_F(ItemLockPanelTest, TwoHundredNinetyNineDiamondsOpenTheOfferPageInstead) {
    SetDiamonds(299);
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 3));
    Answer(UI_ChoicePage::kBuyButton);
    EXPECT_TRUE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 299);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 0);
    ASSERT_TRUE(OfferOpen());

    // The page's own video pays 100; then the child taps again and buys.
    ADPageUI* page = panel->Object().Find("ADPage")->GetComponent<ADPageUI>();
    ASSERT_TRUE(page->onADPageClosed);
    // Stands in for the page's video by calling its closing callback with the reward: 299 + 100 =
    // 399. The item stays locked until it is bought, which leaves 399 - 300 = 99.
    page->onADPageClosed(100);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 399);
    // The offer page has to go before the next tap, which is meant for the list behind it.
    Destroy(&page->Object());
    StepSeconds(3); // the diamonds fly in and the counter catches up
    EXPECT_EQ(CounterText(), "399");
    Tap(ScreenOfItem(list, 3));
    Answer(UI_ChoicePage::kBuyButton);
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 99);
}

TEST_F(ItemLockPanelTest, AnItemAlreadyPaidForOpensWithoutChargingAgain) {
    SetDiamonds(300);
    // The purchase is in the store, but the list was built without restoring, so item 2 still
    // looks locked. The tap finds the key and opens it with no question and no charge.
    Platform::Get().Store().SetInt("colorScrolltestDinamondLock2", 1);
    MakePanel();
    ScrollView& list = SellingList(); // not restored yet
    Tap(ScreenOfItem(list, 2));
    EXPECT_FALSE(list.GetItem(2)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 300);
}

TEST_F(ItemLockPanelTest, AWatchedVideoOpensTheItemForThisVisitOnly) {
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 6));
    EXPECT_TRUE(ads->currentName.empty()) << "no video starts before the child presses its ▶";
    EXPECT_FALSE(engine->Get<AdNetwork>().IsShowingFullScreen());
    EXPECT_TRUE(Shows(UI_ChoicePage::kWatchButton));
    EXPECT_FALSE(Shows(UI_ChoicePage::kBuyButton));
    Answer(UI_ChoicePage::kWatchButton);
    // The advert is requested under the name "ScrollLock", and the panel remembers the list and
    // the number so that the reward can find its item.
    EXPECT_EQ(ads->currentName, "ScrollLock");
    EXPECT_EQ(panel->lockScroll.Get(), &list);
    EXPECT_EQ(panel->lockNum, 6);
    // Plays the whole 6 s video, by which time the close button, due after 3 s, is there. Closing
    // it brings the reward.
    StepSeconds(6);
    SceneObject* close = engine->FindObject(AdObjects::kCloseButton);
    ASSERT_NE(close, nullptr) << "no video on the screen";
    close->GetComponent<ui::Button>()->onClick.Invoke();
    Step();
    EXPECT_FALSE(list.GetItem(6)->isLocked);
    EXPECT_EQ(Key("colorScrolltestDinamondLock6"), 0) << "a video opening is not kept";

    // A new list of the same name has the same keys. Since the video stored none, item 6 starts
    // locked once more.
    Destroy(&list.Object());
    Step();
    ScrollView& again = SellingList();
    EXPECT_TRUE(again.GetItem(6)->isLocked) << "locked again when the list is built again";
}

TEST_F(ItemLockPanelTest, OnlyTheLatestVideoRequestAndOnlyItsRewardOpen) {
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 6));
    Answer(UI_ChoicePage::kNoButton); // the ✕: nothing asked
    EXPECT_TRUE(ads->currentName.empty());
    // Calls the handler directly with kind 2, a video, so that item 7 becomes the latest request
    // after item 6 was declined.
    panel->TriggerLock(&list, 7, 2);
    Answer(UI_ChoicePage::kWatchButton);
    // The advert manager announces all rewards through one event, so the panel has to pass over
    // names that are not its own.
    for (const char* other : {"HairLock", "ADDiamond", "Reward"}) ads->OnRewardRewarded.Invoke(other);
    EXPECT_TRUE(list.GetItem(7)->isLocked);
    ads->OnRewardRewarded.Invoke("ScrollLock");
    EXPECT_FALSE(list.GetItem(7)->isLocked);
    EXPECT_TRUE(list.GetItem(6)->isLocked);
}

// Item 3 is a diamond lock and 500 would pay for it, yet this handler offers the video and spends
// nothing. The opening is not stored, just as for a video lock.
TEST_F(ItemLockPanelTest, TheVideoOnlyHandlerAsksForAVideoWhateverTheKind) {
    SetDiamonds(500);
    MakePanel();
    ScrollView& list = SellingList(true);
    Tap(ScreenOfItem(list, 3));
    EXPECT_TRUE(Shows(UI_ChoicePage::kWatchButton));
    Answer(UI_ChoicePage::kWatchButton);
    EXPECT_EQ(ads->currentName, "ScrollLock");
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 500);
    EXPECT_FALSE(OfferOpen());
    ads->OnRewardRewarded.Invoke("ScrollLock");
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 0);
}

// A lock reached by a tap or by a drag out of the list only asks; the ✕ leaves
// everything as it was: no diamonds spent, no video, the item still locked.
TEST_F(ItemLockPanelTest, ALockAsksFirstAndItsCrossSpendsNothingAndPlaysNothing) {
    SetDiamonds(500);
    MakePanel();
    ScrollView& list = SellingList();
    list.canDrag = true; // as the play scenes' lists, whose items are pulled out onto the model
    struct Reach {
        const char* how;
        int item;
        Vec2 by;
    };
    // Reaches both kinds of lock both ways. The list's view is 120 high, so a drag of 160 upwards
    // leaves it; a zero offset makes the touch a tap. The rounds share one scene, so each one also
    // relies on the previous ✕ having changed nothing.
    for (const Reach& reach : {Reach{"tap", 3, {}}, Reach{"tap", 6, {}}, Reach{"drag up", 6, {0, 160}},
                               Reach{"drag up", 2, {0, 160}}}) {
        Touch(ScreenOfItem(list, reach.item), reach.by, 8);
        UI_ChoicePage* question = Question();
        ASSERT_NE(question, nullptr) << reach.how << " on item " << reach.item;
        ASSERT_TRUE(question->Object().Find("card/picture")->GetComponent<ui::Image>()->sprite)
            << "the question shows what it unlocks";
        // The page must show the picture of the very item that was touched.
        EXPECT_EQ(question->Object().Find("card/picture")->GetComponent<ui::Image>()->sprite,
                  list.GetItem(reach.item)->Picture()->sprite);
        Answer(UI_ChoicePage::kNoButton);
        EXPECT_EQ(Question(), nullptr) << reach.how << " on item " << reach.item;
        EXPECT_TRUE(list.GetItem(reach.item)->isLocked);
        EXPECT_EQ(GameData::Instance().GetDiamondNum(), 500);
        EXPECT_TRUE(ads->currentName.empty());
        EXPECT_FALSE(engine->Get<AdNetwork>().IsShowingFullScreen());
    }
}

TEST_F(ItemLockPanelTest, OtherKindsDoNothing) {
    SetDiamonds(500);
    MakePanel();
    ScrollView& list = SellingList();
    // Kind 3 is neither diamonds nor video, and the next call has a valid kind but no list. Both
    // must return without spending or playing anything.
    panel->TriggerLock(&list, 3, 3);
    panel->TriggerLock(nullptr, 3, 1);
    EXPECT_TRUE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 500);
    EXPECT_TRUE(ads->currentName.empty());
}

TEST_F(ItemLockPanelTest, AfterARestartBoughtItemsAreOpenAndTheOthersCarryThePrice) {
    // A key stored before the panel exists is what a purchase from an earlier run leaves behind.
    Platform::Get().Store().SetInt("colorScrolltestDinamondLock3", 1);
    MakePanel();
    ListSpec empty;
    empty.count = 0;
    empty.name = "empty";
    MakeList(empty, allScroll).ManualInit(); // builds nothing, and must not hold up the lists after it
    ScrollView& list = SellingList();
    Restore();
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    // Items 2 and 5 are the diamond locks still unsold, so they get the price label at a fixed
    // place and scale.
    for (int n : {2, 5}) {
        SceneObject* label = list.GetItem(n)->Object().Find("lock/txt");
        ASSERT_NE(label, nullptr) << "item " << n;
        EXPECT_EQ(ui::RectTransform::On(*label).GetAnchoredPosition(), (Vec2{-14, 4}));
        EXPECT_EQ(label->LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_TRUE(label->ActiveInHierarchy());
    }
    // No label where there is no price to show: 1 was never locked, 3 is bought, and 6 and 7 open
    // by video.
    for (int n : {1, 3, 6, 7}) EXPECT_EQ(list.GetItem(n)->Object().Find("lock/txt"), nullptr) << "item " << n;

    // Buying a labelled item takes its label with its lock.
    SetDiamonds(300);
    Tap(ScreenOfItem(list, 5));
    Answer(UI_ChoicePage::kBuyButton);
    // The label is a child of the lock, so removing the lock object removes both.
    EXPECT_EQ(list.GetItem(5)->Object().Find("lock"), nullptr);
}

TEST_F(ItemLockPanelTest, RestoringWaitsForEachListInTurn) {
    Platform::Get().Store().SetInt("secondtestDinamondLock2", 1);
    MakePanel();
    ScrollView& first = SellingList(false, "first");
    ListSpec spec;
    spec.name = "second";
    spec.locks = {Rule(LockType::CustomerNumber, {2})};
    // Made but not built, so the routine finds it without items.
    ScrollView& second = MakeList(spec, allScroll);
    panel->StartRoutine(panel->InitializedScroll(allScroll));
    Step(3);
    // The first list is already labelled while the second is still empty: the routine works
    // through the lists in order and waits at one that is not ready.
    EXPECT_NE(first.GetItem(2)->Object().Find("lock/txt"), nullptr);
    EXPECT_TRUE(second.itemList.empty());
    // Once the list has its items, two frames are enough for the waiting routine to go on and open
    // the bought item 2.
    Built(second);
    Step(2);
    EXPECT_FALSE(second.GetItem(2)->isLocked);
}

TEST_F(ItemLockPanelTest, ADestroyedPanelStopsListeningForRewards) {
    MakePanel();
    ScrollView& list = SellingList();
    // Taken while the panel is listening, so exactly one listener fewer is expected after it is
    // destroyed.
    const size_t listening = ads->OnRewardRewarded.Count();
    Tap(ScreenOfItem(list, 6));
    Destroy(&panel->Object());
    Step();
    EXPECT_EQ(ads->OnRewardRewarded.Count(), listening - 1);
    // Nothing is left to check but that this call does not reach the destroyed panel. The list has
    // gone with it, since it lay under allScroll.
    ads->OnRewardRewarded.Invoke("ScrollLock");
}

} // namespace
