/*
 * Checks how a ScrollView applies lock rules, builds and measures its items, tells taps, drags out
 * and scrolling apart, and wraps a looping list. MakeList gives an unbuilt list whose fields can
 * still be set; Built then starts the build and steps frames until the content has a size, and
 * BuiltList does both in one go. Listen records events in heard in the order they arrive, so
 * comparing the whole vector also catches reports that should not be there. Scripted touches play
 * out over frames, so a test steps before it reads their result.
 */
#include "ListFixture.h"

#include "lists/LoopViewHelper.h"

#include <cmath>
#include <map>

using namespace engine;
using LockType = ScrollView::LockType;

namespace {

class ScrollViewTest : public salon_test::ListTest {
protected:
    // Item number → lock kind (0: open), for the items of a built list.
    static std::map<int, int> Locks(ScrollView& list) {
        std::map<int, int> out;
        for (int n = 1; n <= list.itemCount; ++n) {
            const ScrollItem* item = list.GetItem(n);
            // isLocked is asked first, so a kind still stored on an opened item does not count.
            out[n] = item->isLocked ? item->lockType : 0;
        }
        return out;
    }
    // Null when the item has no lock icon, which the tests use as the sign that it is open.
    static SceneObject* LockIcon(ScrollView& list, int n) { return list.GetItem(n)->Object().Find("lock"); }
};

TEST_F(ScrollViewTest, LockRulesLockByNumberAndTheLastMatchingRuleDecidesTheKind) {
    // A kind is the place of the deciding rule, counted from 1; 0 means no rule locks the item.
    struct Case {
        const char* what;
        std::vector<LockBean> rules;
        std::map<int, int> kinds;
    };
    // In "custom 4, then after 3" item 4 matches both rules and the later one gives it kind 2;
    // items 5 and 6 match only the second and get 2 as well. With the rules swapped, 4 still gets
    // 2 but 5 and 6 get 1. "After 3" leaves item 3 itself open. A rule of type None locks nothing,
    // even with numbers in it, but it is counted, so the rule behind it still gives kind 2.
    const std::vector<Case> cases = {
        {"odd first", {Rule(LockType::OddNumber)}, {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}}},
        {"even", {Rule(LockType::EvenNumber)}, {{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {6, 1}}},
        {"custom 4, then after 3",
         {Rule(LockType::CustomerNumber, {4}), Rule(LockType::AfterNumber, {}, 3, "lock_v")},
         {{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 2}, {6, 2}}},
        {"after 3, then custom 4",
         {Rule(LockType::AfterNumber, {}, 3), Rule(LockType::CustomerNumber, {4}, 0, "lock_v")},
         {{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 1}, {6, 1}}},
        {"a switched-off rule still holds its place",
         {Rule(LockType::None, {1, 2, 3}), Rule(LockType::CustomerNumber, {2, 6})},
         {{1, 0}, {2, 2}, {3, 0}, {4, 0}, {5, 0}, {6, 2}}},
    };
    for (const Case& c : cases) {
        ListSpec spec;
        spec.locks = c.rules;
        spec.name = c.what;
        ScrollView& list = BuiltList(spec);
        EXPECT_EQ(Locks(list), c.kinds) << c.what;
        for (int n = 1; n <= list.itemCount; ++n) {
            SceneObject* icon = LockIcon(list, n);
            // An icon must be there exactly when the item is locked.
            ASSERT_EQ(icon != nullptr, c.kinds.at(n) != 0) << c.what << ", item " << n;
            if (icon == nullptr) continue;
            const auto* image = icon->GetComponent<ui::Image>();
            // Kinds count from 1 and the vector from 0, so kind 2 reads rules[1].
            EXPECT_EQ(image->sprite, c.rules[static_cast<size_t>(c.kinds.at(n) - 1)].lockSprite)
                << c.what << ": the icon of the deciding rule, item " << n;
            // This is the lockOffset that MakeList sets.
            EXPECT_EQ(ui::RectTransform::On(*icon).GetAnchoredPosition(), (Vec2{0, -20}));
        }
        // Each list sits at the centre of the canvas, so the old one goes before the next case is
        // built.
        Destroy(&list.Object());
        Step();
    }
}

TEST_F(ScrollViewTest, UnLockBeforeTheBuildEditsCustomRulesOnly) {
    ListSpec spec;
    spec.locks = {Rule(LockType::CustomerNumber, {3, 5}), Rule(LockType::OddNumber)};
    // Switched off so that item 3 is decided by the custom rule alone; as an odd number it would
    // otherwise stay locked.
    spec.locks[1].lockType = LockType::None;
    ScrollView& custom = MakeList(spec);
    // There are no items yet, so the number is taken out of the rule itself: {3, 5} becomes {5},
    // and the build then locks only item 5.
    custom.UnLock(3);
    EXPECT_EQ(custom.lockBeans[0].lockNumbers, std::vector<int>{5});
    Built(custom);
    EXPECT_EQ(Locks(custom), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 0}}));

    ListSpec odd;
    odd.name = "odd";
    odd.locks = {Rule(LockType::OddNumber)};
    ScrollView& oddList = MakeList(odd);
    oddList.UnLock(3);
    Built(oddList);
    EXPECT_TRUE(oddList.GetItem(3)->isLocked) << "an odd-number rule has no numbers to take 3 from";
}

