/*
 * Drives draggable and touchable sprites with a scripted finger and compares the events they
 * raise. Tool builds an object whose SpriteDrag writes begin, drag and end into the shared events
 * list; tests give it a sprite or trigger area, or start the drag themselves with OnPointerDown.
 * Script calls queue finger actions that Step then plays frame by frame, so expectations depend on
 * how many frames have run. Together the cases cover where a press may start a drag, how a drag
 * ends, and which of several stacked sprites takes a touch.
 */
#include "InteractionFixture.h"

#include "engine/core/Log.h"
#include "engine/interaction/SpriteDrag.h"
#include "engine/interaction/SpriteTouch.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<Sprite> Square() { // one world unit
    auto texture = Texture::Create("square", 100, 100);
    return Sprite::FromTexture(texture);
}

class SpriteDragTest : public salon_test::InteractionTest {
protected:
    std::vector<std::string> events;

    // Returns a drag with nothing to press on: a test adds a sprite or trigger area, or calls
    // OnPointerDown. An event that passes some other SpriteDrag is recorded with a question mark,
    // so the comparison of lists fails.
    SpriteDrag& Tool(const std::string& name, Vec3 at) {
        auto& object = SceneNow().CreateObject(name);
        object.SetPosition(at);
        auto& drag = object.AddComponent<SpriteDrag>();
        drag.onBeginDrag.Add([this, &drag](SpriteDrag* d) { events.push_back(d == &drag ? "begin" : "begin?"); });
        drag.onDrag.Add([this, &drag](SpriteDrag* d) {
            // Drags in a row collapse into one entry, which keeps the expected lists independent
            // of the number of frames moved.
            if (events.empty() || events.back() != "drag") events.push_back(d == &drag ? "drag" : "drag?");
        });
        drag.onEndDrag.Add([this, &drag](SpriteDrag* d) { events.push_back(d == &drag ? "end" : "end?"); });
        return drag;
    }
};

