#include "EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Frame {
    bool down, held, up;
    Vec2 position;
    int touches;
    bool operator==(const Frame&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << "{down " << f.down << ", held " << f.held << ", up " << f.up << ", at " << f.position.x << ","
               << f.position.y << ", touches " << f.touches << "}";
}

class InputTest : public salon_test::EngineTest {
protected:
    Input& input = engine->Get<Input>();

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

class MouseTest : public InputTest {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 1600; // bars of 160 px left and right
        settings.height = 720;
        settings.headless = true;
        ASSERT_TRUE(window.Open(settings));
        engine->Get<RenderSystem>().Attach(&window);
    }
    void TearDown() override { engine.reset(); }
    Window window;
};

TEST_F(MouseTest, ButtonIsTheFingerAtItsScreenPoint) {
    window.SimulateMouse(MouseAction::Press, {260, 670});
    window.PumpEvents();
    Frame f = Run(1).back();
    EXPECT_EQ(f, (Frame{true, true, false, {100, 50}, 1}));
    window.SimulateMouse(MouseAction::Move, {300, 620});
    window.SimulateMouse(MouseAction::Move, {360, 520});
    window.PumpEvents();
    f = Run(1).back();
    EXPECT_EQ(f, (Frame{false, true, false, {200, 200}, 1}));
    window.SimulateMouse(MouseAction::Release, {360, 520});
    window.PumpEvents();
    EXPECT_EQ(Run(1).back(), (Frame{false, false, true, {200, 200}, 0}));
}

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
}

} // namespace
