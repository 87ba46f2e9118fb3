/*
 * Plays pointer input against widgets and checks who receives it: buttons, toggles, scroll rects
 * and recorders that log their events. Most tests queue moves and presses on the script and then
 * call Step() to run enough frames for them; the expectations hold only after those frames. Points
 * go through Screen(), which takes an offset from the canvas centre. Widgets need an Image that is
 * a raycast target to be hit, and the event then goes to the nearest handler at or above the hit
 * object. The page tests swap the script for the mouse of a headless window, because there it
 * matters when a click was posted.
 */
#include "HeadlessWindow.h"
#include "ScrollFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// Logs the pointer events it receives as "name event".
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    // Must be set before the first event arrives, since the handlers use it unchecked;
    // AddRecorder() points it at the fixture's log.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPointerDown(PointerEventData&) override { log->push_back(name + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name + " up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name + " click"); }
};

class EventSystemTest : public salon_test::UiTest {
protected:
    EventSystem& events = EventSystem::Get();
    std::vector<std::string> log;

    // Adds no Image, so the object can't be hit by itself; a test adds one to the object or to a
    // child.
    Recorder& AddRecorder(SceneObject& object, const std::string& name) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.log = &log;
        recorder.name = name;
        return recorder;
    }
};

TEST_F(EventSystemTest, TheTopmostWidgetTakesThePress) {
    int under = 0, over = 0;
    AddButton(canvasObject, "under", {0, 0}, {200, 100}, under);
    AddButton(canvasObject, "over", {100, 0}, {200, 100}, over);
    // "under" spans -100 to 100 and "over" spans 0 to 200, so x = 50 lies in both and x = -80 in
    // "under" alone.
    Tap(Screen({50, 0}));
    EXPECT_EQ(over, 1) << "the later sibling lies on top";
    EXPECT_EQ(under, 0);
    Tap(Screen({-80, 0}));
    EXPECT_EQ(under, 1);

    auto& label = Box(*canvasObject.Find("over"), "label", {0, 0}, {50, 50});
    label.AddComponent<Image>();
    Tap(Screen({100, 0}));
    EXPECT_EQ(over, 2) << "a press on a child goes to the nearest handler in its parents";

    auto& top = SceneNow().CreateObject("Top").AddComponent<Canvas>();
    top.sortingOrder = 1;
    // The sheet has no handler at all, yet it takes the hit, so the press ends there and does not
    // go on to the canvas below.
    Box(top.Object(), "sheet", {0, 0}, {2000, 2000}).AddComponent<Image>();
    Tap(Screen({100, 0}));
    EXPECT_EQ(over, 2) << "a canvas of a higher order covers the others";
}

struct HideCase {
    const char* name;
    // Applied to the upper of two buttons of equal size and place; after it the press has to reach
    // the lower one.
    std::function<void(SceneObject& cover)> hide;
};

