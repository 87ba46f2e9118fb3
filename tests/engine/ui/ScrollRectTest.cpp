/*
 * Drives a scroll view with a scripted pointer and checks where its content comes to rest, what
 * speed it keeps and what it reports. Each test builds a 400 x 300 viewport with longer content,
 * chooses a movement type or leaves the default, then drags, flings or sets values from code.
 * Pointer input and scrolling advance only while frames are stepped, so checks follow a step.
 * Normalized positions are the scrolled distance over the content's length beyond the viewport,
 * counted from the left across and from the bottom up.
 */
#include "ScrollFixture.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {


class ScrollRectTest : public salon_test::UiTest {
protected:
    // The content's edges in viewport units: the viewport spans -200..200 and -150..150.
    static float Left(RectTransform& content) { return content.GetWorldCorners()[0].x - kCentre.x; }
    // Corner 1 is the upper-left one.
    static float Top(RectTransform& content) { return content.GetWorldCorners()[1].y - kCentre.y; }

    // Moves in `frames` equal steps; scrolling follows from the end of the
    // first step, the one that leaves the dead zone.
    void DragBy(Vec2 from, Vec2 by, int frames = 10) {
        // The added frames leave room for the press and the release besides the moves, so the drag
        // is over when this returns.
        script.Press(from).MoveTo(from + by, frames).Release();
        Step(frames + 3);
    }
};

TEST_F(ScrollRectTest, ClampedHorizontalStopsAtBothEndsWithNormalizedZeroAndOne) {
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.scroll->inertia = false;
    Step();
    EXPECT_FLOAT_EQ(s.scroll->HorizontalNormalizedPosition(), 0);

    // Pulls the content right while its left end already rests on the view's left edge, so
    // clamping must hold it in place.
    DragBy(kCentre, {300, 0});
    EXPECT_FLOAT_EQ(Left(*s.content), -200) << "the left end cannot be pulled into the view";
    EXPECT_FLOAT_EQ(s.scroll->HorizontalNormalizedPosition(), 0);

    // Ten steps of 40, the first spent on leaving the dead zone, scroll 360. The content is 600
    // longer than the view, so the position is 360 / 600 = 0.6.
    DragBy(kCentre, {-400, 0});
    EXPECT_FLOAT_EQ(Left(*s.content), -200 - 360);
    EXPECT_NEAR(s.scroll->HorizontalNormalizedPosition(), 360.0f / 600.0f, 1e-5);

    // Only 240 of travel is left, far less than the drag asks for, so the content must stop
    // exactly at its end.
    DragBy(kCentre, {-1000, 0});
    EXPECT_FLOAT_EQ(Left(*s.content) + 1000, 200) << "the right end rests on the view's right edge";
    EXPECT_FLOAT_EQ(s.scroll->HorizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ClampedVerticalStartsAtTheTopAsOne) {
    salon_test::ScrollSetup<> s(canvasObject, false, {0, 900});
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.scroll->inertia = false;
    Step();
    EXPECT_FLOAT_EQ(Top(*s.content), 150);
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1) << "the top showing";

    DragBy(kCentre, {0, -200});
    EXPECT_FLOAT_EQ(Top(*s.content), 150);
    // The content is 900 high in a view of 300, so 600 of travel takes the top edge from 150 to
    // 750 at most.
    DragBy(kCentre, {0, 2000});
    EXPECT_FLOAT_EQ(Top(*s.content) - 900, -150) << "the bottom rests on the view's bottom";
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 0);

    // Half of the 600 travel puts the top edge 300 above the view's top.
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Top(*s.content), 150 + 300);
    s.scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(Top(*s.content), 150);
}

