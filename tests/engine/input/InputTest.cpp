/*
 * Steps the engine one frame at a time and compares the pointer state reported after each step
 * with an exact list. The input comes from two sources: a script that queues actions and plays
 * them over the frames, and a headless window whose simulated mouse, finger and key events count
 * once PumpEvents has run. Window points are measured from the top left and reported points from
 * the bottom left of the fitted screen, so the mouse tests convert between the two.
 */
#include "EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// What the input reports in one frame. Equality is defaulted and compares the position exactly, so
// the moves in these tests are chosen to land on whole numbers.
struct Frame {
    bool down, held, up;
    Vec2 position;
    int touches;
    bool operator==(const Frame&) const = default;
};

// Lets GoogleTest print a readable frame when a comparison fails; it has to be in the same
// namespace as Frame to be found.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << "{down " << f.down << ", held " << f.held << ", up " << f.up << ", at " << f.position.x << ","
               << f.position.y << ", touches " << f.touches << "}";
}

class InputTest : public salon_test::EngineTest {
protected:
    // Bound when the fixture is constructed, after the base class has made its engine. It must not
    // be used once that engine has been reset.
    Input& input = engine->Get<Input>();

    // Takes the state after each Step, so element i is the frame i + 1 steps after the call.
    // Successive calls carry on from where the last one stopped.
    std::vector<Frame> Run(int frames) {
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back({input.PointerWentDown(), input.PointerHeld(), input.PointerWentUp(), input.PointerPosition(),
                            input.TouchCount()});
        }
        return seen;
    }
};

// Each action takes its own frames: one for the press, one for the hold, four for the move, one
// for the release. The move covers (100, 40) in four steps of (25, 10), so it first shows at (125,
// 110) and ends exactly on its target. After the release the position stays where the finger left
// it.
TEST_F(InputTest, ScriptedPressMoveReleaseReportsEachEdgeOnItsFrame) {
    input.Script().Press({100, 100}).Hold(1).MoveTo({200, 140}, 4).Release();
    const std::vector<Frame> expected = {
        {true, true, false, {100, 100}, 1},
        {false, true, false, {100, 100}, 1},
        {false, true, false, {125, 110}, 1},
        {false, true, false, {150, 120}, 1},
        {false, true, false, {175, 130}, 1},
        {false, true, false, {200, 140}, 1},
        {false, false, true, {200, 140}, 0},
        {false, false, false, {200, 140}, 0},
    };
    EXPECT_EQ(Run(8), expected);
}

// A tap of 3 is three frames down and one for the release. A drag of 4 is a press at the start,
// four moves of 25 and a release, six frames, so both together use up the ten frames and leave the
// script idle.
TEST_F(InputTest, TapAndDragAreShorthandsOverFrames) {
    ScriptedInput& script = input.Script();
    script.Tap({10, 20}, 3).Drag({0, 0}, {100, 0}, 4);
    const std::vector<Frame> expected = {
        {true, true, false, {10, 20}, 1},
        {false, true, false, {10, 20}, 1},
        {false, true, false, {10, 20}, 1},
        {false, false, true, {10, 20}, 0},
        {true, true, false, {0, 0}, 1},
        {false, true, false, {25, 0}, 1},
        {false, true, false, {50, 0}, 1},
        {false, true, false, {75, 0}, 1},
        {false, true, false, {100, 0}, 1},
        {false, false, true, {100, 0}, 0},
    };
    EXPECT_EQ(Run(10), expected);
    EXPECT_TRUE(script.IsIdle());
}

// The second finger makes the count 2 for its frames even when the pointer is up, as in the fifth
// frame, and the count then falls back to 0.
TEST_F(InputTest, SecondFingerRaisesTheTouchCountForItsFrames) {
    input.Script().Press({5, 5}).SecondFinger(2).Release().SecondFinger(1);
    std::vector<int> touches;
    for (const Frame& f : Run(6)) touches.push_back(f.touches);
    EXPECT_EQ(touches, (std::vector<int>{1, 2, 2, 0, 2, 0}));
}

TEST_F(InputTest, WithoutAWindowTheMouseIsNotPressed) {
    const auto frames = Run(2);
    EXPECT_FALSE(frames.back().held);
    EXPECT_FALSE(frames.back().down);
}

// Puts a real but headless window behind the input. The widest screen at 720 high is 1728, which
// leaves (2048 - 1728) / 2 = 160 px on each side, so window x is reported as x - 160 and window y
// as 720 - y.
class MouseTest : public InputTest {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 2048; // wider than 12:5: bars of 160 px left and right
        settings.height = 720;
        settings.headless = true;
        ASSERT_TRUE(window.Open(settings));
        engine->Get<RenderSystem>().Attach(&window);
    }
    // The renderer holds a pointer to `window`, and a derived member is destroyed before the base
    // class's engine. Resetting the engine here makes it go first, while the window still exists.
    void TearDown() override { engine.reset(); }
    Window window;
};

TEST_F(MouseTest, ButtonIsTheFingerAtItsScreenPoint) {
    // x is 260 - 160 = 100, and y is 720 - 670 = 50.
    window.SimulateMouse(MouseAction::Press, {260, 670});
    window.PumpEvents();
    Frame f = Run(1).back();
    EXPECT_EQ(f, (Frame{true, true, false, {100, 50}, 1}));
    // Both moves arrive before one frame, and only the last shows: (360 - 160, 720 - 520) is (200,
    // 200).
    window.SimulateMouse(MouseAction::Move, {300, 620});
    window.SimulateMouse(MouseAction::Move, {360, 520});
    window.PumpEvents();
    f = Run(1).back();
    EXPECT_EQ(f, (Frame{false, true, false, {200, 200}, 1}));
    window.SimulateMouse(MouseAction::Release, {360, 520});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{false, false, true, {200, 200}, 0}));
}