TEST_F(EventSystemTest, HiddenWidgetsLetThePressThrough) {
    const HideCase cases[] = {
        {"inactive", [](SceneObject& cover) { cover.SetActive(false); }},
        {"image disabled", [](SceneObject& cover) { cover.GetComponent<Image>()->SetEnabled(false); }},
        {"not a raycast target", [](SceneObject& cover) { cover.GetComponent<Image>()->raycastTarget = false; }},
        {"zero size", [](SceneObject& cover) { RectTransform::On(cover).SetSizeDelta({0, 0}); }},
        {"in a group that lets the pointer through",
         [](SceneObject& cover) { cover.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
    };
    for (const HideCase& c : cases) {
        int base = 0, cover = 0;
        auto& baseButton = AddButton(canvasObject, "base", {0, 0}, {200, 200}, base);
        auto& coverButton = AddButton(canvasObject, "cover", {0, 0}, {200, 200}, cover);
        c.hide(coverButton.Object());
        Tap(Screen({10, 10}));
        EXPECT_EQ(base, 1) << c.name;
        EXPECT_EQ(cover, 0) << c.name;
        // Both buttons count into variables of this loop turn, so they must go before the turn
        // ends, and the next case must not find them under its own pair.
        DestroyNow(&baseButton.Object());
        DestroyNow(&coverButton.Object());
    }
}

TEST_F(EventSystemTest, DownUpAndClickGoToTheNearestHandlersInOrder) {
    auto& outer = Box(canvasObject, "outer", {0, 0}, {300, 300});
    AddRecorder(outer, "outer");
    auto& inner = Box(outer, "inner", {0, 0}, {100, 100});
    inner.AddComponent<Image>();
    AddRecorder(inner, "inner");
    Tap(Screen({0, 0}));
    // "outer" has a recorder too but logs nothing: the nearest handler takes the event and it does
    // not climb further.
    EXPECT_EQ(log, (std::vector<std::string>{"inner down", "inner up", "inner click"}));
}

struct ClickPath {
    const char* name;
    std::vector<Vec2> points; // press at the first, move through the rest, release at the last
    int clicks;
};

TEST_F(EventSystemTest, AButtonClicksOnlyOnReleaseInsideItself) {
    int clicks = 0;
    AddButton(canvasObject, "button", {0, 0}, {100, 100}, clicks);
    const Vec2 inside = Screen({0, 0}), alsoInside = Screen({40, -40}), outside = Screen({300, 0});
    // The press and the release both have to be on the button; what happens between them does not
    // matter. The button reaches 50 from the centre, so (40, -40) is still inside and (300, 0) is
    // not.
    const ClickPath paths[] = {
        {"pressed and released inside", {inside, alsoInside}, 1},
        {"released outside", {inside, outside}, 0},
        {"pressed outside, released inside", {outside, inside}, 0},
        {"out and back in", {inside, outside, alsoInside}, 1},
    };
    for (const ClickPath& p : paths) {
        // One button serves all the paths, so its count starts again for each.
        clicks = 0;
        script.Press(p.points.front());
        for (size_t i = 1; i < p.points.size(); ++i) script.MoveTo(p.points[i], 3);
        script.Release();
        Step(12);
        EXPECT_EQ(clicks, p.clicks) << p.name;
    }
}

TEST_F(EventSystemTest, SwitchedOffNothingGetsAnyEvent) {
    int clicks = 0;
    AddButton(canvasObject, "button", {0, 0}, {100, 100}, clicks);
    // The recorder needs the Image to be hit, otherwise its log would stay empty even with events
    // switched on.
    AddRecorder(Box(canvasObject, "pad", {300, 0}, {100, 100}), "pad").Object().AddComponent<Image>();
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    // Moves the scroll view below the button and the pad, so that a drag at y = -200 is aimed at
    // it alone.
    RectTransform::On(*s.viewport).SetAnchoredPosition({0, -200});
    Step();

    events.SetEnabled(false);
    Tap(Screen({0, 0}));
    Tap(Screen({300, 0}));
    // The pointer rests on the button here, so the check that it is over no widget depends on the
    // switch.
    script.MoveTo(Screen({0, 0}));
    Step();
    EXPECT_FALSE(events.IsPointerOverWidget());
    script.Drag(Screen({0, -200}), Screen({-150, -200}));
    Step(14);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.content->GetAnchoredPosition(), (Vec2{0, 0})) << "no scrolling either";

    events.SetEnabled(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    // Two frames deliver the press but not the release, which falls into the frames with events
    // off. After switching on again neither "up" nor "click" is made up for.
    script.Press(Screen({300, 0})).Hold(2).Release();
    Step(2);
    events.SetEnabled(false);
    Step(3);
    events.SetEnabled(true);
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"pad down"})) << "a press cut off by the switch never finishes";
}

