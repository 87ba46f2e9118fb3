#include "RenderFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using salon_test::RenderTest;

namespace {

class CameraTest : public RenderTest {};

struct ViewCase {
    const char* name;
    Vec3 cameraAt;
    float orthographicSize;
    Vec3 world;        // a world point
    // The origin is bottom-left, and z is the world z unchanged, not the distance from the camera:
    // world z 2 seen from z -10 stays 2.
    Vec3 screen;       // where it shows on a 1280x720 screen
};

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    // Pixels per unit are 720 / (2 * orthographicSize). In the last case that is 720 / 3.6 = 200,
    // so x = 640 + (1.5 - 1) * 200 = 740 and y = 360 + (0.5 - 1) * 200 = 260.
    const ViewCase cases[] = {
        {"centre of the default view", {0, 0, -10}, 3.6f, {0, 0, 0}, {640, 360, 0}},
        {"a unit right and up is 100 pixels", {0, 0, -10}, 3.6f, {1, 1, 2}, {740, 460, 2}},
        {"bottom-left corner", {0, 0, -10}, 3.6f, {-6.4f, -3.6f, 0}, {0, 0, 0}},
        {"a moved camera", {2, -1, -10}, 3.6f, {2, -1, 0}, {640, 360, 0}},
        {"a moved camera, off centre", {2, -1, -10}, 3.6f, {3, -1, 0}, {740, 360, 0}},
        {"twice the view height halves the scale", {0, 0, -10}, 7.2f, {1, 0, 0}, {690, 360, 0}},
        {"a small view", {1, 1, 0}, 1.8f, {1.5f, 0.5f, 0}, {740, 260, 0}},
    };
    for (const ViewCase& c : cases) {
        camera->Object().SetPosition(c.cameraAt);
        camera->orthographicSize = c.orthographicSize;
        EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f)) << c.name;
        EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint(c.screen), c.world, 1e-4f)) << c.name;
        // Fractional pixels must survive the round trip, so neither conversion may round to whole
        // ones.
        const Vec3 odd{123.5f, 17.25f, 4};
        EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(odd)), odd, 1e-3f)) << c.name;
    }
    // Relies on the size 1.8 left by the last case, so adding a case after it changes this figure.
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 2 * 1.8f / 720);
}

TEST_F(CameraTest, ConversionsFollowTheScreenSizeOfTheWindow) {
    OpenWindow(1920, 1080);
    // 1080 / 10.8 keeps 100 pixels per unit, now around the centre (960, 540).
    camera->orthographicSize = 5.4f;
    EXPECT_EQ(Render().ScreenWidth(), 1920);
    EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint({1, 0, 0}), {1060, 540, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint({0, 1080, 0}), {-9.6f, 5.4f, 0}, 1e-4f));
}

// The play area, 16:9 at the camera's size, stays whole on every screen: a
// narrower screen sees more above and below it, a wider one more beside it.
TEST_F(CameraTest, ThePlayAreaStaysWholeAndCentredOnEveryScreenShape) {
    struct ShapeCase {
        const char* name;
        int width, height;
        float halfWidth, halfHeight; // of the view, in world units
    };
    const ShapeCase cases[] = {
        {"16:9", 1280, 720, 6.4f, 3.6f},
        {"16:10", 1280, 800, 6.4f, 4.0f},
        {"4:3", 1024, 768, 6.4f, 4.8f},
        {"21:9", 2520, 1080, 8.4f, 3.6f},
    };
    camera->orthographicSize = 3.6f;
    for (const ShapeCase& c : cases) {
        OpenWindow(c.width, c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(camera->HalfHeight(), c.halfHeight, 1e-4f) << c.name;
        EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint({0, 0, 0}), {-c.halfWidth, -c.halfHeight, 0}, 1e-3f)) << c.name;
        EXPECT_TRUE(NearlyEqual(camera->WorldToScreenPoint({c.halfWidth, c.halfHeight, 0}), {w, h, 0}, 1e-2f)) << c.name;
        EXPECT_NEAR(camera->UnitsPerPixel(), 2 * c.halfHeight / h, 1e-6f) << c.name;
    }
    camera->minimumAspect = 0;
    OpenWindow(1024, 768);
    EXPECT_FLOAT_EQ(camera->HalfHeight(), 3.6f) << "without a minimum the height is kept";
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
    auto& second = SceneNow().CreateObject("second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    // The second camera was never marked here, so a new one must start out with isMain set.
    EXPECT_EQ(Camera::Main(), &second);
    second.isMain = false;
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Render().MainCamera(), camera);
}

