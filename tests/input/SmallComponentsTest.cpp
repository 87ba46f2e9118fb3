/*
 * Checks the small input helpers one by one: the single-coordinate transform setters, the seeded
 * shuffle, rectangle overlap, the trigger relay, the swipe detector and the colour wheel. The pure
 * helpers are called directly, while the components are built in a test scene and run frame by
 * frame. Touches are queued on script first and take effect as Step advances, so an expectation
 * holds for the frames stepped so far. Events are collected by lambdas into vectors and counters,
 * which are then compared with what should have been raised.
 */
#include "InteractionFixture.h"

#include "engine/core/Log.h"
#include "engine/physics2d/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "input/ColorPanel.h"
#include "input/MathUtil.h"
#include "input/SliderDetect.h"
#include "input/TransformExtension.h"
#include "input/TriggerEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Compares coordinate by coordinate, so a failure shows which one is off. The tolerance takes up
// the float rounding of going through a parent's position and scale and back.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using SmallComponentsTest = salon_test::InteractionTest;

TEST_F(SmallComponentsTest, EachCoordinateSetterChangesOneCoordinateAndKeepsTheOthers) {
    auto& parent = SceneNow().CreateObject("parent");
    parent.SetPosition({10, 20, 0});
    parent.SetLocalScale({2, 2, 1});
    auto& t = parent.CreateChild("t");
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({4, 5, 6});

    // With the parent at (10, 20, 0) and scale 2, the child's local (1, 2, 3) is (12, 24, 3) in
    // the world. Setting the world x to 0 must leave 24 and 3 alone.
    TransformExtension::SetPosX(t, 0);
    ExpectNear(t.Position(), {0, 24, 3});
    TransformExtension::SetPosY(t, 1);
    TransformExtension::SetPosZ(t, -1);
    ExpectNear(t.Position(), {0, 1, -1});
    // Back through the parent: (0 - 10) / 2 = -5, (1 - 20) / 2 = -9.5 and -1 / 1 = -1.
    ExpectNear(t.LocalPosition(), {-5, -9.5f, -1}); // world setters go through the parent

    TransformExtension::SetLocalPosX(t, 7);
    TransformExtension::SetLocalPosY(t, 8);
    ExpectNear(t.LocalPosition(), {7, 8, -1});
    TransformExtension::SetLocalPosZ(t, 9);
    ExpectNear(t.LocalPosition(), {7, 8, 9});

    // Scale is set locally, so the parent's factor of 2 does not enter the expected values.
    TransformExtension::SetLocalScaleX(t, 1);
    ExpectNear(t.LocalScale(), {1, 5, 6});
    TransformExtension::SetLocalScaleY(t, 2);
    TransformExtension::SetLocalScaleZ(t, 3);
    ExpectNear(t.LocalScale(), {1, 2, 3});

    auto& rect = ui::RectTransform::On(SceneNow().CreateObject("panel"));
    rect.SetAnchoredPosition({30, 40});
    TransformExtension::SetAnchoredPosX(rect, -5);
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{-5, 40}));
    TransformExtension::SetAnchoredPosY(rect, 6);
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{-5, 6}));
}

// Covers the vector and std::array overloads, with and without a seed. An empty or one-element
// list has a single order, so it must come back unchanged.
TEST_F(SmallComponentsTest, RandomSortKeepsTheElementsAndSeedsFromTheClocksMilliseconds) {
    EXPECT_TRUE(MathUtil::RandomSort(std::vector<int>{}).empty());
    EXPECT_EQ(MathUtil::RandomSort(std::vector<std::string>{"only"}), (std::vector<std::string>{"only"}));

    std::vector<int> list(40);
    // Forty distinct values make it practically certain that a real shuffle changes the order, and
    // let the sorted comparison below catch a lost or doubled element.
    for (int i = 0; i < 40; ++i) list[static_cast<size_t>(i)] = i * 3;
    // The clock must be set before the call without a seed, because its last field, 123 ms,
    // becomes the seed 1230. With the time fixed, the result is the same on each run.
    clock.SetNow({2026, 3, 4, 5, 6, 7, 123});
    const std::vector<int> shuffled = MathUtil::RandomSort(list);
    EXPECT_EQ(shuffled, MathUtil::RandomSort(list, 1230)) << "seeded with 123 ms times 10";
    EXPECT_NE(shuffled, list);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list) << "the same elements, each once";
    // 1240 is the seed that the next millisecond would give, and it must lead to another order.
    EXPECT_NE(MathUtil::RandomSort(list, 1240), shuffled);

    const std::array<int, 5> array{1, 2, 3, 4, 5};
    // Only the contents are compared here, so any seed would do.
    std::array<int, 5> mixed = MathUtil::RandomSort(array, 77);
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, array);
    EXPECT_TRUE(MathUtil::RandomSort(std::array<int, 0>{}).empty());
}

