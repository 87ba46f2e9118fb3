/*
 * Checks how the sprite-layer input manager turns touches into OnDown, OnMove, OnClick,
 * OnClickNone and OnUp messages, and who receives them. Two sprites, A on the left and B on the
 * right, carry recorders that note each message with its event. A test queues touches on script,
 * steps enough frames to play them out and compares the records. When messageReceiver is set, that
 * object hears the messages in place of the sprites.
 */
#include "InteractionFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "input/SpriteLayerInputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down every touch message its object receives.
class Heard : public Component {
public:
    // Both lists grow together in Note, so events[i] belongs to messages[i]. Clear them together
    // or the pairing is lost.
    std::vector<std::string> messages;
    std::vector<TouchEvent> events;

    void OnDown(const TouchEvent& e) { Note("OnDown", e); }
    void OnMove(const TouchEvent& e) { Note("OnMove", e); }
    void OnClick(const TouchEvent& e) { Note("OnClick", e); }
    void OnClickNone(const TouchEvent& e) { Note("OnClickNone", e); }
    void OnUp(const TouchEvent& e) { Note("OnUp", e); }

    // The messages with repeated moves counted once.
    std::vector<std::string> Distinct() const {
        std::vector<std::string> out;
        for (const auto& m : messages) {
            // Only neighbouring repeats are merged: OnMove, OnMove, OnUp, OnMove becomes OnMove,
            // OnUp, OnMove, so the order stays visible.
            if (out.empty() || out.back() != m) out.push_back(m);
        }
        return out;
    }
    // Counts each occurrence, including the repeated moves that Distinct merges.
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }

private:
    void Note(const char* message, const TouchEvent& e) {
        messages.emplace_back(message);
        events.push_back(e);
    }
};

using Messages = std::vector<std::string>;

class SpriteLayerInputTest : public salon_test::InteractionTest {
protected:
    SpriteLayerInputManager* manager = nullptr;
    Heard* a = nullptr;
    Heard* b = nullptr;

    void SetUp() override {
        // Ties the message names to the recorder's methods, before Target creates the first Heard.
        ComponentRegistry::Instance()
            .Register<Heard>("Heard")
            .Handler("OnDown", &Heard::OnDown)
            .Handler("OnMove", &Heard::OnMove)
            .Handler("OnClick", &Heard::OnClick)
            .Handler("OnClickNone", &Heard::OnClickNone)
            .Handler("OnUp", &Heard::OnUp);
        a = &Target("A", {-2, 0});
        b = &Target("B", {2, 0});
        manager = &SceneNow().CreateObject("input").AddComponent<SpriteLayerInputManager>();
        Step();
    }

    // Adds a TriggerArea for touches to land on and a recorder for what arrives. The scene owns
    // the object, so the returned reference is good only while the object lives.
    Heard& Target(const std::string& name, Vec2 at) {
        auto& object = SceneNow().CreateObject(name);
        object.SetPosition({at.x, at.y, 0});
        object.AddComponent<TriggerArea>();
        return object.AddComponent<Heard>();
    }
};