TEST_F(EventSystemTest, ADragPastTheDeadZoneScrollsAndCancelsTheButtonsPress) {
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    // Without inertia the content stops where the drag leaves it, which the exact position at the
    // end relies on.
    s.scroll->inertia = false;
    int clicks = 0;
    // The content is 1000 wide in a viewport of 400 and starts flush left, so its centre lies 300
    // right of the screen's centre. An item at -300 in it therefore appears in the middle of the
    // screen.
    auto& button = AddButton(s.content->Object(), "item", {-300, 0}, {120, 120}, clicks);
    Step();
    const Vec2 onButton = Screen({0, 0});

    script.Press(onButton).MoveTo(onButton + Vec2{-5, 0}).Hold(1).Release();
    Step(6);
    EXPECT_EQ(clicks, 1) << "five pixels is still a tap";
    EXPECT_EQ(s.content->GetAnchoredPosition(), (Vec2{0, 0}));

    // No release is queued, so the pointer stays down through the checks, and the later MoveTo()
    // continues the same press.
    script.Press(onButton).MoveTo(onButton + Vec2{-6, 0}).Hold(1);
    Step(3);
    EXPECT_TRUE(s.scroll->IsDragging()) << "six pixels makes it a scroll";
    EXPECT_FALSE(events.IsPressing(button)) << "and lets go of the button";
    EXPECT_EQ(button.GetComponent<Image>()->StateTint(), button.normalColor);
    script.MoveTo(onButton + Vec2{-56, 0}, 5).Release();
    Step(8);
    EXPECT_EQ(clicks, 1) << "no click after the scroll";
    // The six pixels that started the scroll don't move the content: the finger ends at -56, the
    // content at -56 + 6 = -50.
    EXPECT_FLOAT_EQ(s.content->GetAnchoredPosition().x, -50) << "the content follows the finger";
}

TEST_F(EventSystemTest, AButtonScrolledOutOfTheViewportCannotBePressed) {
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    int clicks = 0;
    AddButton(s.content->Object(), "item", {-300, 0}, {120, 120}, clicks);
    Step();
    // Shows first that the button works where it is visible, so the miss below can be put down to
    // the scrolling.
    Tap(Screen({0, 0}));
    ASSERT_EQ(clicks, 1);

    s.scroll->SetHorizontalNormalizedPosition(1); // the content moves 600 to the left
    Step();
    // The button moved from 0 to -600 with the content, while the viewport ends 200 left of the
    // centre.
    const Vec2 buttonNow = Screen({-600, 0});
    EXPECT_EQ(events.Raycast(buttonNow), nullptr) << "on the screen, but outside the mask";
    Tap(buttonNow);
    EXPECT_EQ(clicks, 1);
}

// A list that decides per touch whether to scroll, calling the scroll rect's
// handlers as its base handlers.
class DecidingScroll : public ScrollRect {
public:
    // When false, the drag handlers still note their calls but don't pass them to the base, so the
    // content stays put. Down and up are passed on either way.
    bool scrolls = true;
    // Asks for one jump of the content in the middle of a drag; OnDrag() clears it when it jumps.
    bool wrapOnce = false;
    std::vector<std::string> calls;