TEST_F(ScrollViewTest, UnLockAfterTheBuildOpensTheItemAndTapsReachTheListeners) {
    ListSpec spec;
    spec.locks = {Rule(LockType::CustomerNumber, {2})};
    ScrollView& list = BuiltList(spec);
    Listen(list);
    Tap(ScreenOfItem(list, 2));
    // The last number is the lock kind, not a previous item.
    EXPECT_EQ(heard, (std::vector<Heard>{{"lock", 2, 1}}));

    list.UnLock(2);
    EXPECT_FALSE(list.GetItem(2)->isLocked);
    EXPECT_EQ(LockIcon(list, 2), nullptr);
    EXPECT_EQ(list.lockBeans[0].lockNumbers, std::vector<int>{2}) << "after the build the rules stay";
    Tap(ScreenOfItem(list, 2));
    // The previous item is still -1, because the tap on the locked item did not count as a choice.
    EXPECT_EQ(heard.back(), (Heard{"click", 2, -1}));

    // Numbers on both sides of the valid range 1 to 6 must be ignored.
    for (int outside : {0, -1, 7}) list.UnLock(outside);
    EXPECT_EQ(Locks(list).size(), 6u);
}

TEST_F(ScrollViewTest, AnUnlockBetweenCreationAndMeasurementIsNotLost) {
    ListSpec spec;
    spec.locks = {Rule(LockType::CustomerNumber, {2, 4})};
    ScrollView& list = MakeList(spec);
    list.ManualInit();
    // ManualInit creates the items at once, but the list is not done until later frames have
    // measured them. The unlock below falls into that gap.
    ASSERT_FALSE(list.isInitDone);
    ASSERT_TRUE(list.GetItem(2)->isLocked);
    list.UnLock(2);
    // Built calls ManualInit a second time while the first build is unfinished, so the opening has
    // to last through that call too.
    Built(list);
    EXPECT_FALSE(list.GetItem(2)->isLocked);
    EXPECT_EQ(LockIcon(list, 2), nullptr);
    EXPECT_TRUE(list.GetItem(4)->isLocked);
}

TEST_F(ScrollViewTest, UnlockAllBeforeAndAfterTheBuild) {
    ListSpec spec;
    // Together these rules would lock items 1, 2, 3 and 5. UnlockAll must also cover the
    // odd-number rule, which has no list of numbers to empty.
    spec.locks = {Rule(LockType::OddNumber), Rule(LockType::CustomerNumber, {2})};
    ScrollView& before = MakeList(spec);
    before.UnlockAll();
    Built(before);
    EXPECT_EQ(Locks(before), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));

    spec.name = "after";
    ScrollView& after = BuiltList(spec);
    after.UnlockAll();
    EXPECT_EQ(Locks(after), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(LockIcon(after, n), nullptr);
}