TEST(MathUtil, RectanglesIntersectOnlyWhenTheyOverlapAfterNormalizing) {
    EXPECT_FALSE(MathUtil::Intersect({0, 0, 1, 1}, {1, 0, 1, 1})) << "touching edges do not intersect";
    // The second rectangle starts at (2, 2) with size (-1, -1). Normalized it starts at 2 - 1 = 1
    // on both axes with size 1, so it lies inside the first. Unflipped, it would only touch the
    // corner.
    EXPECT_TRUE(MathUtil::Intersect({0, 0, 2, 2}, {2, 2, -1, -1}));
    EXPECT_EQ(MathUtil::FlipNegative({2, 2, -1, -1}), (ui::UiRect{1, 1, 1, 1}));
    EXPECT_FALSE(MathUtil::Intersect({0, 0, 2, 2}, {0, 3, 2, -0.5f})) << "(0, 2.5, 2, 0.5) lies above";
    // The second spans x 1.5 to 2.5 and y -1 to 0.2, which leaves an overlap of 0.5 by 0.2.
    EXPECT_TRUE(MathUtil::Intersect({0, 0, 2, 2}, {1.5f, -1, 1, 1.2f}));
}

// Moves one area onto another and away again. The relay must pass on itself as the sender and the
// other object's area, with one enter, repeated stays and one exit.
TEST_F(SmallComponentsTest, TriggerEventRaisesEnterStayAndExitWithTheOtherArea) {
    auto& own = SceneNow().CreateObject("basin");
    own.AddComponent<TriggerArea>();
    auto& relay = own.AddComponent<TriggerEvent>();
    auto& other = SceneNow().CreateObject("sponge");
    other.SetPosition({5, 0, 0});
    auto& sponge = other.AddComponent<TriggerArea>();

    std::vector<std::string> heard;
    int stays = 0;
    relay.onTriggerEnter.Add([&](TriggerEvent* from, TriggerArea* area) {
        heard.push_back(std::string(from == &relay ? "enter " : "enter? ") + (area == &sponge ? "sponge" : "?"));
    });
    // A stay with the wrong area adds 100, so the check that the total is below 100 also proves
    // that the right area came each time.
    relay.onTriggerStay.Add([&](TriggerEvent*, TriggerArea* area) { stays += area == &sponge ? 1 : 100; });
    relay.onTriggerExit.Add([&](TriggerEvent*, TriggerArea* area) {
        heard.push_back(area == &sponge ? "exit sponge" : "exit ?");
    });
    // Five units apart the areas do not touch, so these frames must raise nothing.
    Step(3);
    EXPECT_TRUE(heard.empty());

    // The capture has to exist before the areas meet, or the enter message would be missed.
    LogCapture log;
    other.SetPosition({0.5f, 0, 0});
    StepSeconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter sponge"}));
    EXPECT_GE(stays, 8) << "a stay at every fixed step while they touch";
    EXPECT_LT(stays, 100);
    EXPECT_TRUE(log.Contains("TriggerEvent enter: sponge"));

    other.SetPosition({5, 0, 0});
    Step(3);
    // The count is taken after the exit has been handled; three more frames must not add to it.
    const int staysAfter = stays;
    Step(3);
    EXPECT_EQ(stays, staysAfter);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter sponge", "exit sponge"}));
    EXPECT_TRUE(log.Contains("TriggerEvent exit"));
}