// A click must be both short and nearly still. At 60 frames a second 36 held frames last 0.6 s,
// and the move from (-2.2, 0) to (-1.9, 0.1) is about 0.32 long, well over 0.05. The limit of
// 10000 takes distance out of the other two cases.
TEST_F(SpriteLayerInputTest, AQuickTapOnAnObjectIsAClickUnlessHeldTooLongOrMovedTooFar) {
    const struct {
        const char* name;
        int heldFrames;
        float clickMoveValid;
        bool clicks;
    } cases[] = {
        {"quick tap", 2, 10000, true},
        {"held 0.6 s", 36, 10000, false},
        {"moved further than allowed", 2, 0.05f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a->messages.clear();
        a->events.clear();
        manager->clickMoveValid = c.clickMoveValid;
        script.Press(ScreenOf({-2.2f, 0})).Hold(c.heldFrames).MoveTo(ScreenOf({-1.9f, 0.1f})).Release();
        // Long enough for the press, the hold, the move and the release, so no touch leaks into
        // the next case.
        Step(c.heldFrames + 4);
        // A touch that fails as a click loses just OnClick; OnUp still arrives, so a receiver can
        // rely on it to finish.
        const Messages expected = c.clicks ? Messages{"OnDown", "OnMove", "OnClick", "OnUp"}
                                           : Messages{"OnDown", "OnMove", "OnUp"};
        EXPECT_EQ(a->Distinct(), expected);
        EXPECT_TRUE(b->messages.empty());
        // The last event is the release, and it still carries the object and position of the press
        // beside its own.
        const TouchEvent& up = a->events.back();
        EXPECT_EQ(up.pressObject.Get(), &a->Object());
        EXPECT_EQ(up.pointerOnObject.Get(), &a->Object());
        EXPECT_NEAR(up.pressPosition.x, -2.2f, 1e-4f);
        EXPECT_NEAR(up.position.x, -1.9f, 1e-4f);
    }
}

TEST_F(SpriteLayerInputTest, WhileTwoFingersTouchNothingIsSent) {
    // The second finger stays for five frames, then the first is held one more frame and released.
    script.Press(ScreenOf({-2, 0})).SecondFinger(5).Hold(1).Release();
    Step(1);
    EXPECT_EQ(a->Distinct(), (Messages{"OnDown", "OnMove"}));
    const size_t before = a->messages.size();
    Step(5);
    EXPECT_EQ(a->messages.size(), before) << "no move is reported while a second finger is down";
    Step(3);
    // Two moves in total: one in the frame of the press and one after the second finger has gone.
    EXPECT_EQ(a->Count("OnMove"), 2) << "one finger again: the touch goes on";
    EXPECT_EQ(a->Count("OnUp"), 1);
}

TEST_F(SpriteLayerInputTest, APressOnAWidgetIsIgnoredWithItsRelease) {
    auto& canvas = SceneNow().CreateObject("Canvas").AddComponent<ui::Canvas>();
    auto& panel = canvas.Object().CreateChild("panel");
    ui::RectTransform::On(panel).SetSizeDelta({120, 120});
    // At 100 pixels per unit, 200 pixels left of the centre is x = -2, where A stands.
    ui::RectTransform::On(panel).SetAnchoredPosition({-200, 0}); // over A
    panel.AddComponent<ui::Image>();
    Heard& receiver = Target("receiver", {0, 3});
    for (const bool withReceiver : {false, true}) {
        SCOPED_TRACE(withReceiver);
        manager->messageReceiver = withReceiver ? &receiver.Object() : nullptr;
        // The touch slides off the widget onto B before it is released. B must hear nothing
        // either, because where the touch began decides.
        script.Press(ScreenOf({-2, 0})).Hold(2).MoveTo(ScreenOf({2, 0})).Release();
        Step(6);
        EXPECT_TRUE(a->messages.empty());
        EXPECT_TRUE(b->messages.empty());
        EXPECT_TRUE(receiver.messages.empty());
        EXPECT_FALSE(manager->IsTouchDown());
    }
    // Without this reset the receiver would take the click in A's place and the count on A would
    // stay 0.
    manager->messageReceiver = nullptr;
    manager->isCheckOnUGUI = false;
    script.Tap(ScreenOf({-2, 0}));
    Step(4);
    EXPECT_EQ(a->Count("OnClick"), 1) << "with the check off, the sprite under the widget is touched";
}

TEST_F(SpriteLayerInputTest, AQuickTapOnEmptySpaceReachesOnlyTheReceiver) {
    Heard& receiver = Target("receiver", {0, 3});
    script.Tap(ScreenOf({0, -2}));
    Step(4);
    EXPECT_TRUE(a->messages.empty());
    EXPECT_TRUE(b->messages.empty());
    EXPECT_TRUE(receiver.messages.empty()) << "nothing was touched, so nobody hears of it";

    manager->messageReceiver = &receiver.Object();
    script.Tap(ScreenOf({0, -2}));
    Step(4);
    // No OnDown comes, since no object was pressed, and OnClickNone stands where OnClick would be.
    EXPECT_EQ(receiver.Distinct(), (Messages{"OnMove", "OnClickNone", "OnUp"}));
    EXPECT_EQ(receiver.events.back().pressObject.Get(), nullptr);
    EXPECT_TRUE(a->messages.empty());

    script.Tap(ScreenOf({2, 0}));
    Step(4);
    EXPECT_EQ(receiver.Count("OnClick"), 1) << "the receiver hears a click on B in B's place";
    EXPECT_TRUE(b->messages.empty());
}

// A gets the press and both get the release, but a click needs both on the same object. B, entered
// during the drag, hears no OnDown.
TEST_F(SpriteLayerInputTest, DraggingFromAToBReleasesOnBothWithoutAClick) {
    script.Drag(ScreenOf({-2, 0}), ScreenOf({2, 0.2f}), 8);
    Step(12);
    EXPECT_EQ(a->Distinct(), (Messages{"OnDown", "OnMove", "OnUp"}));
    EXPECT_EQ(b->Distinct(), (Messages{"OnMove", "OnUp"}));
    EXPECT_EQ(a->Count("OnClick") + b->Count("OnClick") + a->Count("OnClickNone"), 0);
    const TouchEvent& up = b->events.back();
    EXPECT_EQ(up.pressObject.Get(), &a->Object());
    EXPECT_EQ(up.pointerOnObject.Get(), &b->Object());
    // The moves add up to the whole way.
    Vec2 travelled;
    // Adding up A's moves alone gives the full way from x = -2 to 2, so the pressed object goes on
    // hearing moves after the finger has left it.
    for (size_t i = 0; i < a->messages.size(); ++i) {
        if (a->messages[i] == "OnMove") travelled += a->events[i].detal;
    }
    EXPECT_NEAR(travelled.x, 4.0f, 1e-3f);
    EXPECT_NEAR(travelled.y, 0.2f, 1e-3f);
}

} // namespace