TEST_F(ScrollViewTest, ItemsAreNamedAndPicturedByThePattern) {
    ListSpec spec;
    spec.count = 3;
    ScrollView& appended = MakeList(spec);
    // startIndex is the number of the first picture: item 1 shows it_4 and item 3 shows 4 + 3 - 1
    // = it_6. Object names ignore it and count from 1, hence "Item_2".
    appended.startIndex = 4;
    Built(appended);
    EXPECT_EQ(appended.GetItem(1)->spritePath, "it_4");
    EXPECT_EQ(appended.GetItem(3)->spritePath, "it_6");
    EXPECT_EQ(appended.GetItem(2)->Object().Name(), "Item_2");
    EXPECT_EQ(appended.GetItem(2)->Picture()->sprite->Name(), "it_5");

    spec.name = "pattern";
    ScrollView& pattern = MakeList(spec);
    // With a % in the name the number takes its place; without one it is added at the end, as
    // above. SpriteNameOf answers before the list is built.
    pattern.texturesName = "it_%";
    pattern.startIndex = 1;
    EXPECT_EQ(pattern.SpriteNameOf(3), "it_3");
    pattern.texturesName = "%x%";
    EXPECT_EQ(pattern.SpriteNameOf(2), "2x2") << "every % is replaced";
}

TEST_F(ScrollViewTest, ContentSizeFollowsTheMeasuredItems) {
    struct Case {
        const char* what;
        ListSpec spec;
        ui::Padding margins;
        float length; // content width (horizontal) or height (vertical)
    };
    auto spec = [](bool horizontal, int count, int rank, bool background) {
        ListSpec s;
        s.horizontal = horizontal;
        s.count = count;
        s.rankCount = rank;
        s.background = background;
        return s;
    };
    // A row is its items, the gaps between them and its two margins: 4 * 80 + 3 * 10 + (5 + 7) =
    // 362. With tiles the tile's 100 replaces the picture's 80, which gives 442. In the grid of
    // two rows, 5 items need 3 columns, the last one half filled: 3 * 80 + 2 * 10 + 12 = 272.
    const std::vector<Case> cases = {
        {"row", spec(true, 4, 1, false), {5, 7, 0, 0}, 4 * 80 + 3 * 10 + 12},
        {"row on wider tiles", spec(true, 4, 1, true), {5, 7, 0, 0}, 4 * 100 + 3 * 10 + 12},
        {"column", spec(false, 3, 1, false), {0, 0, 4, 6}, 3 * 60 + 2 * 10 + 10},
        {"column on taller tiles", spec(false, 3, 1, true), {0, 0, 4, 6}, 3 * 100 + 2 * 10 + 10},
        {"grid of two rows", spec(true, 5, 2, false), {5, 7, 0, 0}, 3 * 80 + 2 * 10 + 12},
        {"grid of three columns", spec(false, 7, 3, false), {0, 0, 4, 6}, 3 * 60 + 3 * 10 + 10},
    };
    for (const Case& c : cases) {
        ListSpec s = c.spec;
        s.name = c.what;
        ScrollView& list = MakeList(s);
        // The margins are set before the build, which counts them into the content's length.
        list.layout->padding = c.margins;
        list.ManualInit();
        EXPECT_FALSE(list.isInitDone) << c.what;
        // The frames in which each flag is first seen. The list may become ready before it is
        // sized or in the same frame, not later.
        int toReady = 0, toSized = 0;
        for (int frame = 1; frame <= 30 && !list.IsSized(); ++frame) {
            Step();
            if (list.isInitDone && toReady == 0) toReady = frame;
            if (list.IsSized()) toSized = frame;
        }
        ASSERT_TRUE(list.IsSized()) << c.what;
        EXPECT_LE(toReady, toSized) << c.what;
        const Vec2 size = list.content->Size();
        EXPECT_FLOAT_EQ(c.spec.horizontal ? size.x : size.y, c.length) << c.what;
        EXPECT_EQ(list.loopItems.size(), static_cast<size_t>(c.spec.count)) << c.what;
        EXPECT_EQ(list.loadCount, 0) << c.what;
        if (c.spec.background) {
            // With tiles the layout places the tile and the item hangs below it, which is why the
            // tile's size decides the length.
            EXPECT_EQ(&list.loopItems[0]->Object(), list.GetItem(1)->Background()) << c.what << ": tiles are laid out";
            EXPECT_EQ(list.GetItem(1)->Object().Parent()->Name(), "itembg");
        }
        if (c.spec.rankCount > 1) {
            const auto* grid = dynamic_cast<ui::GridLayout*>(list.layout.Get());
            ASSERT_NE(grid, nullptr) << c.what;
            // MakeList sets only the grid's spacing; the cell size comes from the measured picture
            // and the constraint from rankCount, both filled in by the build.
            EXPECT_EQ(grid->cellSize, (Vec2{80, 60})) << c.what;
            EXPECT_EQ(grid->constraintCount, c.spec.rankCount) << c.what;
        }
        Destroy(&list.Object());
        Step();
    }
}