// Sets up a swipe area named "funscroll", a second area "shelf" beside it and a detector whose
// four events are written down as words. At 100 pixels per unit, the shelf at x = 5 is centred on
// screen pixel 640 + 500 = 1140.
class SliderDetectTest : public salon_test::InteractionTest {
protected:
    SliderDetect* slider = nullptr;
    std::vector<std::string> swipes;

    void SetUp() override {
        auto& area = SceneNow().CreateObject("funscroll");
        // Around the centre (640, 360) this covers x 340 to 940 and y 60 to 660.
        area.AddComponent<TriggerArea>().size = {6, 6}; // 600 screen pixels around the centre
        auto& elsewhere = SceneNow().CreateObject("shelf");
        elsewhere.SetPosition({5, 0, 0});
        elsewhere.AddComponent<TriggerArea>();
        slider = &SceneNow().CreateObject("detector").AddComponent<SliderDetect>();
        slider->onSlideLeftEvent.Add([this] { swipes.push_back("left"); });
        slider->onSlideRightEvent.Add([this] { swipes.push_back("right"); });
        slider->onSlideUpEvent.Add([this] { swipes.push_back("up"); });
        slider->onSlideDownEvent.Add([this] { swipes.push_back("down"); });
        Step();
    }
};

// The limit is strict: 50 pixels raise nothing and 51 do. Screen y grows upwards, so going from
// 500 to 300 is a swipe down. The two cases at x = 1140 begin or end on the shelf, showing that
// both ends must lie on funscroll.
TEST_F(SliderDetectTest, ASwipeAcrossFunscrollLongerThan50PixelsRaisesItsDirection) {
    EXPECT_EQ(SliderDetect::Instance(), slider);
    const struct {
        const char* name;
        Vec2 from, to;
        const char* raised; // nullptr: nothing
    } cases[] = {
        {"exactly 50 pixels", {640, 360}, {690, 360}, nullptr},
        {"51 pixels right", {640, 360}, {691, 360}, "right"},
        {"straight down", {640, 500}, {640, 300}, "down"},
        {"up and a little left", {640, 300}, {620, 500}, "up"},
        {"left", {800, 360}, {600, 380}, "left"},
        {"starting off funscroll", {1140, 360}, {700, 360}, nullptr},
        {"ending off funscroll", {700, 360}, {1140, 360}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swipes.clear();
        script.Drag(c.from, c.to, 4);
        // Eight frames are enough for the four-step drag and its release.
        Step(8);
        EXPECT_EQ(swipes, c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{});
        // GetisScroll clears the flag as it reads it, so the order of these two calls matters: the
        // first sees the swipe, the second sees it gone.
        EXPECT_EQ(slider->GetisScroll(), c.raised != nullptr);
        EXPECT_FALSE(slider->GetisScroll()) << "asking clears it";
        EXPECT_EQ(slider->firstPos, (Vec2{})) << "every release forgets the press";
    }
}

// The length counts on the play plane: on a screen showing twice as much of it per pixel
// (a smaller window), 30 pixels are 60 pixels of the 1280x720 screen, and 20 are 40.
TEST_F(SliderDetectTest, ASwipeIsMeasuredOnThePlayPlaneNotInPixels) {
    // The orthographic size is half the visible height, so 720 pixels now show 14.4 units, or 0.02
    // per pixel. Thirty pixels make 0.6 units and pass the limit of 0.5; twenty make 0.4 and do
    // not.
    camera.orthographicSize = 7.2f;
    script.Drag({640, 360}, {670, 360}, 4);
    Step(8);
    EXPECT_EQ(swipes, (std::vector<std::string>{"right"}));
    swipes.clear();
    script.Drag({640, 360}, {620, 360}, 4);
    Step(8);
    EXPECT_EQ(swipes, std::vector<std::string>{});
}

// The codes are 0 left, 1 right, 2 up and 3 down. (10, 3) lies at about 17 degrees and counts as
// right, (3, 10) at about 73 as up, and (-10, 8) at about 141 as left.
TEST(SliderDetect, TheDirectionOfAMoveIsTakenFromItsAngle) {
    const struct {
        Vec2 to;
        int direction;
    } cases[] = {
        {{10, 0}, 1}, {{10, 3}, 1}, {{10, -3}, 1}, {{3, 10}, 2}, {{-10, 8}, 0},
        {{-10, -8}, 0}, {{0, -10}, 3}, {{4, -10}, 3}, {{0, 10}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SliderDetect::GetMoveDirection({0, 0}, c.to), c.direction) << c.to.x << ", " << c.to.y;
    }
}

class ColorPanelTest : public salon_test::InteractionTest {
protected:
    // A 100 x 100 wheel: red top-left, green top-right, blue bottom-left, white bottom-right.
    static std::shared_ptr<Sprite> Wheel() {
        // One flat colour per quarter means a reported colour tells which quarter was read, and a
        // flipped axis shows up at once. Row 0 is the top row of the picture.
        auto texture = Texture::Create("wheel", 100, 100);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const bool top = y < 50, left = x < 50;
                texture->SetPixel(x, y, top ? (left ? Color{1, 0, 0} : Color{0, 1, 0})
                                            : (left ? Color{0, 0, 1} : Color::White()));
            }
        }
        return Sprite::FromTexture(texture);
    }
};

