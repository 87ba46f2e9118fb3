/*
 * Taps locked list items through the real event system and checks what the panel opens, charges
 * and stores. A test sets diamonds or stored keys, calls MakePanel, then SellingList, which builds
 * a list under allScroll and connects it to the panel; MakePanel has to come first, as SellingList
 * uses both panel and allScroll. Results are read from the list, GameData, the platform store and
 * the advert manager. Rewards come from a video played to its close button or from invoking
 * OnRewardRewarded by hand.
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
#include "frame/base/SalonConfig.h"
#include "lists/ItemLockPanel.h"
#include "pages/ADPageUI.h"

using namespace engine;
using LockType = ScrollView::LockType;

namespace {

// A panel with the shared counter and an "allScroll" of lists, selling with
// diamonds (rule 1) and videos (rule 2); the advert manager on the local
// network, whose videos load in 0.5 s and play 6 s.
class ItemLockPanelTest : public salon_test::ListTest {
protected:
    PluginManagerAD* ads = nullptr;
    ItemLockPanel* panel = nullptr;
    SceneObject* allScroll = nullptr;

    // The load delay, the component registration and the network settings go in before the base
    // set-up, and the manager joins the scene after it. The last full second outlasts the 0.5 s
    // load delay.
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
        StepSeconds(1);
    }
    void TearDown() override {
        // The configuration is global, so it goes back to its defaults once the base has torn the
        // scene down; otherwise the short load delay would reach later tests.
        salon_test::ListTest::TearDown();
        SalonConfig::Current() = SalonConfig{};
    }

    // The panel, woken; lists go under allScroll.
    void MakePanel() {
        auto root = SceneObject::Create("UI");
        ui::RectTransform::On(*root).StretchToParent();
        auto& lockPanel = root->AddComponent<ItemLockPanel>();
        // This word ends up in the middle of each stored key. The tests below spell the keys out
        // in full, so a change here has to be made there too.
        lockPanel.unlockKeyWord = "testDinamondLock";
        SearcherAssets assets;
        auto counter = ResourecesSearcher::Instance().GetCommonObject("DiamondCounter");
        ASSERT_TRUE(counter);
        // CounterText finds the counter by this new name, as "diamond/txt".
        root->AddChild(counter->Clone(assets)).SetName("diamond");
        ui::RectTransform::On(root->CreateChild("allScroll")).StretchToParent();
        SceneObject& placed = canvas->AddChild(std::move(root));
        // Both pointers are taken from the placed object, because root has been moved from.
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
        // The place in this vector gives the lock kind: a tap on item 3 reports kind 1, a tap on
        // item 6 kind 2.
        spec.locks = {Rule(LockType::CustomerNumber, {2, 3, 5}), Rule(LockType::CustomerNumber, {6, 7}, 0, "lock_v")};
        ScrollView& list = Built(MakeList(spec, allScroll));
        if (videoOnly) panel->ListenToVideoLocks(list);
        else panel->ListenToLocks(list);
        return list;
    }

    // ChangeDiamondNum takes a difference, not a total: with 500 held and 299 wanted it gets -201.
    static void SetDiamonds(int count) { GameData::Instance().ChangeDiamondNum(count - GameData::Instance().GetDiamondNum()); }
    // A missing key reads as 0, the same as "not bought".
    static int Key(const std::string& key) { return Platform::Get().Store().GetInt(key, 0); }
    std::string CounterText() const { return panel->Object().Find("diamond/txt")->GetComponent<ui::Text>()->text; }
    bool OfferOpen() const { return panel->Object().Find("ADPage") != nullptr; }
    // Restoring is a routine that runs over frames, so starting it is not enough. Five frames do
    // for lists that are already built.
    void Restore() {
        panel->StartRoutine(panel->InitializedScroll(allScroll));
        Step(5);
    }
};

TEST_F(ItemLockPanelTest, TheUnlockKeyIsTheListNameTheWordAndTheNumber) {
    MakePanel();
    ScrollView& list = SellingList();
    // The parts join without separators. As the list's name is one of them, a renamed list would
    // no longer find what was bought under its old name.
    EXPECT_EQ(panel->UnlockKey(list, 3), "colorScrolltestDinamondLock3");
}

TEST_F(ItemLockPanelTest, ThreeHundredDiamondsBuyTheItemForGood) {
    SetDiamonds(300);
    MakePanel();
    ScrollView& list = SellingList();
    // 300 is exactly the price, so the purchase must go through and leave 0.
    Tap(ScreenOfItem(list, 3));
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 0);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 1);
    EXPECT_EQ(CounterText(), "0");
    EXPECT_FALSE(OfferOpen());
}

TEST_F(ItemLockPanelTest, TwoHundredNinetyNineDiamondsOpenTheOfferPageInstead) {
    SetDiamonds(299);
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 3));
    EXPECT_TRUE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 299);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 0);
    ASSERT_TRUE(OfferOpen());

    // The page's own video pays 100; then the child taps again and buys.
    ADPageUI* page = panel->Object().Find("ADPage")->GetComponent<ADPageUI>();
    ASSERT_TRUE(page->onADPageClosed);
    // Calling the callback by hand pays the reward without playing the page's video: 299 + 100 =
    // 399 in GameData at once, while the counter's text follows later.
    page->onADPageClosed(100);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 399);
    Destroy(&page->Object());
    StepSeconds(3); // the diamonds fly in and the counter catches up
    EXPECT_EQ(CounterText(), "399");
    // The second tap can pay: 399 - 300 = 99.
    Tap(ScreenOfItem(list, 3));
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 99);
}

TEST_F(ItemLockPanelTest, AnItemAlreadyPaidForOpensWithoutChargingAgain) {
    SetDiamonds(300);
    Platform::Get().Store().SetInt("colorScrolltestDinamondLock2", 1);
    MakePanel();
    ScrollView& list = SellingList(); // not restored yet
    // The item still looks locked, so the tap has to go by the stored key. The 300 diamonds would
    // just cover the price, so a wrong charge would show as 0.
    Tap(ScreenOfItem(list, 2));
    EXPECT_FALSE(list.GetItem(2)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 300);
}

TEST_F(ItemLockPanelTest, AWatchedVideoOpensTheItemForThisVisitOnly) {
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 6));
    EXPECT_EQ(ads->currentName, "ScrollLock");
    // The panel remembers the list and the number, since the reward arrives later and carries only
    // a name.
    EXPECT_EQ(panel->lockScroll.Get(), &list);
    EXPECT_EQ(panel->lockNum, 6);
    // Six seconds is the full length of the video and well past the 3 s after which it can be
    // closed.
    StepSeconds(6);
    SceneObject* close = engine->FindObject(AdObjects::kCloseButton);
    ASSERT_NE(close, nullptr) << "no video on the screen";
    close->GetComponent<ui::Button>()->onClick.Invoke();
    Step();
    EXPECT_FALSE(list.GetItem(6)->isLocked);
    EXPECT_EQ(Key("colorScrolltestDinamondLock6"), 0) << "a video opening is not kept";

    // The next list gets the same name and so the same keys; a stored opening would be found under
    // them.
    Destroy(&list.Object());
    Step();
    ScrollView& again = SellingList();
    EXPECT_TRUE(again.GetItem(6)->isLocked) << "locked again when the list is built again";
}

TEST_F(ItemLockPanelTest, OnlyTheLatestVideoRequestAndOnlyItsRewardOpen) {
    MakePanel();
    ScrollView& list = SellingList();
    Tap(ScreenOfItem(list, 6));
    panel->TriggerLock(&list, 7, 2); // the video of the first request covers the list
    // Rewards of other requests arrive through the same event, so the panel has to tell its own by
    // name.
    for (const char* other : {"HairLock", "ADDiamond", "Reward"}) ads->OnRewardRewarded.Invoke(other);
    EXPECT_TRUE(list.GetItem(7)->isLocked);
    ads->OnRewardRewarded.Invoke("ScrollLock");
    EXPECT_FALSE(list.GetItem(7)->isLocked);
    EXPECT_TRUE(list.GetItem(6)->isLocked);
}

TEST_F(ItemLockPanelTest, TheVideoOnlyHandlerAsksForAVideoWhateverTheKind) {
    SetDiamonds(500);
    MakePanel();
    ScrollView& list = SellingList(true);
    // Item 3 belongs to the diamond rule and 500 diamonds would buy it, yet a list connected
    // through ListenToVideoLocks must not charge.
    Tap(ScreenOfItem(list, 3));
    EXPECT_EQ(ads->currentName, "ScrollLock");
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 500);
    EXPECT_FALSE(OfferOpen());
    ads->OnRewardRewarded.Invoke("ScrollLock");
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    EXPECT_EQ(Key("colorScrolltestDinamondLock3"), 0);
}

TEST_F(ItemLockPanelTest, OtherKindsDoNothing) {
    SetDiamonds(500);
    MakePanel();
    ScrollView& list = SellingList();
    // An unknown kind, then a missing list with a valid kind. There are diamonds enough to buy, so
    // an unchanged 500 shows that neither call charged.
    panel->TriggerLock(&list, 3, 3);
    panel->TriggerLock(nullptr, 3, 1);
    EXPECT_TRUE(list.GetItem(3)->isLocked);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 500);
    EXPECT_TRUE(ads->currentName.empty());
}

TEST_F(ItemLockPanelTest, AfterARestartBoughtItemsAreOpenAndTheOthersCarryThePrice) {
    Platform::Get().Store().SetInt("colorScrolltestDinamondLock3", 1);
    MakePanel();
    ListSpec empty;
    empty.count = 0;
    empty.name = "empty";
    MakeList(empty, allScroll).ManualInit(); // builds nothing, and must not hold up the lists after it
    ScrollView& list = SellingList();
    Restore();
    EXPECT_FALSE(list.GetItem(3)->isLocked);
    // Of the diamond items 2, 3 and 5, item 3 is bought, which leaves these two to carry the
    // price.
    for (int n : {2, 5}) {
        SceneObject* label = list.GetItem(n)->Object().Find("lock/txt");
        ASSERT_NE(label, nullptr) << "item " << n;
        EXPECT_EQ(ui::RectTransform::On(*label).GetAnchoredPosition(), (Vec2{-14, 4}));
        EXPECT_EQ(label->LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_TRUE(label->ActiveInHierarchy());
    }
    // Item 1 was never locked, 3 is bought, 6 and 7 open by video: none of them has a price in
    // diamonds.
    for (int n : {1, 3, 6, 7}) EXPECT_EQ(list.GetItem(n)->Object().Find("lock/txt"), nullptr) << "item " << n;

    // Buying a labelled item takes its label with its lock.
    SetDiamonds(300);
    Tap(ScreenOfItem(list, 5));
    EXPECT_EQ(list.GetItem(5)->Object().Find("lock"), nullptr);
}

TEST_F(ItemLockPanelTest, RestoringWaitsForEachListInTurn) {
    Platform::Get().Store().SetInt("secondtestDinamondLock2", 1);
    MakePanel();
    ScrollView& first = SellingList(false, "first");
    ListSpec spec;
    spec.name = "second";
    spec.locks = {Rule(LockType::CustomerNumber, {2})};
    ScrollView& second = MakeList(spec, allScroll);
    // The routine starts while the second list has no items yet: it must finish the first and then
    // wait, not skip the second.
    panel->StartRoutine(panel->InitializedScroll(allScroll));
    Step(3);
    EXPECT_NE(first.GetItem(2)->Object().Find("lock/txt"), nullptr);
    EXPECT_TRUE(second.itemList.empty());
    // Building the list is what lets the waiting routine go on and find the stored key for item 2.
    Built(second);
    Step(2);
    EXPECT_FALSE(second.GetItem(2)->isLocked);
}

TEST_F(ItemLockPanelTest, ADestroyedPanelStopsListeningForRewards) {
    MakePanel();
    ScrollView& list = SellingList();
    // Counted while the panel is listening, so one less afterwards means its own listener has
    // gone.
    const size_t listening = ads->OnRewardRewarded.Count();
    Tap(ScreenOfItem(list, 6));
    Destroy(&panel->Object());
    Step();
    EXPECT_EQ(ads->OnRewardRewarded.Count(), listening - 1);
    // A request for item 6 was still pending. There is nothing to compare here: the call must
    // simply not reach the destroyed panel.
    ads->OnRewardRewarded.Invoke("ScrollLock");
}

} // namespace