TEST_F(SpriteDragTest, TheShelfPatternATouchHandsTheFingerToAHiddenToolThatThenFollowsIt) {
    auto& icon = SceneNow().CreateObject("icon");
    icon.SetPosition({-2, -1, 0});
    icon.AddComponent<SpriteRenderer>().sprite = Square();
    auto& touch = icon.AddComponent<SpriteTouch>();
    SpriteDrag& tool = Tool("comb", {5, 5, -3});
    tool.Object().SetActive(false);
    touch.onTouch.Add([&](SpriteTouch* st) {
        ASSERT_EQ(st, &touch);
        // The tool takes the icon's x and y but keeps its own z of -3, which the later position
        // checks expect to survive the drag.
        tool.Object().SetPosition({st->Object().Position().x, st->Object().Position().y, tool.Object().Position().z});
        tool.Object().SetActive(true);
        // The press landed on the icon, so the tool has to be told to take over the finger that is
        // already down.
        tool.OnPointerDown();
    });

    // The press is (0.2, 0.1) from the icon's centre. Keeping that offset, a finger at (1.2, 0.1)
    // puts the tool at (1, 0).
    const Vec2 press = ScreenOf({-1.8f, -0.9f}); // on the icon, a little off its centre
    script.Press(press).MoveTo(ScreenOf({1.2f, 0.1f}), 10).Hold(2).Release().MoveTo(ScreenOf({3, 3}), 5);
    Step(1);
    ASSERT_EQ(events, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(tool.IsDragging());
    Step(10);
    // The point of the tool under the finger at the press stays under it.
    EXPECT_TRUE(NearlyEqual(tool.Object().Position(), {1, 0, -3}, 1e-3f)) << tool.Object().Position().x;
    Step(3);
    EXPECT_FALSE(tool.IsDragging());
    Step(5);
    EXPECT_TRUE(NearlyEqual(tool.Object().Position(), {1, 0, -3}, 1e-3f)) << "a released tool stays";
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(SpriteDragTest, APressStartsADragOnlyOnTheObjectAndNotOverAWidget) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> shape;
        Vec2 press;
        bool drags;
    };
    // A trigger area replaces the sprite as the shape to press. The square reaches 0.5 from its
    // centre, so 0.8 hits only through the circle of radius 1, while the 0.2 box reaches just 0.1
    // and rejects a press at 0.4 that the sprite would accept.
    const std::vector<Case> cases = {
        {"inside its sprite", [](SceneObject& o) { o.AddComponent<SpriteRenderer>().sprite = Square(); }, {0.4f, 0.4f}, true},
        {"outside its sprite", [](SceneObject& o) { o.AddComponent<SpriteRenderer>().sprite = Square(); }, {0.6f, 0}, false},
        {"inside its circle, outside its sprite",
         [](SceneObject& o) {
             o.AddComponent<SpriteRenderer>().sprite = Square();
             auto& area = o.AddComponent<TriggerArea>();
             area.shape = AreaShape::Circle;
             area.radius = 1;
         },
         {0.8f, 0}, true},
        {"inside its sprite, outside its trigger area",
         [](SceneObject& o) {
             o.AddComponent<SpriteRenderer>().sprite = Square();
             o.AddComponent<TriggerArea>().size = {0.2f, 0.2f};
         },
         {0.4f, 0.4f}, false},
        {"in its disabled trigger area",
         [](SceneObject& o) { o.AddComponent<TriggerArea>().SetEnabled(false); }, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteDrag& drag = Tool("tool", {0, 0, 0});
        c.shape(drag.Object());
        script.Press(ScreenOf(c.press)).Hold(1).Release();
        // The drag is checked while the finger is still down; the later steps play out the release
        // so that the next case starts with a free pointer.
        Step(1);
        EXPECT_EQ(drag.IsDragging(), c.drags);
        Step(3);
        // Each case removes its tool, because the next one is created at the same place and would
        // compete for the press.
        DestroyNow(&drag.Object());
    }

    SpriteDrag& drag = Tool("tool", {0, 0, 0});
    drag.Object().AddComponent<SpriteRenderer>().sprite = Square();
    auto& canvas = SceneNow().CreateObject("Canvas").AddComponent<ui::Canvas>();
    auto& panel = canvas.Object().CreateChild("panel");
    // At 100 pixels per unit the panel is two units wide, twice the sprite's width.
    ui::RectTransform::On(panel).SetSizeDelta({200, 200});
    panel.AddComponent<ui::Image>();
    Step(1);
    script.Press(ScreenOf({0, 0})).Hold(1).Release();
    Step(1);
    EXPECT_FALSE(drag.IsDragging()) << "the widget over the sprite takes the press";
}

TEST_F(SpriteDragTest, TheSwitchIgnoresPressesAndEndsADragInProgress) {
    SpriteDrag& drag = Tool("tool", {0, 0, 0});
    drag.Object().AddComponent<SpriteRenderer>().sprite = Square();
    drag.canDrag = false;
    // No release is scripted, so the finger is still down when the switch is turned on and
    // OnPointerDown is called again.
    script.Press(ScreenOf({0, 0}));
    Step(1);
    drag.OnPointerDown();
    EXPECT_FALSE(drag.IsDragging());
    drag.canDrag = true;
    drag.OnPointerDown();
    EXPECT_TRUE(drag.IsDragging());
    script.MoveTo(ScreenOf({1, 0}), 2);
    Step(2);
    // The tool has reached x = 1 by now. The finger goes on to 2, but the tool must stay behind,
    // and the drag closes with a normal end event.
    drag.canDrag = false;
    script.MoveTo(ScreenOf({2, 0}), 2);
    Step(2);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_NEAR(drag.Object().Position().x, 1, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(SpriteDragTest, TheDraggedTriggerAreaEntersAndLeavesTheTargetsItCrosses) {
    struct Target : Component, TriggerListener {
        // Must be set before the first step that can report a contact, since both handlers write
        // through it.
        std::vector<std::string>* log = nullptr;
        void OnTriggerEnter(TriggerArea& other) override { log->push_back(Object().Name() + " met " + other.Object().Name()); }
        void OnTriggerExit(const TriggerExit& exit) override { log->push_back(Object().Name() + " left by " + exit.otherName); }
    };
    std::vector<std::string> log;
    for (float x : {-1.0f, 1.0f}) {
        auto& target = SceneNow().CreateObject(x < 0 ? "blush1" : "blush2");
        target.SetPosition({x, 0, 0});
        target.AddComponent<TriggerArea>().size = {0.5f, 0.5f};
        target.AddComponent<Target>().log = &log;
    }
    SpriteDrag& brush = Tool("blush", {-3, 0, 0});
    // The area serves twice: it is the shape the press hits and the one that meets the targets.
    // The gap between the targets is 1.5 wide, so this 0.2 box leaves the first well before it
    // reaches the second.
    brush.Object().AddComponent<TriggerArea>().size = {0.2f, 0.2f};
    script.Press(ScreenOf({-3, 0})).MoveTo(ScreenOf({3, 0}), 60).Release();
    Step(1);
    brush.OnPointerDown(); // already taken by the press; a second start is ignored
    Step(62);
    EXPECT_EQ(log, (std::vector<std::string>{"blush1 met blush", "blush1 left by blush", "blush2 met blush",
                                             "blush2 left by blush"}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(SpriteDragTest, AnObjectDestroyedMidDragLogsOneLineAndEndsTheDrag) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> destroy;
    };
    for (const Case& c : std::vector<Case>{{"now", [](SceneObject* o) { DestroyNow(o); }},
                                           {"at frame end", [](SceneObject* o) { Destroy(o); }}}) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture and would otherwise carry the first case's events into
        // the second.
        events.clear();
        SpriteDrag& drag = Tool("dryer", {0, 0, 0});
        // A Ref can still be asked whether its object is alive after the destruction, when the
        // plain reference may no longer be used.
        Ref<SceneObject> object(&drag.Object());
        // Added after Tool's own recorder; the expected list has the drag recorded even though
        // this handler destroys the object.
        drag.onDrag.Add([&](SpriteDrag* d) { c.destroy(&d->Object()); });
        script.Press(ScreenOf({0, 0})).MoveTo(ScreenOf({1, 1}), 5).Release();
        Step(1);
        // The tool has neither sprite nor area, so the press cannot start the drag by itself; the
        // finger is already down from the step before.
        drag.OnPointerDown();
        LogCapture log;
        Step(8);
        EXPECT_FALSE(object.IsAlive());
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("destroyed during its drag")) << log.Text();
        EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag"})) << "a destroyed tool raises no end-drag";
    }
}

TEST_F(SpriteDragTest, OnlyTheTopmostTouchTakesAPressAndASwitchedOffOneLetsItThrough) {
    std::vector<std::string> touched;
    auto add = [&](const std::string& name, int order) -> SpriteTouch& {
        auto& object = SceneNow().CreateObject(name);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Square();
        renderer.sortingOrder = order;
        auto& touch = object.AddComponent<SpriteTouch>();
        // The name is copied into the handler because the parameter refers to a temporary that is
        // gone by the time a tap arrives.
        touch.onTouch.Add([&touched, name](SpriteTouch*) { touched.push_back(name); });
        return touch;
    };
    // Created out of drawing order, so neither the first nor the last one made is the topmost;
    // sortingOrder decides.
    add("hood", 5);
    SpriteTouch& apron = add("apron", 9);
    add("model", 1);
    script.Tap(ScreenOf({0.1f, 0.1f}));
    Step(4);
    apron.canTouch = false;
    script.Tap(ScreenOf({0.1f, 0.1f}));
    Step(4);
    // This point is outside all three squares, which reach 0.5 from the origin, so it adds no
    // entry.
    script.Tap(ScreenOf({2, 2}));
    Step(4);
    EXPECT_EQ(touched, (std::vector<std::string>{"apron", "hood"}));
}

} // namespace