TEST_F(ScrollViewTest, AnEmptyListBuildsNothingAndNeverReportsReady) {
    ListSpec spec;
    spec.count = 0;
    ScrollView& list = MakeList(spec);
    list.content->Object().CreateChild("left over");
    list.ManualInit();
    Step(10);
    // The flag stays false for good, so code that waits for it has to treat an empty list
    // separately.
    EXPECT_FALSE(list.isInitDone);
    EXPECT_TRUE(list.itemList.empty());
    EXPECT_EQ(list.RoutineCount(), 0);
    EXPECT_EQ(list.content->Object().ChildCount(), 1u) << "nothing is cleared either";
}

TEST_F(ScrollViewTest, AListSetToBothAxesDoesNoSetUp) {
    ListSpec spec;
    ScrollView& list = MakeList(spec);
    // MakeList has already switched horizontal on, so now both axes are set.
    list.vertical = true;
    list.ManualInit();
    Step(5);
    EXPECT_TRUE(list.itemList.empty());
}

TEST_F(ScrollViewTest, ARebuildReplacesTheItems) {
    ListSpec spec;
    spec.count = 3;
    ScrollView& list = BuiltList(spec);
    list.itemCount = 5;
    // The second build reads the new itemCount and clears the old items first: 5 children, not 3 +
    // 5 = 8.
    Built(list);
    EXPECT_EQ(list.content->Object().ChildCount(), 5u);
    EXPECT_EQ(list.itemList.size(), 5u);
}

TEST_F(ScrollViewTest, HiddenWhileBuildingItFinishesWhenShownAgain) {
    ListSpec spec;
    spec.background = true;
    ScrollView& list = MakeList(spec);
    list.ManualInit();
    Step();
    // Hidden one frame into the build, with the items still unmeasured.
    list.Object().SetActive(false);
    Step(5);
    list.Object().SetActive(true);
    // Stepped by hand, because Built would call ManualInit again and hide whether the first build
    // can finish by itself.
    for (int i = 0; i < 30 && !list.IsSized(); ++i) Step();
    EXPECT_TRUE(list.IsSized());
    // Six tiles and five gaps without margins: 650.
    EXPECT_FLOAT_EQ(list.content->Size().x, 6 * 100 + 5 * 10);
}