// A frame can report one edge, so three events pumped together are spread over three frames. The
// release still shows the first press's point, 640, and the pointer reaches 740 only with the
// second press.
TEST_F(MouseTest, PressAndReleaseInOneFrameAreNotLost) {
    window.SimulateMouse(MouseAction::Press, {800, 360});
    window.SimulateMouse(MouseAction::Release, {800, 360});
    window.SimulateMouse(MouseAction::Press, {900, 360});
    window.PumpEvents();
    const std::vector<Frame> expected = {
        {true, true, false, {640, 360}, 1},
        {false, false, true, {640, 360}, 0},
        {true, true, false, {740, 360}, 1},
        {false, true, false, {740, 360}, 1},
    };
    EXPECT_EQ(Run(4), expected);
    EXPECT_EQ(input.PointerPressFrame(), 1u) << "the second press was made before frame 1, though taken in frame 3";

    window.SimulateMouse(MouseAction::Release, {900, 360});
    window.PumpEvents();
    // Frames 5 and 6 take in the release, so the next press is both made and taken in frame 7.
    Run(2);
    window.SimulateMouse(MouseAction::Press, {900, 360});
    window.PumpEvents();
    Run(1);
    EXPECT_EQ(input.PointerPressFrame(), 7u) << "a press taken at once dates from its own frame";
}

// The back key takes a frame of the script for itself, as a press or a hold does, but leaves the
// finger as it was. Frames 2 and 4 are the two presses, and the hold between them keeps them
// apart.
TEST_F(InputTest, BackKeyIsPressedForOneFrame) {
    input.Script().Press({5, 5}).Back().Hold(1).Back().Release();
    std::vector<bool> back;
    for (int i = 0; i < 6; ++i) {
        Step();
        back.push_back(input.BackPressed());
        if (i == 1) {
            EXPECT_TRUE(input.PointerHeld()) << "the finger stays down through the back key";
        }
    }
    EXPECT_EQ(back, (std::vector<bool>{false, true, false, true, false, false}));
}

// Two presses pumped at once must not merge into one, or a single frame would swallow the second.
TEST_F(MouseTest, EachPressOfTheBackKeyIsReportedInAFrameOfItsOwn) {
    window.SimulateBackKey();
    window.SimulateBackKey();
    window.PumpEvents();
    std::vector<bool> back;
    for (int i = 0; i < 3; ++i) {
        Step();
        back.push_back(input.BackPressed());
    }
    EXPECT_EQ(back, (std::vector<bool>{true, true, false}));
}

// The screen is fitted to what the renderer draws into, asked afresh, so a
// resize moves both the picture and where the pointer lands on it.
TEST_F(MouseTest, TheScreenAndThePointerFollowAResizeDownToTheMinimum) {
    // At 1280 wide the tallest screen is 1280 * 3 / 4 = 960, which leaves 40 px to share between
    // the bars.
    RenderSystem& render = engine->Get<RenderSystem>();
    window.SimulateResize(1280, 1000); // taller than 4:3: bars of 20 px above and below
    window.PumpEvents();
    EXPECT_EQ(window.Height(), 1000);
    EXPECT_EQ(render.ScreenWidth(), 1280);
    EXPECT_EQ(render.ScreenHeight(), 960);
    // The bar below counts too: y is 1000 - 20 - 930 = 50.
    window.SimulateMouse(MouseAction::Press, {100, 930});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{true, true, false, {100, 50}, 1}));

    // Both sides are below the minimum, so the window becomes 480 x 270. That shape lies between
    // 4:3 and 12:5, so the screen fills it without bars.
    window.SimulateResize(200, 100);
    window.PumpEvents();
    EXPECT_EQ(window.Width(), 480) << "no smaller than a screen a child can still touch";
    EXPECT_EQ(window.Height(), 270);
    EXPECT_EQ(render.ScreenWidth(), 480);
    EXPECT_EQ(render.ScreenHeight(), 270);
    Step();
    const Image pixels = window.ReadPixels();
    EXPECT_EQ(pixels.width, 480);
    EXPECT_EQ(pixels.height, 270);
}

} // namespace

// A touch screen: the first finger down is the pointer until it lifts; a palm
// or a second hand meanwhile neither moves it nor lifts it.
TEST_F(MouseTest, OnlyTheFirstFingerDrivesThePointerUntilItLifts) {
    window.SimulateFinger(MouseAction::Press, 1, {260, 670});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{true, true, false, {100, 50}, 1}));

    // Finger 2 presses and moves before finger 1 does, yet the pointer goes to finger 1's point.
    // The touch count stays 1, since the extra finger is not counted here.
    window.SimulateFinger(MouseAction::Press, 2, {1200, 100});
    window.SimulateFinger(MouseAction::Move, 2, {1300, 200});
    window.SimulateFinger(MouseAction::Move, 1, {360, 520});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{false, true, false, {200, 200}, 1}));

    window.SimulateFinger(MouseAction::Release, 2, {1300, 200});
    // A move from a finger that has already lifted must not make it the pointer.
    window.SimulateFinger(MouseAction::Move, 2, {1000, 300});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{false, true, false, {200, 200}, 1})) << "the second finger lifting lifts nothing";

    window.SimulateFinger(MouseAction::Release, 1, {360, 520});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{false, false, true, {200, 200}, 0}));

    // Once the first has lifted, the next finger down is the pointer.
    window.SimulateFinger(MouseAction::Press, 3, {800, 360});
    // The new finger has an id not used before, and its press counts as a fresh edge at (800 -
    // 160, 720 - 360).
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{true, true, false, {640, 360}, 1}));
}
