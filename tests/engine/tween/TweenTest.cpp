/*
 * Steps the engine clock by hand and checks what tweens do to their targets: easing, loops,
 * delays, time scale, and how and when they end. A tween is started by a Tweens call, moved on by
 * the steps, and ends as completed, killed or with its target gone, which OnEnd reports;
 * OnComplete runs for completion alone. A test that must look at a tween after its end takes Share
 * while it still runs, because an ended tween's handle yields null. Several lifetime tests depend
 * on ASan to notice a touch of freed memory.
 */
#include "EngineFixture.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Keeps the tweened colour and position in plain fields, so tests can read what a tween wrote
// without any rendering or layout.
class Tinted : public Component, public ColorTweenTarget, public AnchoredTweenTarget {
public:
    Color color = Color::White();
    Vec2 anchored;
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    Vec2 GetAnchoredPosition() const override { return anchored; }
    void SetAnchoredPosition(Vec2 value) override { anchored = value; }
};

class TweenTest : public salon_test::EngineTest {
protected:
    SceneObject& object = SceneNow().CreateObject("target");
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // OutElastic has to stay the last enumerator: an ease added after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1) << e;
        EXPECT_FLOAT_EQ(Evaluate(ease, 2), 1) << "progress is clamped";
    }
    // 1 - (1 - 0.5)^2 = 0.75, the half-way value the default move below also relies on.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTest, MovesWithTheDefaultEaseAndCompletesOnce) {
    int completions = 0;
    std::vector<TweenEnd> ends;
    Tweens::MoveLocal(object, {10, 0, 0}, 1.0)
        .OnComplete([&] { ++completions; })
        .OnEnd([&](TweenEnd e) { ends.push_back(e); });
    StepSeconds(0.5, 0.05);
    EXPECT_NEAR(object.LocalPosition().x, 7.5f, 1e-3) << "ease-out quadratic is at 0.75 half-way";
    StepSeconds(0.6, 0.05);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ends, (std::vector<TweenEnd>{TweenEnd::Completed}));
    StepSeconds(1, 0.05);
    EXPECT_EQ(completions, 1);
}

struct LoopCase {
    int loops;
    LoopType type;
    // Where a move from 2 to 4 must leave x: back at 2 after an even number of Yoyo loops, at 4
    // after an odd number or with Restart.
    float endX;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsEndWhereTheyShould) {
    const LoopCase c = GetParam();
    object.SetLocalPosition({2, 0, 0});
    int completions = 0;
    TweenHandle tween = Tweens::MoveLocal(object, {4, 0, 0}, 0.25).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    auto shared = tween.Share();
    tween.OnComplete([&] { ++completions; });
    // Stops three steps short of the end: four loops run for 0.94 s of 1 s, so three are complete
    // and the last is under way.
    StepSeconds(0.25 * c.loops - 0.06, 0.02);
    EXPECT_FALSE(shared->IsDone());
    EXPECT_EQ(shared->CompletedLoops(), c.loops - 1);
    StepSeconds(0.2, 0.02);
    EXPECT_TRUE(shared->IsDone());
    EXPECT_FLOAT_EQ(object.LocalPosition().x, c.endX);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{1, LoopType::Restart, 4}, LoopCase{2, LoopType::Restart, 4},
                                           LoopCase{2, LoopType::Yoyo, 2}, LoopCase{4, LoopType::Yoyo, 2},
                                           LoopCase{3, LoopType::Yoyo, 4}));

TEST_F(TweenTest, OneLongFrameKeepsTheLeftoverTime) {
    object.SetLocalPosition({0, 0, 0});
    // The four loops last 0.4 s, so the tween is still running after the long frame. Of its 0.25 s
    // the first loop takes 0.1 forward, the second 0.1 back, and the last 0.05 s goes half-way to
    // 1.
    Tweens::MoveLocal(object, {1, 0, 0}, 0.1).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo);
    Step(1, 0.25); // two and a half loops in one frame: on the way forward again, half-way
    EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-4);
}