// Touches of 5 pixels tap; past that the direction decides, on a row that may drag items out.
TEST_F(ScrollViewTest, TheDirectionOfAMoveDecidesBetweenTapDragOutAndScroll) {
    struct Case {
        const char* what;
        bool horizontal;
        Vec2 move;
        const char* heard; // nullptr: nothing, the list scrolls
        bool scrolls;
    };
    // The dead zone includes its edge: 5 pixels still tap, 6 do not. On a row a mostly vertical
    // move takes the item out and a sideways one scrolls; on a column the two swap. The slanted
    // moves lie on either side of the limit: (30, 30) is 45 degrees from up and drags out, (-28.2,
    // 10.3) is about 70 and scrolls.
    const std::vector<Case> cases = {
        {"still", true, {0, 0}, "click", false},
        {"5 pixels sideways", true, {5, 0}, "click", false},
        {"5 pixels up", true, {0, 5}, "click", false},
        {"6 pixels up", true, {0, 6}, "drag", false},
        {"6 pixels down", true, {0, -6}, "drag", false},
        {"6 pixels sideways", true, {-6, 0}, nullptr, true},
        {"45 degrees from up", true, {30, 30}, "drag", false},
        {"70 degrees from up", true, {-28.2f, 10.3f}, nullptr, true},
        {"column, 6 pixels sideways", false, {6, 0}, "drag", false},
        {"column, 6 pixels up", false, {0, 6}, nullptr, true},
    };
    for (const Case& c : cases) {
        ListSpec spec;
        spec.horizontal = c.horizontal;
        spec.count = 10;
        spec.view = c.horizontal ? Vec2{400, 120} : Vec2{120, 300};
        spec.name = c.what;
        ScrollView& list = BuiltList(spec);
        list.canDrag = true;
        // The content must be at rest, so that a changed position can only come from the touch.
        list.StopMovement();
        heard.clear();
        Listen(list);
        const Vec2 before = ContentAt(list);
        const Vec2 start = ScreenOfItem(list, 2);
        script->Press(start);
        if (c.move != Vec2{}) script->MoveTo(start + c.move, 2);
        Step(3);
        // Read with the finger still down, as the release ends the drag.
        const bool draggingSeen = list.isDrag;
        // Past the dead zone the touch has been decided; going on the same way shows what it became.
        if (c.move.Length() > 5) script->MoveTo(start + c.move * 6, 3);
        script->Release();
        Step(5);
        if (c.heard != nullptr) {
            // Exactly one report, although the touch goes on to six times the distance: 6 pixels
            // up become 36, still one drag.
            ASSERT_EQ(heard.size(), 1u) << c.what;
            EXPECT_EQ(heard[0].what, c.heard) << c.what;
            EXPECT_EQ(heard[0].item, 2) << c.what;
        } else {
            EXPECT_TRUE(heard.empty()) << c.what;
        }
        EXPECT_EQ(draggingSeen, c.scrolls) << c.what;
        EXPECT_EQ(ContentAt(list) != before, c.scrolls) << c.what;
        EXPECT_FALSE(list.isDrag) << c.what;
        Destroy(&list.Object());
        Step();
    }
}

TEST_F(ScrollViewTest, EachTapPassesTheItemTappedBefore) {
    ListSpec spec;
    ScrollView& list = BuiltList(spec);
    list.canDrag = true;
    Listen(list);
    Tap(ScreenOfItem(list, 1));
    Tap(ScreenOfItem(list, 3));
    Touch(ScreenOfItem(list, 2), {0, 20});
    Tap(ScreenOfItem(list, 2));
    // A drag out counts as a choice just like a tap: it reports 3 as the item before, and the tap
    // after it reports 2, the item dragged.
    EXPECT_EQ(heard, (std::vector<Heard>{{"click", 1, -1}, {"click", 3, 1}, {"drag", 2, 3}, {"click", 2, 2}}));

    std::vector<int> resets;
    list.OnViewReset.Add([&resets](ScrollView*, int last) { resets.push_back(last); });
    // The listeners get the last chosen item, 2, and the list then forgets it, so the next tap
    // reports -1 again.
    list.ResetView();
    EXPECT_EQ(resets, std::vector<int>{2});
    Tap(ScreenOfItem(list, 4));
    EXPECT_EQ(heard.back(), (Heard{"click", 4, -1}));
}

TEST_F(ScrollViewTest, LockedItemsReportTapsAndDragsOutOnceThroughTheLock) {
    ListSpec spec;
    // Two rules with one number each, so that the reports carry different kinds.
    spec.locks = {Rule(LockType::CustomerNumber, {1}), Rule(LockType::CustomerNumber, {2})};
    ScrollView& list = BuiltList(spec);
    list.canDrag = true;
    Listen(list);
    Tap(ScreenOfItem(list, 1));
    // The move is spread over five frames, any of which could report the lock again.
    Touch(ScreenOfItem(list, 2), {0, 30}, 5);
    EXPECT_EQ(heard, (std::vector<Heard>{{"lock", 1, 1}, {"lock", 2, 2}}));
    EXPECT_EQ(list.lastItem, -1) << "a lock is no choice";
}

