/*
 * Lays rectangles out under a canvas and checks their world corners and sizes against numbers
 * worked out by hand. Anchors, pivots, sizes and offsets go in through RectTransform's setters,
 * and GetWorldCorners gives the result, which Extent measures from the canvas's centre so that the
 * panel spans (-200, -100) to (200, 100). Without a camera a canvas unit is a screen pixel; one
 * test adds a camera and two change the reference resolution to see how that scale moves. Those
 * two set canvas fields directly and call UpdateLayout before reading.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {


class RectTransformTest : public salon_test::UiTest {
protected:
    // A 400 x 200 panel at the canvas's centre.
    SceneObject& panel = Box(canvasObject, "panel", {0, 0}, {400, 200});

    // World corners as (min, max), relative to the canvas's centre.
    static std::pair<Vec2, Vec2> Extent(RectTransform& rect) {
        // Corner 0 is the lower-left and corner 2 the upper-right, which are min and max as long
        // as nothing is rotated.
        const auto c = rect.GetWorldCorners();
        return {c[0].XY() - kCentre, c[2].XY() - kCentre};
    }
};

struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectedMin, expectedMax;
};

TEST_F(RectTransformTest, AnchorsPivotsAndPositionsGiveTheWorldCorners) {
    // A size is the anchors' span of the parent plus the size delta, and the position places the
    // pivot relative to the anchors. For the inset case the size is 400 - 40 by 200 - 60, or 360 x
    // 140, centred on (-10, -10): x runs from -10 - 180 = -190 to 170 and y from -80 to 60. At the
    // upper-right corner the pivot lands on (200 - 10, 100 - 20) = (190, 80).
    const PlacementCase cases[] = {
        {"stretched, offsets zero", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100}, {200, 100}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-190, -80}, {170, 60}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 25}, {100, 50}, {0, 0}, {100, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {90, 30}, {190, 80}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {-90, -30}},
        {"pivot at the upper-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {0, -50}, {100, 0}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, 40}, {200, 100}},
        {"left strip", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {80, 0}, {-200, -100}, {-120, 100}},
    };
    for (const PlacementCase& c : cases) {
        auto& rect = RectTransform::On(panel.CreateChild(c.name));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        const auto [min, max] = Extent(rect);
        EXPECT_NEAR(min.x, c.expectedMin.x, 1e-3) << c.name;
        EXPECT_NEAR(min.y, c.expectedMin.y, 1e-3) << c.name;
        EXPECT_NEAR(max.x, c.expectedMax.x, 1e-3) << c.name;
        EXPECT_NEAR(max.y, c.expectedMax.y, 1e-3) << c.name;
        EXPECT_NEAR(rect.Size().x, c.expectedMax.x - c.expectedMin.x, 1e-3) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersDistancesFromTheAnchors) {
    auto& rect = RectTransform::On(panel.CreateChild("child"));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{-30, -40}));
    // 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140: each offset here moves its corner inwards.
    EXPECT_EQ(rect.Size(), (Vec2{360, 140}));
    const auto [min, max] = Extent(rect);
    EXPECT_EQ(min, (Vec2{-190, -80}));
    EXPECT_EQ(max, (Vec2{170, 60}));

    rect.SetOffsets({0, 0}, {0, 0});
    EXPECT_EQ(rect.Size(), (Vec2{400, 200}));
    EXPECT_EQ(Extent(rect).first, (Vec2{-200, -100}));
}

TEST_F(RectTransformTest, ParentResizeCarriesStretchedDescendantsAlong) {
    auto& child = RectTransform::On(panel.CreateChild("child"));
    child.StretchToParent();
    auto& corner = RectTransform::On(child.Object().CreateChild("corner"));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({0, 0});

    RectTransform::On(panel).SetSize({600, 300});
    EXPECT_EQ(child.Size(), (Vec2{600, 300}));
    EXPECT_EQ(Extent(child).second, (Vec2{300, 150}));
    EXPECT_EQ(Extent(corner).second, (Vec2{300, 150})) << "a grandchild keeps to its corner";

    // The anchored position stays zero, so the panel's lower-left corner now lands where its
    // centre was.
    RectTransform::On(panel).SetPivot({0, 0});
    EXPECT_EQ(Extent(child).first, (Vec2{0, 0})) << "a pivot change moves the panel and what it holds";
}

TEST_F(RectTransformTest, ZeroSizeIsLegal) {
    auto& rect = RectTransform::On(panel.CreateChild("empty"));
    rect.SetSizeDelta({0, 0});
    EXPECT_TRUE(rect.Rect().IsEmpty());
    // The anchors meet in one point, so the size is the delta alone: -50 is read as 0 and the
    // height of 10 is kept.
    rect.SetSizeDelta({-50, 10});
    EXPECT_EQ(rect.Size(), (Vec2{0, 10})) << "a negative size reads as zero";
}

// A page placed the way pages are: moved under the canvas keeping its place
// in the world, then stretched over it with zero offsets.
TEST_F(RectTransformTest, PlacementKeepingTheWorldPlaceThenFillingTheParent) {
    auto& page = SceneNow().CreateObject("page");
    auto& rect = RectTransform::On(page);
    rect.SetSizeDelta({300, 100});
    page.SetPosition({100, 50, 0});
    page.SetParent(&canvasObject, true);
    EXPECT_NEAR(rect.GetWorldCorners()[0].x, -50, 1e-3) << "the world place survives the move";
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{100 - 640, 50 - 360}));

    rect.SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the anchors, so the anchors are stretched first; zero offsets then
    // put the corners on the canvas's own.
    rect.SetOffsets({0, 0}, {0, 0});
    EXPECT_EQ(rect.Size(), canvas.Size());
    EXPECT_EQ(rect.GetWorldCorners()[0].XY(), (Vec2{0, 0}));
    EXPECT_EQ(rect.GetWorldCorners()[2].XY(), (Vec2{1280, 720}));
}

TEST_F(RectTransformTest, AnchoredPositionTweensMoveTheObject) {
    auto& rect = RectTransform::On(panel.CreateChild("moving"));
    rect.SetSizeDelta({10, 10});
    Tweens::AnchorPos(rect, {100, -40}, 0.5);
    StepSeconds(0.6);
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{100, -40}));
    EXPECT_EQ(rect.Object().Position().XY(), (kCentre + Vec2{100, -40}));
}

TEST_F(RectTransformTest, CanvasFollowsTheMainCameraInWorldUnits) {
    auto& eye = SceneNow().CreateObject("camera");
    eye.SetPosition({3, -2, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5;
    // The canvas picks up the new camera during a step. An orthographic size of 5 is half the
    // height, so 10 world units cover 720 canvas units.
    Step();

    const float scale = canvasObject.LocalScale().x;
    EXPECT_FLOAT_EQ(scale, 10.0f / 720.0f) << "world units per canvas unit at the reference size";
    EXPECT_EQ(canvasObject.Position(), (Vec3{3, -2, 0}));

    auto& child = RectTransform::On(panel.CreateChild("child"));
    child.SetSizeDelta({100, 100});
    child.SetAnchoredPosition({200, 0});
    // 200 canvas units are 200 / 72 = 2.78 world units, so x is about 5.78; seen through the
    // camera at x 3 it is back at 200 pixels right of the centre.
    const Vec3 world = child.Object().Position();
    EXPECT_NEAR(world.x, 3 + 200 * scale, 1e-4);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 640 + 200, 1e-2) << "a canvas unit is a screen pixel at the reference size";
    EXPECT_NEAR(screen.y, 360, 1e-2);
}

struct ScaleCase {
    Vec2 reference;
    float match;
    float expectedScale;
};

TEST_F(RectTransformTest, ScaleFactorExpandsTheReferenceToTheScreen) {
    struct ExpandCase {
        Vec2 reference;
        float expectedScale;
        Vec2 expectedSize;
    };
    // The screen is 1280x720: the reference fits whole, the canvas grows along the other side.
    const ExpandCase cases[] = {
        {{1280, 720}, 1, {1280, 720}},
        {{960, 720}, 1, {1280, 720}},
        {{1280, 960}, 0.75f, {1706.67f, 960}},
        {{1680, 720}, 1280.0f / 1680, {1680, 945}},
        {{640, 360}, 2, {640, 360}},
    };
    // The scale is the smaller of the two side ratios, and the size is the screen divided by it.
    // For 1280 x 960 the ratios are 1 and 0.75, so 0.75 gives 1280 / 0.75 = 1706.67 by 960.
    for (const ExpandCase& c : cases) {
        canvas.referenceResolution = c.reference;
        canvas.UpdateLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-5) << c.reference.x << "x" << c.reference.y;
        EXPECT_NEAR(canvas.Size().x, c.expectedSize.x, 0.01) << c.reference.x << "x" << c.reference.y;
        EXPECT_NEAR(canvas.Size().y, c.expectedSize.y, 0.01) << c.reference.x << "x" << c.reference.y;
    }
}

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightRatios) {
    canvas.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    const ScaleCase cases[] = {
        {{1280, 720}, 0.5f, 1},
        {{640, 360}, 0.5f, 2},
        {{1280, 1440}, 0, 1},
        {{1280, 1440}, 1, 0.5f},
        {{1280, 1440}, 0.5f, std::sqrt(0.5f)},
    };
    // The ratios are blended by powers, not averaged: for 1280 x 1440 they are 1 and 0.5, match 0
    // takes the width's, match 1 the height's, and 0.5 gives 1^0.5 * 0.5^0.5 = 0.707 where an
    // average would give 0.75.
    for (const ScaleCase& c : cases) {
        canvas.referenceResolution = c.reference;
        canvas.matchWidthOrHeight = c.match;
        canvas.UpdateLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-5) << c.reference.x << "x" << c.reference.y;
        EXPECT_NEAR(canvas.Size().x * c.expectedScale, 1280, 1e-2) << "the canvas covers the screen";
        EXPECT_NEAR(canvas.Size().y * c.expectedScale, 720, 1e-2);
    }
}

} // namespace