    void OnPointerDown(PointerEventData& e) override {
        calls.push_back("down");
        ScrollRect::OnPointerDown(e);
    }
    void OnPointerUp(PointerEventData& e) override {
        calls.push_back("up");
        ScrollRect::OnPointerUp(e);
    }
    void OnBeginDrag(PointerEventData& e) override {
        calls.push_back("begin");
        if (scrolls) ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        // Repeated drags are noted once, which keeps the list independent of the number of frames.
        // back() needs an entry, and the "down" and "begin" before a drag provide it.
        if (calls.back() != "drag") calls.push_back("drag");
        if (!scrolls) return;
        ScrollRect::OnDrag(e);
        // Moves the content on by hand and goes on dragging from there.
        if (wrapOnce && content->GetAnchoredPosition().x < -50) {
            wrapOnce = false;
            content->SetAnchoredPosition(content->GetAnchoredPosition() + Vec2{100, 0});
            // Beginning again with the current event makes the base measure further drags from the
            // moved content instead of from where the drag first began.
            ScrollRect::OnBeginDrag(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override {
        calls.push_back("end");
        if (scrolls) ScrollRect::OnEndDrag(e);
    }
};

TEST_F(EventSystemTest, ADerivedScrollRectDecidesAndCallsTheBaseHandlers) {
    salon_test::ScrollSetup<DecidingScroll> s(canvasObject, true, {2000, 0});
    s.scroll->inertia = false;
    // Lets the content go past its edge, which the jump of 100 to the right makes it do.
    s.scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Step();
    script.Drag(Screen({0, 0}), Screen({-200, 0}), 10);
    Step(13);
    EXPECT_EQ(s.scroll->calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    const float scrolled = s.content->GetAnchoredPosition().x;
    // The 200 pixels are covered in 10 moves of 20. The first move passes the dead zone and begins
    // the drag there, so the other nine count: 9 * 20 = 180.
    EXPECT_FLOAT_EQ(scrolled, -180) << "the drag began 20 pixels in";

    s.scroll->scrolls = false;
    script.Drag(Screen({0, 0}), Screen({-200, 0}), 10);
    Step(13);
    EXPECT_FLOAT_EQ(s.content->GetAnchoredPosition().x, scrolled) << "without the base handlers nothing moves";

    s.scroll->scrolls = true;
    s.scroll->wrapOnce = true;
    // Starting from -180 would trigger the jump on the first drag, as that is already below -50.
    s.content->SetAnchoredPosition({0, 0});
    script.Drag(Screen({0, 0}), Screen({-200, 0}), 10);
    Step(13);
    // The content goes to -20, -40 and -60, which is below -50, and jumps to 40. The six moves
    // left take it to 40 - 120 = -80.
    EXPECT_FLOAT_EQ(s.content->GetAnchoredPosition().x, -180 + 100) << "a new begin goes on from where the content is";
}

TEST_F(EventSystemTest, PointerOverWidgetCountsRaycastTargetsOnly) {
    Box(canvasObject, "image", {0, 0}, {100, 100}).AddComponent<Image>();
    Box(canvasObject, "decoration", {300, 0}, {100, 100}).AddComponent<Image>().raycastTarget = false;
    // The points are a raycast target, an image that is not one, and bare canvas. No press is
    // made, so hovering is enough.
    const std::pair<Vec2, bool> cases[] = {
        {Screen({0, 0}), true}, {Screen({300, 0}), false}, {Screen({-300, 0}), false}};
    for (const auto& [point, over] : cases) {
        script.MoveTo(point);
        Step();
        EXPECT_EQ(events.IsPointerOverWidget(), over) << point.x;
    }
}

TEST_F(EventSystemTest, ButtonShowsItsStateAndRespectsInteractable) {
    int clicks = 0;
    auto& button = AddButton(canvasObject, "button", {0, 0}, {100, 100}, clicks);
    button.pressedScale = 0.9f;
    const Image& image = *button.GetComponent<Image>();
    Step();
    EXPECT_EQ(image.StateTint(), button.normalColor);

    // The hold outlasts the two frames run here, so the pressed look is checked while the pointer
    // is still down.
    script.Press(Screen({0, 0})).Hold(3);
    Step(2);
    EXPECT_EQ(image.StateTint(), button.pressedColor);
    EXPECT_FLOAT_EQ(button.Object().LocalScale().x, 0.9f);
    script.MoveTo(Screen({300, 0})).Hold(2);
    Step(4);
    EXPECT_EQ(image.StateTint(), button.normalColor) << "the finger left the button";
    EXPECT_FLOAT_EQ(button.Object().LocalScale().x, 1);
    script.Release();
    Step(2);

    button.interactable = false;
    Tap(Screen({0, 0}));
    // The count also covers the release outside the button a few lines up, which must not have
    // clicked.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.StateTint(), button.disabledColor);

    // The button's own flag goes back on first, so that the group alone can be what stops the next
    // tap.
    button.interactable = true;
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0) << "a group can switch off every button below it";
    group.interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TogglesSwitchAndGroupsKeepOneOn) {
    auto& groupObject = Box(canvasObject, "group", {0, 0}, {10, 10});
    // The group sits on an object beside the toggles, not above them; SetGroup() is what makes
    // them members.
    auto& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        auto& object = Box(canvasObject, "toggle" + std::to_string(i), {i * 200.0f, 0}, {100, 100});
        object.AddComponent<Image>();
        auto& mark = Box(object, "mark", {0, 0}, {50, 50}).AddComponent<Image>();
        mark.raycastTarget = false;
        auto& toggle = object.AddComponent<Toggle>();
        toggle.checkmark = &mark;
        // The index is captured by value because the loop variable is gone when the callback runs,
        // while the list is shared by reference.
        toggle.onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggle.SetGroup(&group);
        toggles[i] = &toggle;
    }
    toggles[0]->SetIsOnWithoutNotify(true);
    Step();
    EXPECT_EQ(toggles[0]->checkmark->StateTint().a, 1);
    EXPECT_EQ(toggles[1]->checkmark->StateTint().a, 0);

    Tap(Screen({200, 0}));
    // The old toggle reports off before the new one reports on. There is no "0 on", since the
    // first toggle was set without notifying.
    EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "1 on"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    EXPECT_EQ(toggles[0]->checkmark->StateTint().a, 0);

    Tap(Screen({200, 0}));
    EXPECT_TRUE(toggles[1]->IsOn()) << "the one that is on stays on";
    group.allowSwitchOff = true;
    Tap(Screen({200, 0}));
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

// A button whose click opens a page with a button right under the finger,
// pressed with the mouse of a real (headless) window, pumped once a frame
// as the program does.
class PageUnderTheFingerTest : public EventSystemTest {
protected:
    Window window;
    int openerClicks = 0;
    SceneObject* page = nullptr;

    void SetUp() override {
        ASSERT_TRUE(salon_test::OpenHeadless(window));
        engine->Get<RenderSystem>().Attach(&window);
        // Takes the script away as the input's source, so that the window's mouse is what presses.
        engine->Get<Input>().SetSource(nullptr);
        // The page is added after the opener and covers it entirely, and its key lies at the same
        // centre, so a second press at that spot would hit the key.
        AddButton(canvasObject, "opener", {0, 0}, {300, 100}, openerClicks).onClick.Add([this] {
            page = &Box(canvasObject, "page", {0, 0}, {400, 200});
            page->AddComponent<Image>();
            AddRecorder(Box(*page, "key", {0, 0}, {100, 100}), "key").Object().AddComponent<Image>();
        });
    }

    // The finger at the screen's middle, where both buttons lie.
    void Mouse(MouseAction action) { window.SimulateMouse(action, {640, 360}); }
    // Pumping comes before the step, so events posted earlier are in the input by the time the
    // frame runs.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            window.PumpEvents();
            Step();
        }
    }
};

struct SecondTap {
    const char* name;
    int framesBefore; // frames run between the first tap and the second, both posted before a pump
    bool reachesThePage;
};

TEST_F(PageUnderTheFingerTest, ASecondTapMadeBeforeThePageWasDrawnPressesNothing) {
    // The first tap's press is taken in frame 1 and its release, which opens
    // the page, in frame 2; the page is first drawn at the end of frame 2.
    const SecondTap taps[] = {
        {"in the same moment as the first", 0, false},
        {"while the page was opening", 1, false},
        {"once the page was shown", 2, true},
    };
    for (const SecondTap& tap : taps) {
        SCOPED_TRACE(tap.name);
        Mouse(MouseAction::Press);
        Mouse(MouseAction::Release);
        RunFrames(tap.framesBefore);
        Mouse(MouseAction::Press);
        Mouse(MouseAction::Release);
        RunFrames(8);
        // Eight frames are enough to work off both taps. The second one must not count here even
        // when it is dropped.
        EXPECT_EQ(openerClicks, 1) << "the page's own press never falls through to the opener";
        ASSERT_NE(page, nullptr);
        if (tap.reachesThePage) {
            EXPECT_EQ(log, (std::vector<std::string>{"key down", "key up", "key click"}));
        } else {
            // The message is evaluated only when the expectation fails, and then the log has a
            // first entry.
            EXPECT_TRUE(log.empty()) << log.front();
        }

        // Whatever became of the second tap, a tap made now reaches the page.
        log.clear();
        Mouse(MouseAction::Press);
        Mouse(MouseAction::Release);
        RunFrames(3);
        EXPECT_EQ(log, (std::vector<std::string>{"key down", "key up", "key click"}));

        DestroyNow(page);
        // Cleared so that the check for a page in the next turn proves that the opener made a new
        // one.
        page = nullptr;
        log.clear();
        openerClicks = 0;
        RunFrames(1);
    }
}

TEST_F(EventSystemTest, AScriptedPressIsMadeInTheFrameItIsSampled) {
    int openerClicks = 0, keyClicks = 0;
    AddButton(canvasObject, "opener", {0, 0}, {300, 100}, openerClicks).onClick.Add([&] {
        AddButton(canvasObject, "key", {0, 0}, {100, 100}, keyClicks);
    });
    // Both taps are queued up front, as in the window test, but a scripted press counts from the
    // frame that samples it. By then the new button has been drawn and receives the second tap.
    script.Tap(kCentre, 1).Tap(kCentre, 1);
    Step(5);
    EXPECT_EQ(openerClicks, 1);
    EXPECT_EQ(keyClicks, 1) << "the second press came after the page was drawn";
}

} // namespace