TEST_F(ScrollViewTest, ATapThatCrossedTheDragThresholdIsReportedOnce) {
    ListSpec spec;
    ScrollView& list = BuiltList(spec);
    list.deltaPixel = 20; // wider than the event system's dead zone, so the drag begins while still a tap
    Listen(list);
    // 12 pixels lie past the dead zone but within deltaPixel, so both the start of the drag and
    // the release see a tap; only one of them may report it.
    Touch(ScreenOfItem(list, 3), {12, 0});
    EXPECT_EQ(heard, (std::vector<Heard>{{"click", 3, -1}}));
}

TEST_F(ScrollViewTest, ADisabledItemScrollsTheListAndStaysQuiet) {
    ListSpec spec;
    spec.count = 10;
    ScrollView& list = BuiltList(spec);
    list.canDrag = true;
    list.SetItemEnabled(2, false, true);
    EXPECT_FALSE(list.GetItem(2)->controllEnabled);
    // In the material 0 is grey and 1 is full colour.
    EXPECT_FLOAT_EQ(list.GetItem(2)->material->GetFloat("_Gray"), 0);
    Listen(list);
    Tap(ScreenOfItem(list, 2));
    const Vec2 before = ContentAt(list);
    // On an enabled item this upward move would be a drag out. Here it becomes a scroll, and
    // nobody is told.
    Touch(ScreenOfItem(list, 2), {0, 30});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(list.currentState, ScrollView::StateType::Scroll);

    // The disabled item must not block the list: a sideways move that starts on it still shifts
    // the content.
    Touch(ScreenOfItem(list, 2), {-60, 0});
    EXPECT_LT(ContentAt(list).x, before.x);
    EXPECT_TRUE(heard.empty());

    // The last argument decides whether the look changes as well. The item reacts again but stays
    // grey until a call asks for colour.
    list.SetItemEnabled(2, true, false);
    EXPECT_FLOAT_EQ(list.GetItem(2)->material->GetFloat("_Gray"), 0) << "no colour change asked for";
    list.SetAllItemsEnabled(true, true);
    EXPECT_FLOAT_EQ(list.GetItem(2)->material->GetFloat("_Gray"), 1);
}

TEST_F(ScrollViewTest, WithoutDragAndScrollAMovingTouchDoesNothing) {
    ListSpec spec;
    spec.count = 10;
    ScrollView& list = BuiltList(spec);
    list.canDrag = false;
    list.canScroll = false;
    Listen(list);
    const Vec2 before = ContentAt(list);
    // 40 pixels is far past the dead zone, so it is no tap, and with both flags off it can be
    // neither a drag out nor a scroll.
    script->Press(ScreenOfItem(list, 2)).MoveTo(ScreenOfItem(list, 2) + Vec2{-40, 0}, 3);
    Step(4);
    EXPECT_EQ(list.currentState, ScrollView::StateType::None);
    // The finger returns to where it was pressed. The distance is zero again, but the touch has
    // already been decided.
    script->MoveTo(ScreenOfItem(list, 2), 3).Release();
    Step(5);
    EXPECT_TRUE(heard.empty()) << "not even a tap when it comes back";
    EXPECT_EQ(ContentAt(list), before);
    EXPECT_EQ(list.currentState, ScrollView::StateType::None) << "kept until the next press";

    Tap(ScreenOfItem(list, 2));
    EXPECT_EQ(heard, (std::vector<Heard>{{"click", 2, -1}}));
}

