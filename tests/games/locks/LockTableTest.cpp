#include "SceneFixture.h"

#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/ui/Image.h"
#include "lists/ItemLockPanel.h"
#include "pages/UI_ChoicePage.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Kind = UI_ChoicePage::Kind;

// One lock of a play scene and how a child reaches it.
struct Lock {
    const char* name;
    const char* scene;
    const char* upTo;               // the autoplay's steps of the scene are played up to this target ("": none)
    std::vector<const char*> taps;  // buttons tapped first (a category, a tab)
    const char* scrollFrom;         // a list item dragged to bring the lock into view ("": none)
    Vec2 scrollBy;                  // by so much, each time
    const char* place;              // the lock: a list item ("list#n") or a button
    enum class Reach { Tap, DragOut, Press } reach;
    Kind kind;
    friend void PrintTo(const Lock& lock, std::ostream* out) { *out << lock.name; }
};

// Any of the four play scenes, entered from the game's launch; its panel is an ItemLockPanel.
class LockTableTest : public salon_test::SceneFixture<engine::Component, ItemLockPanel>,
                      public testing::WithParamInterface<Lock> {
protected:
    LockTableTest() : SceneFixture("", "scene", 30, "lock_tests") {}

    UI_ChoicePage* Question() { return demo.engine.FindComponent<UI_ChoicePage>(); }
    bool AdvertUp() { return demo.engine.Get<engine::AdNetwork>().IsShowingFullScreen(); }
};

TEST_P(LockTableTest, ALockReachedByATapOrADragOnlyAsksAndItsCrossLeavesEverythingAsItWas) {
    const Lock& lock = GetParam();
    Launch(1); // every advert loads: a video would start at once if anything asked for one
    ASSERT_FALSE(HasFatalFailure());
    Enter(lock.scene);
    if (*lock.upTo != '\0') {
        std::string why;
        ASSERT_TRUE(demo.PlayAutoplayUpTo(lock.scene, lock.upTo, &why)) << why;
        finger = &demo.engine.Get<engine::Input>().Script();
    }
    for (int i = 0; i < 300 && AdvertUp(); ++i) {
        if (auto at = Button(engine::AdObjects::kCloseButton)) Tap(*at);
        demo.Step(0.1);
    }
    for (const char* button : lock.taps) {
        TapButton(button);
        demo.Step(1);
    }
    if (*lock.scrollFrom != '\0') {
        // The same place of the list each time, whatever item lies there by then.
        const Vec2 from = At(lock.scrollFrom);
        for (int i = 0; i < 6 && salon::FindInPlay(demo.engine, lock.place).object == nullptr; ++i) {
            finger->Press(from).Hold(4).MoveTo(from + lock.scrollBy, 20).Release();
            Play();
            demo.Step(2.5); // the list coasts to a stop before the child taps
        }
    }
    const int diamonds = Diamonds();
    const Vec2 at = At(lock.place);
    ASSERT_FALSE(HasFailure());
    switch (lock.reach) {
    case Lock::Reach::Tap: Tap(at); break;
    case Lock::Reach::DragOut:
        // Pulled out of its list towards the model, as every item of these lists is taken.
        finger->Press(at).Hold(4).MoveTo({at.x, at.y + (at.y > 360 ? -170.0f : 170.0f)}, 12).Hold(4).Release();
        Play();
        break;
    case Lock::Reach::Press:
        finger->Press(at).Hold(30).Release();
        Play();
        break;
    }
    demo.Step(0.5);

    UI_ChoicePage* question = Question();
    ASSERT_NE(question, nullptr) << "the lock page opens first";
    EXPECT_EQ(question->AskedKind(), lock.kind);
    const auto* picture = question->Object().Find("card/picture")->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(picture->sprite) << "it shows what it unlocks";
    EXPECT_FALSE(AdvertUp()) << "no video before the child presses the ▶";
    EXPECT_EQ(PluginManagerAD::Instance()->currentName, "");
    EXPECT_EQ(Diamonds(), diamonds) << "no diamonds before the child presses the price";
    const char* action = lock.kind == Kind::Video ? UI_ChoicePage::kWatchButton : UI_ChoicePage::kBuyButton;
    EXPECT_TRUE(Button(action).has_value() || (demo.Step(0.5), Button(action).has_value()))
        << action << " is on the page, big and on top";

    TapButton(UI_ChoicePage::kNoButton);
    demo.Step(0.5);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(PluginManagerAD::Instance()->currentName, "");
}

using R = Lock::Reach;
INSTANTIATE_TEST_SUITE_P(
    FourScenes, LockTableTest,
    testing::Values(
        Lock{"SpaHood", "spa", "choose/hood#2", {}, "choose/hood#3", {-350, 0}, "choose/hood#5", R::DragOut, Kind::Video},
        Lock{"SpaPerfume", "spa", "choose/perfume#1", {}, "choose/perfume#2", {-250, 0}, "choose/perfume#3", R::DragOut,
             Kind::Video},
        Lock{"HairWandLock", "cutgame", "Content/hair5/main", {}, "", {}, "funscroll/Content/Lock", R::Press, Kind::Video},
        Lock{"MakeupEyesVideo", "makeup", "", {"eye"}, "allscroll/eye#3", {-350, 0}, "allscroll/eye#7", R::Tap, Kind::Video},
        Lock{"MakeupEyesDiamonds", "makeup", "", {"eye"}, "allscroll/eye#3", {-350, 0}, "allscroll/eye#9", R::Tap,
             Kind::Diamonds},
        Lock{"DressBackground", "dressup", "bgBtn", {"bgBtn"}, "", {}, "BGLock", R::Tap, Kind::Video},
        Lock{"DressPet", "dressup", "bgBtn", {"petBtn"}, "", {}, "petLock", R::Tap, Kind::Video}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