struct LetterboxCase {
    const char* name;
    int windowWidth, windowHeight;
    int screenWidth, screenHeight;
    Vec2 windowPixel;  // a window pixel (origin top-left)
    Vec2 screenPoint;  // the same place on the game's screen (origin bottom-left)
    Vec2 barPixel;     // a window pixel inside a bar
};

TEST_F(CameraTest, TheScreenFillsEveryWindowFromFourByThreeToTwelveByFive) {
    const LetterboxCase cases[] = {
        {"16:9 window", 1280, 720, 1280, 720, {0, 0}, {0, 720}, {-1, -1}},
        {"16:10 window", 1280, 800, 1280, 800, {0, 800}, {0, 0}, {-1, -1}},
        {"4:3 window", 1024, 768, 1024, 768, {1024, 0}, {1024, 768}, {-1, -1}},
        {"21:9 window", 2520, 1080, 2520, 1080, {100, 80}, {100, 1000}, {-1, -1}},
        {"2560x1080 window", 2560, 1080, 2560, 1080, {0, 1080}, {0, 0}, {-1, -1}},
        {"wider than 12:5: bars left and right", 3000, 1080, 2592, 1080, {204, 1080}, {0, 0}, {100, 540}},
        {"wider than 12:5, top-right of the screen", 3000, 1080, 2592, 1080, {2796, 0}, {2592, 1080}, {2900, 10}},
        {"taller than 4:3: bars above and below", 1280, 1000, 1280, 960, {640, 20}, {640, 960}, {640, 10}},
        {"taller than 4:3, bottom-left", 1280, 1000, 1280, 960, {0, 980}, {0, 0}, {10, 990}},
        {"a phone held upright: the 4:3 screen across it, bars above and below", 720, 1280, 720, 540, {360, 370},
         {360, 540}, {360, 100}},
    };
    Render().SetBarColor(Color::FromBytes(10, 200, 30));
    for (const LetterboxCase& c : cases) {
        OpenWindow(c.windowWidth, c.windowHeight);
        EXPECT_EQ(Render().ScreenWidth(), c.screenWidth) << c.name;
        EXPECT_EQ(Render().ScreenHeight(), c.screenHeight) << c.name;
        const Vec2 mapped = Render().WindowToScreen(c.windowPixel);
        EXPECT_FLOAT_EQ(mapped.x, c.screenPoint.x) << c.name;
        EXPECT_FLOAT_EQ(mapped.y, c.screenPoint.y) << c.name;

        Step();
        const Image pixels = window->ReadPixels();
        ASSERT_EQ(pixels.width, c.windowWidth);
        auto pixel = [&](Vec2 at) {
            const size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(at.x)) * 4;
            return salon_test::Rgba{pixels.pixels[i], pixels.pixels[i + 1], pixels.pixels[i + 2], pixels.pixels[i + 3]};
        };
        const Vec2 centre{static_cast<float>(c.windowWidth / 2), static_cast<float>(c.windowHeight / 2)};
        EXPECT_EQ(pixel(centre), (salon_test::Rgba{0, 0, 255, 255})) << c.name << ": the camera's background";
        if (c.barPixel.x >= 0) {
            EXPECT_EQ(pixel(c.barPixel), (salon_test::Rgba{10, 200, 30, 255})) << c.name;
        }
    }
}

} // namespace
