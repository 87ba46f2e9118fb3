/*
 * Checks which sprite an Animator puts on the SpriteRenderer beside it as game time passes, states
 * change and cross-fades run. The main fixture builds one object with a looping three-frame state
 * and a two-frame state that stops, both at 10 frames a second. Its tests advance time in steps of
 * 0.05 s, so a frame lasts two steps, and tell frames apart by sprite identity. The last test
 * draws a fade and reads pixels instead.
 */
#include "../render/RenderFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using salon_test::Bytes;
using salon_test::SolidTexture;

namespace {

// Makes a separate sprite for each frame even though all share a colour, because FrameShown tells
// them apart by pointer.
std::vector<std::shared_ptr<Sprite>> Frames(int count, Color color = Color::White()) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < count; ++i) frames.push_back(Sprite::FromTexture(SolidTexture(color, 100, 100)));
    return frames;
}

class AnimatorTest : public salon_test::EngineTest {
protected:
    // Members are initialised in the order they are declared, so the renderer must stay above the
    // animator, which is added to the renderer's object.
    SpriteRenderer& renderer = SceneNow().CreateObject("water").AddComponent<SpriteRenderer>();
    Animator& animator = renderer.Object().AddComponent<Animator>();
    std::vector<std::shared_ptr<Sprite>> normal = Frames(3);
    std::vector<std::shared_ptr<Sprite>> flow = Frames(2);

    void SetUp() override {
        animator.states = {{"normal", normal, 10, true}, {"flow", flow, 10, false}};
    }
    // Gives -1 when the sprite shown is not in the list, so a frame of the other state can't pass
    // for frame 0.
    int FrameShown(const std::vector<std::shared_ptr<Sprite>>& frames) const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (renderer.sprite == frames[i]) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(AnimatorTest, FramesFollowGameTimeLoopingOrStoppingOnTheLast) {
    Step(1, 0.05); // the default (first) state starts
    EXPECT_EQ(animator.CurrentState(), "normal");
    EXPECT_EQ(FrameShown(normal), 0);
    Step(2, 0.05); // 0.15 s: frame 1
    EXPECT_EQ(FrameShown(normal), 1);
    Step(4, 0.05); // 0.35 s: frame 3 wraps to 0
    EXPECT_EQ(FrameShown(normal), 0);

    engine->SetTimeScale(0);
    Step(10, 0.05);
    EXPECT_EQ(FrameShown(normal), 0) << "a frozen game clock holds the frame";
    engine->SetTimeScale(1);

    animator.Play("flow");
    EXPECT_EQ(FrameShown(flow), 0) << "playing shows the first frame at once";
    // 0.5 s at 10 frames a second is five frames' worth, well past the two there are, so the last
    // one must hold.
    Step(10, 0.05);
    EXPECT_EQ(FrameShown(flow), 1);
    EXPECT_TRUE(animator.IsFinished());
}

TEST_F(AnimatorTest, CrossFadeLandsOnTheNamedState) {
    Step(2, 0.05);
    animator.CrossFade("flow", 0.5f);
    EXPECT_EQ(animator.CurrentState(), "flow");
    EXPECT_EQ(FrameShown(flow), 0) << "the renderer shows the new state from the start of the fade";
    EXPECT_TRUE(animator.IsFading());
    // Nine steps make 0.45 s of the 0.5 s fade and two more make 0.55 s. Checking on either side
    // keeps the test away from the exact end, where rounding could decide.
    Step(9, 0.05);
    EXPECT_TRUE(animator.IsFading());
    Step(2, 0.05);
    EXPECT_FALSE(animator.IsFading());
    EXPECT_EQ(animator.CurrentState(), "flow");
    EXPECT_EQ(FrameShown(flow), 1);

    animator.CrossFade("flow", 0.5f);
    EXPECT_FALSE(animator.IsFading()) << "fading to the state already playing changes nothing";
    animator.CrossFade("normal", 0);
    EXPECT_EQ(animator.CurrentState(), "normal");
    EXPECT_FALSE(animator.IsFading()) << "a fade of no time is a switch";
}

TEST_F(AnimatorTest, AMissingStateLogsOneLineAndChangesNothing) {
    // At 0.15 s the second frame is up, so a failed request that restarted the state would change
    // the sprite and be caught.
    Step(3, 0.05);
    const auto shown = renderer.sprite;
    for (auto ask : std::vector<std::function<void()>>{[&] { animator.Play("light"); },
                                                       [&] { animator.CrossFade("light", 0.01f); }}) {
        // Created anew for each request, so one line is expected from each of them and not from
        // both together.
        LogCapture log;
        ask();
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("light"));
        EXPECT_EQ(animator.CurrentState(), "normal");
        EXPECT_EQ(renderer.sprite, shown);
        EXPECT_FALSE(animator.IsFading());
    }
}

class AnimatorDrawTest : public salon_test::RenderTest {};

TEST_F(AnimatorDrawTest, DuringACrossFadeTheOldFrameFadesOutOverTheNewState) {
    auto& renderer = AddSprite("light", nullptr, {0, 0, 0});
    auto& animator = renderer.Object().AddComponent<Animator>();
    animator.states = {{"normal", Frames(1, kRed), 1, true}, {"light", Frames(1, kGreen), 1, true}};
    Step(1);
    animator.CrossFade("light", 0.5f);
    // Steps here are 1/60 s, so 15 of them are 0.25 s of the 0.5 s fade. The old red at half
    // strength over green gives about 128 in both channels, and the tolerance of 6 takes up
    // rounding.
    Step(15); // half the fade
    auto half = Render().CaptureScreen();
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(salon_test::Near(At(*half, 640, 360), {128, 128, 0, 255}, 6)) << At(*half, 640, 360);
    EXPECT_EQ(At(*half, 900, 360), Bytes(kBlue)) << "nothing is drawn outside the sprite";

    // Brings the total to 31 steps, one past the 30 that the fade lasts, so no red may remain.
    Step(16);
    auto after = Render().CaptureScreen();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(At(*after, 640, 360), Bytes(kGreen));
}

} // namespace