TEST_F(ColorPanelTest, PressingTheWheelMovesTheMarkerAndReportsThePixelUnderIt) {
    auto& wheelObject = SceneNow().CreateObject("wheel");
    wheelObject.SetPosition({1, 0, 0});
    wheelObject.SetLocalScale({2, 2, 1}); // two world units across
    wheelObject.AddComponent<SpriteRenderer>().sprite = Wheel();
    auto& marker = wheelObject.CreateChild("tip");
    auto& panel = wheelObject.AddComponent<ColorPanel>();
    panel.tip = &marker;
    std::vector<Color> colours;
    panel.GetColor.Add([&](Color c) { colours.push_back(c); });
    Step();
    // Half of the two-unit width, so the parent scale is counted in.
    EXPECT_NEAR(panel.radius, 1.0f, 1e-5f);
    EXPECT_NE(panel.tex, nullptr);

    // Each scripted action takes one frame, so every Step(1) below checks one of them. Around the
    // centre (1, 0), the first point is at (+0.5, +0.5), the second at (-0.5, -0.5) and the third
    // at (+0.6, -0.6), about 0.85 away and still inside. The last is about 2.5 away, beyond the
    // radius of 1.
    script.Press(ScreenOf({1.5f, 0.5f})).MoveTo(ScreenOf({0.5f, -0.5f})).MoveTo(ScreenOf({1.6f, -0.6f}))
        .MoveTo(ScreenOf({3.5f, -0.5f}));
    Step(1);
    EXPECT_TRUE(panel.isOnIt);
    ExpectNear(marker.Position(), {1.5f, 0.5f, 0});
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0], (Color{0, 1, 0})) << "up and right of the centre";
    Step(1);
    ExpectNear(marker.Position(), {0.5f, -0.5f, 0});
    EXPECT_EQ(colours.back(), (Color{0, 0, 1})) << "down and left";
    Step(1);
    EXPECT_EQ(colours.back(), Color::White()) << "down and right";
    const size_t inside = colours.size();
    Step(1);
    EXPECT_EQ(colours.size(), inside) << "beyond the radius nothing is read";
    // The marker stays at the last point inside the wheel; it is not pulled along the rim.
    ExpectNear(marker.Position(), {1.6f, -0.6f, 0});

    script.Release();
    Step(1);
    EXPECT_FALSE(panel.isOnIt);
    // This point is four units from the centre, so the press never takes hold of the wheel.
    script.Press(ScreenOf({-3, 0})).Hold(2).Release();
    Step(4);
    EXPECT_FALSE(panel.isOnIt);
    EXPECT_EQ(colours.size(), inside) << "a press off the wheel reads nothing";
}

} // namespace