TEST_F(ScrollViewTest, NoTapsWhenTappingIsOff) {
    ListSpec spec;
    ScrollView& list = BuiltList(spec);
    // Without canClick even a touch that does not move stays silent.
    list.canClick = false;
    Listen(list);
    Tap(ScreenOfItem(list, 1));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScrollViewTest, ScrollFromEndShowsTheFarEndAndComesBackWhileNothingReacts) {
    ListSpec spec;
    spec.count = 10; // 10 * 80 + 9 * 10 = 890 long in a 400 view
    ScrollView& list = BuiltList(spec);
    Listen(list);
    list.ScrollFromEnd(1);
    // The jump to the far end happens inside the call, before any frame: 400 - 890 = -490. Coming
    // back within 1 s takes a speed of 490.
    EXPECT_FLOAT_EQ(ContentAt(list).x, 400 - 890);
    EXPECT_FLOAT_EQ(list.scrollSpeed, 490);
    EXPECT_FALSE(list.canScroll);
    EXPECT_FLOAT_EQ(list.GetItem(1)->material->GetFloat("_Gray"), 1) << "not greyed";

    // Well inside the one-second return: both a tap and a swipe must be ignored, and the content
    // must keep moving back.
    Step(10);
    Tap(ScreenOfItem(list, 8));
    Touch(ScreenOfItem(list, 8), {-60, 0});
    EXPECT_TRUE(heard.empty());
    EXPECT_GT(ContentAt(list).x, 400 - 890) << "moving back towards the start";

    // Together with the frames already stepped this is more than the whole second, so the list has
    // arrived and takes touches again.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(ContentAt(list).x, 0);
    EXPECT_FALSE(list.isAutoScroll);
    EXPECT_TRUE(list.canScroll);
    Step();
    Tap(ScreenOfItem(list, 1));
    EXPECT_EQ(heard, (std::vector<Heard>{{"click", 1, -1}}));
}

TEST_F(ScrollViewTest, ScrollFromEndOnAColumnAndWithNoTime) {
    ListSpec spec;
    spec.horizontal = false;
    spec.count = 8; // 8 * 60 + 7 * 10 = 550 long in a 300 view
    spec.view = {120, 300};
    ScrollView& list = BuiltList(spec);
    list.ScrollFromEnd(0.5f);
    // A column shows its far end at a positive y: 550 - 300 = 250.
    EXPECT_FLOAT_EQ(ContentAt(list).y, 250);
    // Half of the time has passed, so the content must be somewhere between the two ends.
    StepSeconds(0.25);
    EXPECT_GT(ContentAt(list).y, 0);
    EXPECT_LT(ContentAt(list).y, 250);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ContentAt(list).y, 0);

    // The speed is distance over time, so a time of zero needs its own way out: the list stays at
    // its start and keeps its flags.
    list.ScrollFromEnd(0);
    EXPECT_FLOAT_EQ(ContentAt(list).y, 0);
    EXPECT_TRUE(list.canScroll) << "no time means no auto scroll that could hang";
    EXPECT_FALSE(list.isAutoScroll);

    // canScroll is cleared while an automatic scroll runs and set again after it. Starting one on
    // a list that may not scroll would mix up the two meanings.
    list.canScroll = false;
    list.ScrollFromEnd(1);
    EXPECT_FALSE(list.isAutoScroll) << "only a list that may scroll";
}

TEST_F(ScrollViewTest, ALoopingListFlungPastItsEndTakesAnItemFromTheOtherEndAndCoasts) {
    ListSpec spec;
    spec.count = 8; // 8 * 80 + 7 * 10 = 710 in a 400 view
    spec.loop = true;
    ScrollView& list = BuiltList(spec);
    // Lets the content travel past its end, which a wrap needs.
    list.movementType = ui::ScrollRect::MovementType::Unrestricted;
    ASSERT_NE(list.GetComponent<LoopViewHelper>(), nullptr);
    Step();
    ASSERT_EQ(list.loopItems.size(), 8u);
    // A quick flick to the left, let go at once: it coasts to the right end.
    script->Press(ScreenOfItem(list, 4)).MoveTo(ScreenOfItem(list, 4) + Vec2{-200, 0}, 4).Release();
    // Enough frames for the press, the four-frame move and the release, so what follows is
    // coasting without a finger.
    Step(6);
    ASSERT_FALSE(list.isDrag);
    ASSERT_LT(list.velocity.x, 0) << "the flick left the list moving";
    // Kept to recognise the first wrap, when another item stands at the front.
    const auto first = list.loopItems.front();
    // Stops at the first change, so that the checks below see one wrap; the limit of 120 frames
    // ends the wait if none comes.
    for (int i = 0; i < 120 && list.loopItems.front() == first; ++i) Step();
    ASSERT_NE(list.loopItems.front(), first) << "the far end never wrapped";
    EXPECT_EQ(list.loopItems.back(), first) << "the first item went to the back";
    // The scene's child order has to change along with loopItems, since the layout places the
    // children.
    EXPECT_EQ(list.content->Object().Child(list.content->Object().ChildCount() - 1), &first->Object());
    EXPECT_LT(list.velocity.x, 0) << "and the list goes on moving";
    // Measured after the wrap: a content still moving left shows that wrapping did not stop the
    // coast.
    const float x = ContentAt(list).x;
    Step(2);
    EXPECT_LT(ContentAt(list).x, x);
}

