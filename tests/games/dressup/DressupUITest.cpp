// The dressing room's panel: the tabs and lists, the reset entries, the
// counters, the three presses of save, and the background and pet locks.
#include "DressupFixture.h"

#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frame/UIManager.h"

using namespace engine;

namespace salon_test {
namespace {

// Relies on position alone: the first child of the content is taken, whatever it is, so the caller
// checks its name. An empty list gives null, but content itself is followed unchecked, so the list
// has to be built first.
SceneObject* ResetEntryOf(ScrollView& list) {
    SceneObject* content = &list.content->Object();
    return content->ChildCount() > 0 ? content->Child(0) : nullptr;
}

TEST_F(DressupTest, OneTabIsLitAndOnlyItsListShows) {
    OpenDressup();
    // Joins the names of all the lists that show, so comparing with one name also proves the
    // others hidden: a list left open would give "skirt wing".
    const auto listsShown = [&] {
        std::string shown;
        for (const char* name : {"skirt", "shoes", "wing", "crown", "stick"})
            if (Shown(&List(name)->Object())) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    };
    EXPECT_EQ(listsShown(), "skirt");
    TapButton("wing");
    EXPECT_EQ(listsShown(), "wing");
    EXPECT_EQ(Panel()->cStep, "wing");
    // The tabs slide to their places, so their positions are read only after the move: the lit one
    // stands at x -30 and the one it replaced is back at 0.
    Wait(0.6);
    EXPECT_FLOAT_EQ(ui::RectTransform::On(*InPanel("choose/wing")).GetAnchoredPosition().x, -30);
    EXPECT_FLOAT_EQ(ui::RectTransform::On(*InPanel("choose/skirt")).GetAnchoredPosition().x, 0);
    TapButton("wing"); // the lit tab again: it stays lit
    EXPECT_EQ(listsShown(), "wing");
    TapButton("stick");
    EXPECT_EQ(listsShown(), "stick");
    TapItem("stick", 3);
    EXPECT_EQ(SpriteOf("model/stick"), "stick_3");
    EXPECT_EQ(SpriteOf("model/wingL"), "") << "a wand from the wand list, nothing else";
}

// The loop looks at all five lists without opening their tabs, so the hidden ones have to be built
// with the scene too. The item count must leave the reset entry out, or item numbers would no
// longer match the pictures.
TEST_F(DressupTest, EveryListStartsWithAResetEntryThatTakesOffItsGarment) {
    OpenDressup();
    for (const char* name : {"skirt", "shoes", "wing", "crown", "stick"}) {
        ScrollView& list = *List(name);
        ASSERT_TRUE(list.isInitDone) << name;
        SceneObject* reset = ResetEntryOf(list);
        ASSERT_NE(reset, nullptr) << name;
        EXPECT_EQ(reset->Name(), "ResetBtn") << name << ": the reset entry comes first";
        EXPECT_TRUE(reset->ActiveSelf()) << name;
        EXPECT_EQ(list.itemList.size(), static_cast<size_t>(list.itemCount)) << name << ": the entry is not an item";
    }
    // The wand and the skirt stand for the two kinds of reset: one leaves the place empty and
    // changes the hand, the other returns to a default garment.
    TapButton("stick");
    TapItem("stick", 2);
    ASSERT_TRUE(Shown("model/body/righthand/dresshand"));
    // Every list has an entry of this name, so the tab tapped before decides which garment comes
    // off.
    TapButton("ResetBtn");
    EXPECT_EQ(SpriteOf("model/stick"), "");
    EXPECT_TRUE(Shown("model/body/righthand/normalhand")) << "no wand: her hand rests";
    EXPECT_FALSE(Shown("model/body/righthand/dresshand"));

    TapButton("skirt");
    TapItem("skirt", 3);
    TapButton("ResetBtn");
    EXPECT_EQ(SpriteOf("model/skirt"), "skirt_1") << "the skirt goes back to the first one";
}

// The two rewards run on separate counts. Over 16 taps clickNum goes 1, 2, 3, 4, 0 and round
// again, the sparkle number moves at taps 5, 10 and 15, and the diamonds rise by 3 at taps 8 and
// 16, so 6 in all.
TEST_F(DressupTest, TapsSparkleEveryFifthAndPayThreeDiamondsEveryEighth) {
    OpenDressup();
    const int before = Diamonds();
    // The number belongs to the shared UIManager and wraps after four, so the test counts on from
    // whatever value it finds.
    int& celebration = UIManager::Instance().particleNum;
    const int firstCelebration = celebration;
    for (int tap = 1; tap <= 16; ++tap) {
        // Odd taps pick item 2 and even taps item 1, so each tap changes the choice and the
        // sixteenth leaves item 1 picked.
        TapItem("skirt", tap % 2 + 1);
        EXPECT_EQ(Panel()->clickNum, tap % 5) << "tap " << tap;
        EXPECT_EQ(celebration, (firstCelebration + tap / 5) % 4) << "tap " << tap << ": a sparkle on every fifth";
        EXPECT_EQ(Diamonds(), before + 3 * (tap / 8)) << "tap " << tap;
    }
    // The picked item's frame is lit, the one before goes back.
    ScrollView& skirts = *List("skirt");
    // The frame is the image on the item's parent, not on the item itself; choose_2 is the lit
    // picture and choose_1 the plain one.
    const auto frame = [&](int n) {
        SceneObject* bg = skirts.GetItem(n)->Object().Parent();
        return bg->GetComponent<ui::Image>()->sprite->Name();
    };
    EXPECT_EQ(frame(1), "choose_2");
    EXPECT_EQ(frame(2), "choose_1");
}

TEST_F(DressupTest, ADiamondItemIsBoughtForGoodUnderTheDressWord) {
    OpenDressup();
    // The price is added first so that the purchase can go through whatever the count was before.
    GameData::Instance().ChangeDiamondNum(ItemLockPanel::kItemPrice);
    const int before = Diamonds();
    ScrollView& skirts = *List("skirt");
    ASSERT_TRUE(skirts.GetItem(4)->isLocked);
    Panel()->TriggerLock(&skirts, 4, 1);
    EXPECT_EQ(Diamonds(), before) << "the lock page asks first";
    TapButton("BuyBtn");
    // The key is the list's name, the dress word and the item number put together. Its spelling
    // has to stay as it is, since purchases already stored are looked up under it.
    EXPECT_EQ(Platform::Get().Store().GetInt("skirtdressDinamondLock4", 0), 1);
    EXPECT_EQ(Diamonds(), before - ItemLockPanel::kItemPrice);
    EXPECT_FALSE(skirts.GetItem(4)->isLocked);

    // One of a list that is out of sight, too: lists not shown are restored all the same.
    GameData::Instance().ChangeDiamondNum(ItemLockPanel::kItemPrice);
    // The wing tab has not been opened in this visit, so the purchase works on the list that is
    // passed in and not on the one that shows.
    Panel()->TriggerLock(List("wing"), 4, 1);
    TapButton("BuyBtn");
    ASSERT_EQ(Platform::Get().Store().GetInt("wingdressDinamondLock4", 0), 1);

    // Leaving and coming back builds the lists anew, so what is open now was read from the store.
    // Item 8, never bought, shows that the restoring does not simply open everything.
    Enter("choosegame");
    Enter("dressup");
    EXPECT_FALSE(List("skirt")->GetItem(4)->isLocked) << "bought items stay open";
    EXPECT_TRUE(List("skirt")->GetItem(8)->isLocked);
    EXPECT_FALSE(List("wing")->GetItem(4)->isLocked);
    EXPECT_FALSE(Shown(&List("wing")->Object()));
    TapButton("wing");
    Panel()->ItemClicked(4, -1); // further down the list than a finger reaches without scrolling
    EXPECT_EQ(SpriteOf("model/wingL"), "wing_4");
}

TEST_F(DressupTest, SaveWaitsTenSecondsThenLeadsThroughThePhotoSetToTheGameChoice) {
    OpenDressup();
    // The delay counts from entering the scene, so the time already used is taken off. With a
    // delay of 10 s and 1.5 s gone, this waits 8.2 s and stops at 9.7; the next half second ends
    // at 10.2, just past it.
    Wait(enteredAt + DressupUI::kSaveDelay - 0.3 - Now());
    EXPECT_FALSE(Button("SaveBtn").has_value()) << "dressing gets its time first";
    Wait(0.5);
    ASSERT_TRUE(Button("SaveBtn").has_value());
    const int before = Diamonds();

    TapButton("SaveBtn");
    EXPECT_EQ(Panel()->gameType, "chooseBG");
    EXPECT_FALSE(PanelShows("allscroll"));
    EXPECT_FALSE(PanelShows("choose"));
    EXPECT_FALSE(Shown("BG/bg"));
    // The two waits straddle the end of the change: 0.2 s before it the buttons are still away,
    // 0.2 s after it they are there. A changed delay constant moves both checks along.
    Wait(DressupUI::kToBackground - 0.2);
    EXPECT_FALSE(Button("SaveBtn").has_value()) << "no second press during the wait";
    EXPECT_FALSE(PanelShows("BgBtn"));
    Wait(0.4);
    EXPECT_TRUE(Button("SaveBtn").has_value());
    EXPECT_TRUE(PanelShows("BgBtn"));
    EXPECT_EQ(SpriteOf("BG"), "photo_1");
    EXPECT_TRUE(Shown("allpet/pet1"));
    EXPECT_TRUE(Shown("allparticle/effect1"));
    // The diamonds are compared with the count taken before the first press, after time enough for
    // the pay to arrive.
    Wait(3);
    EXPECT_EQ(Diamonds(), before + 3);

    // The second press swaps the photo set's buttons for the camera at once, but save itself comes
    // back only after the kToShot wait.
    TapButton("SaveBtn");
    EXPECT_EQ(Panel()->gameType, "shot");
    EXPECT_FALSE(PanelShows("BgBtn"));
    EXPECT_TRUE(PanelShows("CamBtn"));
    Wait(DressupUI::kToShot - 0.2);
    EXPECT_FALSE(Button("SaveBtn").has_value()) << "no third press during the wait";
    Wait(0.4);

    TapButton("CamBtn");
    // The picture is not there in the same frame as the press, so the texture and the photo page
    // are checked a second later.
    Wait(1);
    ASSERT_NE(Panel()->SaveTex, nullptr);
    EXPECT_TRUE(PanelShows("shotPage"));
    EXPECT_FALSE(PanelShows("CamBtn"));
    // Closing the page leads back to the camera and not out of the scene, so another photo can be
    // taken.
    TapButton("QuitBtn"); // the photo page's
    EXPECT_FALSE(PanelShows("shotPage"));
    EXPECT_TRUE(PanelShows("CamBtn"));

    // The third press is checked by the scene it asks for; the test does not wait for the load.
    TapButton("SaveBtn");
    EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "choosegame");
}

TEST_F(DressupTest, LockedBackgroundsArePreviewedWithoutHerUntilAVideoOpensThem) {
    OpenDressup();
    ToPhotoSet();
    DressupUI& panel = *Panel();
    // Six taps from photo_1 pass 2 to 7, which are all locked. Each wait covers a full fade out,
    // so she has to be gone at every one of them and not just at the first.
    for (int n = 2; n <= 7; ++n) {
        TapButton("bgBtn");
        Wait(DressupGame::kHideTime + 0.05);
        EXPECT_EQ(SpriteOf("BG"), "photo_" + std::to_string(n));
        EXPECT_TRUE(PanelShows("BGLock")) << n;
        EXPECT_FLOAT_EQ(ModelAlpha(), 0) << n;
    }
    TapButton("bgBtn");
    Wait(DressupGame::kShowTime + 0.05);
    EXPECT_EQ(panel.cbgNum, 1) << "after 7 comes 1";
    EXPECT_FALSE(PanelShows("BGLock"));
    EXPECT_FLOAT_EQ(ModelAlpha(), 1);

    // From 1 again, two taps lead to 3, the background the reward will open.
    for (int n = 2; n <= 3; ++n) TapButton("bgBtn");
    Wait(DressupGame::kHideTime + 0.05);
    // Raising the reward event stands in for a watched video. It carries only the name of the
    // lock, so the background opened is the one showing at that moment.
    PluginManagerAD::Instance()->OnRewardRewarded.Invoke("BGLock");
    EXPECT_FALSE(PanelShows("BGLock"));
    EXPECT_TRUE(panel.BGLock[3]);
    Wait(DressupGame::kShowTime + 0.05);
    EXPECT_FLOAT_EQ(ModelAlpha(), 1) << "the opened background shows her again";

    // Round once more: 3 stays open, the others stay locked.
    for (int n = 4; n <= 10; ++n) {
        TapButton("bgBtn");
        EXPECT_EQ(PanelShows("BGLock"), n % 7 != 3 && n % 7 != 1) << n;
    }
}

TEST_F(DressupTest, PetsTakeTurnsAndLockedOnesAskForAVideo) {
    OpenDressup();
    ToPhotoSet();
    DressupUI& panel = *Panel();
    // Strings the numbers of all shown pets together, so two pets at once would read "12" and fail
    // the comparison.
    const auto petsShown = [&] {
        std::string shown;
        for (int n = 1; n <= 5; ++n)
            if (Shown("allpet/pet" + std::to_string(n))) shown += std::to_string(n);
        return shown;
    };
    EXPECT_EQ(petsShown(), "1");
    TapButton("petBtn");
    EXPECT_EQ(petsShown(), "2");
    EXPECT_TRUE(Sounding("dog"));
    EXPECT_FALSE(Sounding("horse")) << "only the pet that came speaks";
    EXPECT_TRUE(PanelShows("petLock"));
    PluginManagerAD::Instance()->OnRewardRewarded.Invoke("PetLock");
    EXPECT_FALSE(PanelShows("petLock"));
    // The taps go on from pet 2 through 3, 4, 5, 1 and 2, which is (n - 1) % 5 + 1: n = 6 gives
    // pet 1. Pets 1 and 2 are open by now, so only a number above 2 shows the lock. The sounds are
    // counted from 0, so pet 1 has the first.
    for (int n = 3; n <= 7; ++n) {
        TapButton("petBtn");
        EXPECT_EQ(petsShown(), std::to_string((n - 1) % 5 + 1));
        EXPECT_EQ(PanelShows("petLock"), (n - 1) % 5 + 1 > 2) << n;
        EXPECT_TRUE(Sounding(DressupUI::kPetSounds[(n - 1) % 5])) << n;
    }
    // The sounds overlap: a new pet does not cut off the ones still heard.
    EXPECT_TRUE(Sounding("fox") && Sounding("snowman") && Sounding("horse"));
    EXPECT_EQ(panel.cPetNum, 2);
    EXPECT_TRUE(panel.PetLock[2]) << "open until the scene is left";

    // Effects: one at a time, ten of them, then the first again.
    for (int n = 2; n <= 11; ++n) {
        TapButton("partBtn");
        int shown = 0;
        for (int e = 1; e <= 10; ++e) shown += Shown("allparticle/effect" + std::to_string(e)) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(Shown("allparticle/effect" + std::to_string((n - 1) % 10 + 1))) << n;
    }
}

TEST_F(DressupTest, SavingWithALockedChoicePutsTheFirstBackgroundAndPetInThePhoto) {
    OpenDressup();
    ToPhotoSet();
    // Two taps lead to background 3 and one to pet 2, both still locked when save is pressed.
    TapButton("bgBtn");
    TapButton("bgBtn");
    TapButton("petBtn");
    ASSERT_TRUE(PanelShows("BGLock"));
    ASSERT_TRUE(PanelShows("petLock"));
    TapButton("SaveBtn");
    EXPECT_EQ(SpriteOf("BG"), "photo_3") << "each background is loaded alone: it shows once it is in";
    Wait(0.1);
    EXPECT_EQ(SpriteOf("BG"), "photo_1");
    EXPECT_FALSE(PanelShows("BGLock"));
    EXPECT_FALSE(PanelShows("petLock"));
    EXPECT_TRUE(Shown("allpet/pet1"));
    EXPECT_FALSE(Shown("allpet/pet2"));
    // Only what shows goes back to the first ones; the two numbers keep the child's last choice,
    // so they do not tell what is in the photo.
    EXPECT_EQ(Panel()->cbgNum, 3);
    EXPECT_EQ(Panel()->cPetNum, 2);
    // The locked background had faded her out, so saving has to start a fade in and not merely
    // change the picture.
    Wait(DressupGame::kShowTime + 0.05);
    EXPECT_FLOAT_EQ(ModelAlpha(), 1) << "she is in the photo";
}

TEST_F(DressupTest, ASecondVisitStartsAfreshWithOnlyTheFirstBackgroundAndPetOpen) {
    OpenDressup();
    TapButton("wing");
    TapItem("wing", 2);
    ToPhotoSet();
    TapButton("bgBtn");
    PluginManagerAD::Instance()->OnRewardRewarded.Invoke("BGLock");
    TapButton("petBtn");
    PluginManagerAD::Instance()->OnRewardRewarded.Invoke("PetLock");
    ASSERT_TRUE(Panel()->BGLock[2]);

    // Backgrounds and pets opened by video last for one visit, unlike the items bought with
    // diamonds, which come back from the store.
    Enter("choosegame");
    Enter("dressup");
    // The panel is fetched again after entering, since a reference from before would point into
    // the scene that was left.
    DressupUI& panel = *Panel();
    EXPECT_EQ(panel.gameType, "dress");
    EXPECT_EQ(panel.cStep, "skirt");
    EXPECT_FALSE(panel.BGLock[2]);
    EXPECT_FALSE(panel.PetLock[2]);
    EXPECT_EQ(SpriteOf("model/wingL"), "") << "nothing of the last visit is worn";
    EXPECT_TRUE(Shown("BG/bg"));
    // The whole visit works again: dress, photo set, a locked background opened by video.
    TapButton("crown");
    TapItem("crown", 1);
    EXPECT_EQ(SpriteOf("model/crown"), "crown_1");
    ToPhotoSet();
    TapButton("bgBtn");
    EXPECT_TRUE(PanelShows("BGLock"));
    PluginManagerAD::Instance()->OnRewardRewarded.Invoke("BGLock");
    EXPECT_FALSE(PanelShows("BGLock"));
    // This choice was opened, so saving keeps photo_2, where a locked one would have given way to
    // photo_1.
    TapButton("SaveBtn");
    EXPECT_EQ(SpriteOf("BG"), "photo_2");
}

} // namespace
} // namespace salon_test