TEST_F(ScrollRectTest, ElasticEndStretchesLessThanTheFingerAndSpringsBack) {
    // The movement type keeps its default, and the test needs that default to be elastic. Inertia
    // is off, so the way back comes from the spring alone.
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    s.scroll->inertia = false;
    // The finger stays down through the steps that follow, so the stretch is measured before the
    // spring can pull it back.
    script.Press(kCentre).MoveTo(kCentre + Vec2{200, 0}, 5).Hold(2);
    Step(8);
    // At rest the left edge is at -200, so adding 200 leaves just the overshoot.
    const float stretched = Left(*s.content) + 200;
    EXPECT_GT(stretched, 10) << "the end follows the finger a little";
    EXPECT_LT(stretched, 100) << "and less than the finger moved";

    script.Release();
    Step();
    EXPECT_GT(Left(*s.content), -200) << "springing back takes time";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Left(*s.content), -200);
    EXPECT_EQ(s.scroll->velocity, (Vec2{}));
}

TEST_F(ScrollRectTest, InertiaCoastsByTheDecelerationRateAndStops) {
    salon_test::ScrollSetup<> s(canvasObject, true, {100000, 0});
    // Without limits, and with very long content, no end can cut the coasting short.
    s.scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Step();
    s.scroll->velocity = {-600, 0};
    StepSeconds(8);
    // Decay by a constant rate never reaches zero by itself, so an exact zero shows that slow
    // motion is cut off.
    EXPECT_EQ(s.scroll->velocity, (Vec2{})) << "coasting ends";
    // The speed keeps decelerationRate of itself each second, so the content
    // coasts v / ln(1 / rate) in all.
    const float expected = 600 / std::log(1 / s.scroll->decelerationRate);
    // The formula describes smooth decay, while the content moves frame by frame, hence the 3%
    // leeway.
    EXPECT_NEAR(-200 - Left(*s.content), expected, expected * 0.03f);
    const float rested = Left(*s.content);
    Step(30);
    EXPECT_EQ(Left(*s.content), rested);
}

TEST_F(ScrollRectTest, FlingKeepsMovingAfterReleaseAndPressStopsIt) {
    salon_test::ScrollSetup<> s(canvasObject, true, {5000, 0});
    // Five steps of 60 make a quick flick, and the 5000-long content leaves it room to run on.
    DragBy(kCentre, {-300, 0}, 5);
    const float released = Left(*s.content);
    EXPECT_LT(s.scroll->velocity.x, -100) << "the finger's speed carries over";
    Step(10);
    EXPECT_LT(Left(*s.content), released - 50);

    // The press alone must stop the content: the finger holds still and is not released before the
    // last check.
    script.Press(kCentre).Hold(3);
    Step(2);
    EXPECT_EQ(s.scroll->velocity, (Vec2{}));
    const float held = Left(*s.content);
    Step(2);
    EXPECT_EQ(Left(*s.content), held);
}

TEST_F(ScrollRectTest, ValueChangedReportsTheNormalizedPositionWhenTheContentMoves) {
    salon_test::ScrollSetup<> s(canvasObject, true, {1000, 0});
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.scroll->inertia = false;
    std::vector<Vec2> reports;
    s.scroll->onValueChanged.Add([&](Vec2 v) { reports.push_back(v); });
    Step(3);
    EXPECT_TRUE(reports.empty()) << "nothing moved";

    // Ten steps of 30, less the first, scroll 270, which is 270 / 600 = 0.45 and so above the 0.4
    // asked for below.
    DragBy(kCentre, {-300, 0});
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().x, s.scroll->HorizontalNormalizedPosition(), 1e-5);
    EXPECT_GT(reports.back().x, 0.4f);
    for (const Vec2& v : reports) {
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 1);
    }
    const size_t count = reports.size();
    s.content->SetAnchoredPosition({-100, 0});
    // The move is noticed during a frame and must be reported once, not again for each axis or
    // setter.
    Step();
    ASSERT_EQ(reports.size(), count + 1) << "a move from code is reported too";
    EXPECT_NEAR(reports.back().x, 100.0f / 600.0f, 1e-5);
}

} // namespace