TEST_F(ScrollViewTest, WhileTheFingerScrollsOnlyTheListWraps) {
    ListSpec spec;
    spec.count = 8;
    spec.loop = true;
    ScrollView& list = BuiltList(spec);
    list.movementType = ui::ScrollRect::MovementType::Unrestricted;
    Step();
    auto* helper = list.GetComponent<LoopViewHelper>();
    ASSERT_NE(helper, nullptr);
    const auto order = list.loopItems;

    // Pull the start into view with the finger held: the list's own drag handling wraps.
    script->Press(ScreenOfItem(list, 2)).MoveTo(ScreenOfItem(list, 2) + Vec2{150, 0}, 10);
    // One frame for the press and ten for the move. The release is not scripted yet, so the finger
    // is still down.
    Step(11);
    ASSERT_TRUE(list.isDrag);
    EXPECT_EQ(list.loopItems.front(), order.back()) << "the last item came to the front";
    // The order after the list's own wrap. Both ends of the scroll range are then reported to the
    // helper, and neither may move an item while the finger holds the list.
    const auto wrapped = list.loopItems;
    helper->OnValueChanged({0, 0});
    helper->OnValueChanged({1, 0});
    EXPECT_EQ(list.loopItems, wrapped) << "the helper leaves a held list alone";
    script->Release();
    Step();
}

TEST_F(ScrollViewTest, AListThatFitsItsViewNeverWraps) {
    ListSpec spec;
    spec.count = 3;
    spec.loop = true;
    ScrollView& list = BuiltList(spec);
    // Three items take 3 * 80 + 2 * 10 = 260 of the 400 wide view. Wrapping would leave a hole on
    // one side, so both calls must refuse although Loop is on.
    const auto order = list.loopItems;
    EXPECT_FALSE(list.ApplyLoopWrap());
    EXPECT_FALSE(list.WrapLastToFront());
    EXPECT_EQ(list.loopItems, order);
}

TEST_F(ScrollViewTest, ItemLooksAndBackgrounds) {
    ListSpec spec;
    spec.background = true;
    ScrollView& list = BuiltList(spec);
    ScrollItem& item = *list.GetItem(2);
    // ToGray and ToColor change only the look; whether the item reacts to touches is a separate
    // flag.
    item.ToGray();
    EXPECT_FLOAT_EQ(item.material->GetFloat("_Gray"), 0);
    item.ToColor();
    EXPECT_FLOAT_EQ(item.material->GetFloat("_Gray"), 1);
    EXPECT_TRUE(item.controllEnabled);
    EXPECT_EQ(item.Picture()->material, item.material) << "each item draws through its own material";
    // With a shared material, greying one item would grey its neighbours too.
    EXPECT_NE(list.GetItem(1)->material, item.material);

    auto* tile = item.Background()->GetComponent<ui::Image>();
    item.ChangeBackground("choose_2");
    EXPECT_EQ(tile->sprite->Name(), "choose_2");
    item.ChangeBackground("");
    EXPECT_EQ(tile->sprite->Name(), "tile");

    ListSpec bare;
    bare.name = "bare";
    ScrollView& plain = BuiltList(bare);
    // Without a tile there is nothing to change, and the item's own picture must not be replaced
    // instead.
    plain.GetItem(1)->ChangeBackground("choose_2");
    EXPECT_EQ(plain.GetItem(1)->Background(), nullptr);
    EXPECT_EQ(plain.GetItem(1)->Picture()->sprite->Name(), "it_1");
}

} // namespace