TEST_F(TweenTest, InfiniteBackAndForthKeepsGoingUntilKilled) {
    TweenHandle sway = Tweens::Rotate(object, 0.6f, 0.5).SetLoops(-1, LoopType::Yoyo);
    auto shared = sway.Share();
    StepSeconds(10.25, 0.05);
    EXPECT_FALSE(shared->IsDone());
    // 10.25 s at 0.5 s a loop is 20.5 loops.
    EXPECT_GE(shared->CompletedLoops(), 20);
    EXPECT_EQ(Tweens::Kill(object), 1);
    EXPECT_EQ(shared->Result(), TweenEnd::Killed);
    const float z = object.LocalEulerAngles().z;
    Step(5);
    EXPECT_FLOAT_EQ(object.LocalEulerAngles().z, z) << "a killed tween no longer moves its target";
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensButNotUnscaledOnes) {
    Tweens::Scale(object, 2.0f, 1.0).SetEase(Ease::Linear);
    auto& tinted = object.AddComponent<Tinted>();
    Tweens::Fade(tinted, 0.0f, 1.0).SetEase(Ease::Linear).SetUnscaled();
    StepSeconds(0.5, 0.05);
    engine->SetTimeScale(0);
    StepSeconds(0.25, 0.05);
    // Scale stood still after 0.5 s, half-way from 1 to 2; the fade went on for 0.75 s in all,
    // from alpha 1 to 0.25.
    EXPECT_NEAR(object.LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(tinted.color.a, 0.25f, 1e-4);
}

TEST_F(TweenTest, DelayedTweenCapturesItsStartWhenItStarts) {
    object.SetLocalPosition({0, 0, 0});
    Tweens::MoveLocal(object, {0, 100, 0}, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    StepSeconds(0.25, 0.05);
    object.SetLocalPosition({0, 50, 0}); // moved before the delay ends: the tween starts from here
    StepSeconds(0.5, 0.05);
    // 0.25 s of delay is left after the move, so the tween runs for 0.25 s of its 0.5 s, half-way
    // from 50 to 100. A start captured at creation would give 50.
    EXPECT_NEAR(object.LocalPosition().y, 75, 1e-3);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutBeingTouched) {
    auto& tinted = object.AddComponent<Tinted>();
    std::vector<TweenEnd> ends;
    int completions = 0;
    Tweens::Color(tinted, Color::Black(), 1.0).OnEnd([&](TweenEnd e) { ends.push_back(e); });
    Tweens::AnchorPos(tinted, {0, 30}, 1.0).OnComplete([&] { ++completions; });
    Step(3);
    DestroyNow(&object);
    Step(3); // ASan reports any write into the freed component
    // The colour tween reports its end through OnEnd, but the position tween's OnComplete must
    // stay silent, since losing the target is not completion.
    EXPECT_EQ(ends, (std::vector<TweenEnd>{TweenEnd::TargetGone}));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine->Get<TweenManager>().Count(), 0u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    Tweens::AnchorPos(object.AddComponent<Tinted>(), {0, 150}, 2.0).OnComplete([&] { ++completions; });
    Step();
    Tweens::Kill(object, true);
    EXPECT_FLOAT_EQ(object.GetComponent<Tinted>()->anchored.y, 150);
    EXPECT_EQ(completions, 1);
    Tweens::Kill(object, true); // nothing left: harmless
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ShakeComesBackToWhereItStarted) {
    object.SetLocalPosition({1, 2, 0});
    Random::Seed(7);
    float farthest = 0;
    // Six Yoyo loops are an even number, so the last one runs back to the start. They take 3 s;
    // the loop below gives up after 4 s instead of hanging.
    TweenHandle shake = Tweens::Shake(object, 0.5, 0.1f, 10, 90, true).SetLoops(6, LoopType::Yoyo);
    auto shared = shake.Share();
    for (int i = 0; i < 400 && !shared->IsDone(); ++i) {
        Step(1, 0.01);
        farthest = std::max(farthest, (object.LocalPosition() - Vec3{1, 2, 0}).Length());
    }
    EXPECT_TRUE(shared->IsDone());
    EXPECT_GT(farthest, 0.05f);
    EXPECT_LE(farthest, 0.1f + 1e-4f);
    EXPECT_TRUE(NearlyEqual(object.LocalPosition(), {1, 2, 0}));
}

class TweenAwaiter : public Component {
public:
    bool after = false;
    Routine MoveThenMark() {
        co_await Tweens::Scale(Object(), 3.0f, 0.5);
        after = true;
    }
};

TEST_F(TweenTest, RoutineAwaitingATweenResumesWhenItEndsEvenIfKilled) {
    auto& a = object.AddComponent<TweenAwaiter>();
    a.StartRoutine(a.MoveThenMark());
    StepSeconds(0.6);
    EXPECT_TRUE(a.after);

    a.after = false;
    a.StartRoutine(a.MoveThenMark());
    Step();
    Tweens::Kill(object);
    Step();
    EXPECT_TRUE(a.after) << "a killed tween must not leave its awaiter hanging";
}

TEST_F(TweenTest, AHandleKeptPastTheEndDoesNothing) {
    int completions = 0;
    TweenHandle move = Tweens::MoveLocal(object, {1, 0, 0}, 0.1).OnComplete([&] { ++completions; });
    TweenHandle delay = Tweens::Delay(object, 0.05);
    EXPECT_TRUE(move.IsRunning());
    StepSeconds(0.3);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(engine->Get<TweenManager>().Count(), 0u) << "ended tweens are freed";
    // Under ASan any of these would read the freed tween.
    EXPECT_FALSE(move.IsRunning());
    move.Kill(true);
    // Calls on an ended handle still chain, but the callback is dropped: had it run, the count
    // would be 101.
    move.SetDelay(1).SetLoops(3).OnComplete([&] { completions += 100; });
    delay.Kill();
    EXPECT_EQ(move.Share(), nullptr);
    EXPECT_EQ(completions, 1);

    // A handle outlives its engine too.
    engine.reset();
    EXPECT_FALSE(move.IsRunning());
    move.Kill();
}

class Finisher : public Component {
public:
    int finished = 0;
    void Done() { ++finished; }
};

TEST_F(TweenTest, ACompletionBoundToAComponentDiesWithIt) {
    SceneObject& panel = SceneNow().CreateObject("panel");
    auto& finisher = panel.AddComponent<Finisher>();
    Tweens::MoveLocal(object, {1, 0, 0}, 0.2).OnComplete(Delegate<void()>::Bind(&finisher, &Finisher::Done));
    // The first tween completes at 0.2 s and calls Done, this one starts at 0.2 and destroys the
    // panel at 0.4, and `later` completes at 0.5 with its bound component gone.
    Tweens::MoveLocal(object, {1, 0, 0}, 0.2).SetDelay(0.2).OnEnd([&](TweenEnd) { DestroyNow(&panel); });
    TweenHandle later = Tweens::Scale(object, 2.0f, 0.5);
    later.OnComplete(Delegate<void()>::Bind(&finisher, &Finisher::Done));
    StepSeconds(0.3);
    // Read before 0.4 s, while the component still exists; `finisher` must not be used after the
    // next step.
    EXPECT_EQ(finisher.finished, 1);
    StepSeconds(0.5); // the panel is gone when `later` completes: ASan catches a call into it
    EXPECT_FALSE(later.IsRunning());
}

TEST_F(TweenTest, CompletionCallsMayStartTheNextTween) {
    object.SetLocalPosition({0, 0, 0});
    Tweens::MoveLocal(object, {0, 100, 0}, 0.5).OnComplete([this] {
        Tweens::MoveLocal(object, {0, 30, 0}, 0.5);
    });
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 30);
}

// A setter or a getter that ends its own tween is still running on the tween's
// function: the function (and what it holds) must outlive the call. The
// sentinel is held only by that function, so its going says when it went.
struct SelfKill {
    // Static, because the flags must outlast the sentinel that sets them, and the setter and
    // getter are written before the handle they kill exists.
    static inline bool inCall = false;
    static inline bool killed = false;
    static inline bool letGoInCall = false;
    static inline bool letGo = false;
    static inline TweenHandle tween;
    struct Sentinel {
        ~Sentinel() {
            letGo = true;
            if (inCall) letGoInCall = true;
        }
    };
    static void Reset() {
        inCall = killed = letGoInCall = letGo = false;
        tween = {};
    }
    // Ends the tween the first time; touches nothing of the calling function after the kill.
    static void KillOnce(bool complete) {
        // `killed` is set before the kill, since Kill(true) jumps to the end and can call the
        // setter again; that nested call returns here and leaves `inCall` alone.
        if (killed) return;
        killed = true;
        inCall = true;
        tween.Kill(complete);
        inCall = false;
    }
};

struct SelfKillCase {
    const char* name;
    bool inGetter; // the getter (run at the start) kills; else the setter (each step)
    bool complete; // Kill(true): jump to the end first
    TweenEnd end;
};

class TweenSelfKillTest : public TweenTest, public ::testing::WithParamInterface<SelfKillCase> {};

TEST_P(TweenSelfKillTest, ACallThatKillsItsOwnTweenFinishesOnAFunctionStillAlive) {
    const SelfKillCase& c = GetParam();
    SelfKill::Reset();
    std::vector<TweenEnd> ends;
    {
        // Leaving this scope drops the test's own reference, so afterwards the tween's functions
        // are all that keeps the sentinel alive.
        auto sentinel = std::make_shared<SelfKill::Sentinel>();
        std::function<float()> get = [sentinel, c] {
            if (c.inGetter) SelfKill::KillOnce(c.complete);
            return 0.0f;
        };
        std::function<void(float)> set = [sentinel, c](float) {
            if (!c.inGetter) SelfKill::KillOnce(c.complete);
        };
        // Stored before the clock moves, so the first getter or setter call in a step finds the
        // handle to kill. The tween lasts 1 s and just 0.2 s is stepped, so an end seen here is
        // the call's doing.
        SelfKill::tween = Tweens::Float(object, std::move(get), std::move(set), 1, 1.0);
        SelfKill::tween.OnEnd([&ends](TweenEnd e) { ends.push_back(e); });
    }
    StepSeconds(0.2);
    EXPECT_FALSE(SelfKill::letGoInCall) << "the running function was freed under the call";
    EXPECT_TRUE(SelfKill::letGo) << "the ended tween lets its functions go once the call returns";
    EXPECT_EQ(ends, (std::vector<TweenEnd>{c.end})) << "it ends exactly once, as the call ended it";
    EXPECT_FALSE(SelfKill::tween.IsRunning());
    SelfKill::Reset();
}

// The names become part of the test names, where GoogleTest takes letters and digits but no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Calls, TweenSelfKillTest,
    ::testing::Values(SelfKillCase{"SetterKills", false, false, TweenEnd::Killed},
                      SelfKillCase{"SetterCompletes", false, true, TweenEnd::Completed},
                      SelfKillCase{"GetterKills", true, false, TweenEnd::Killed},
                      SelfKillCase{"GetterCompletes", true, true, TweenEnd::Completed}),
    [](const ::testing::TestParamInfo<SelfKillCase>& one) { return std::string(one.param.name); });

} // namespace
