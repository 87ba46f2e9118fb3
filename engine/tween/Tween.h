#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTargets.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class LoopType {
    Restart, // every loop starts again from the start value
    Yoyo,    // every loop reverses the one before (back and forth)
};

enum class TweenEnd { Running, Completed, Killed, TargetGone };

// One running animation of a value, owned by its target object: when the
// target is destroyed the tween ends (as TargetGone) without touching it.
// Every tween ends exactly once, so a routine awaiting it cannot hang.
// Game code holds tweens through TweenHandle; the manager owns them.
class Tween final : public AsyncOperation, public std::enable_shared_from_this<Tween> {
public:
    using Apply = std::function<void(float easedProgress)>;
    using Capture = std::function<void()>;
    Tween(HandleId owner, HandleId extraTarget, double durationSeconds, Capture captureStart, Apply apply);
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool IsDone() const override { return result != TweenEnd::Running; }
    float Progress() const override;
    TweenEnd Result() const { return result; }
    int CompletedLoops() const { return completedLoops; }
    // The object the tween belongs to.
    HandleId Target() const { return target; }

private:
    friend class TweenManager;
    friend class TweenHandle;
    bool TargetAlive() const;
    void Step(double scaledDelta, double unscaledDelta);
    void ApplyAt(double localTime);
    void CaptureStart();
    void Kill(bool complete);
    void Finish(TweenEnd how);
    // Runs the tween's own capture or apply. A call that ends its own tween
    // (a setter killing it) keeps running on a function that is let go only
    // once it returns.
    template <class Fn, class... Args>
    void RunOwn(Fn& fn, Args... args);
    void LetCallsGo();

    HandleId handle;    // live while the tween runs; what TweenHandle resolves
    HandleId target;
    HandleId component; // also required alive, when the tween drives a component
    double duration;
    double delay = 0;
    double elapsed = 0;
    Capture capture;
    Apply apply;
    Delegate<void()> onComplete;
    Delegate<void(TweenEnd)> onEnd;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;
    bool unscaled = false;
    bool started = false;
    int runningCalls = 0; // capture or apply on the stack
    TweenEnd result = TweenEnd::Running;
};

// What the factories return: a small value naming one tween. It may be kept
// as long as a caller likes; once the tween has ended (completed, killed or
// target gone) every call on it does nothing.
//
//   Tweens::MoveLocal(icon, {0, 0.7f, 0}, 0.5).SetLoops(4, LoopType::Yoyo).OnComplete([] { ... });
//   co_await Tweens::Scale(badge, 1.2f, 0.3);
class TweenHandle {
public:
    TweenHandle() = default;

    // Settings; each returns the handle so they chain. Set them in the frame the tween is made.
    TweenHandle SetDelay(double seconds) const;
    TweenHandle SetEase(Ease value) const;
    // Number of plays in all (1 by default); -1 repeats without end.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs on real time, unaffected by the time scale.
    TweenHandle SetUnscaled(bool value = true) const;
    // Called once, when the last loop completes. Bind a component's method
    // (Delegate::Bind) and the call dies with the component.
    TweenHandle OnComplete(Delegate<void()> handler) const;
    // Called once, however the tween ends.
    TweenHandle OnEnd(Delegate<void(TweenEnd)> handler) const;

    // Ends the tween; with complete, it first jumps to its end value and runs its completion call.
    void Kill(bool complete = false) const;
    // True until the tween has ended.
    bool IsRunning() const { return Get() != nullptr; }
    // The running tween, to keep (and read its result after the end) or to
    // co_await; nullptr once it has ended.
    std::shared_ptr<Tween> Share() const;

private:
    friend class TweenManager;
    explicit TweenHandle(HandleId tween) : id(tween) {}
    Tween* Get() const;
    HandleId id;
};

// A routine may wait for a tween to end, however it ends.
inline routine_detail::OperationAwaiter<Tween> operator co_await(TweenHandle tween) { return {tween.Share()}; }

// Steps every tween once a frame, after routines.
class TweenManager final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Tweens; }
    explicit TweenManager(Engine& owner) : engine(&owner) {}
    ~TweenManager() override;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    // Ends the tweens of a target object; returns how many.
    int KillTweensOf(const SceneObject& target, bool complete = false);
    int CountTweensOf(const SceneObject& target) const;
    size_t Count() const { return tweens.size(); }

    // Tweens of destroyed targets end (as TargetGone) at the next step.
    void OnPhase(FramePhase phase) override;

private:
    Engine* engine;
    std::vector<std::shared_ptr<Tween>> tweens;
};

// Factory functions; each starts a tween on the current engine and returns it.
namespace Tweens {

TweenHandle Move(SceneObject& target, Vec3 worldTo, double duration);
TweenHandle MoveLocal(SceneObject& target, Vec3 localTo, double duration);
// Rotation about the view axis (local z), in degrees.
TweenHandle Rotate(SceneObject& target, float zDegrees, double duration);
// Rotation about the vertical axis (local y), in degrees, for turns and flips.
TweenHandle RotateY(SceneObject& target, float yDegrees, double duration);
TweenHandle Scale(SceneObject& target, Vec3 to, double duration);
TweenHandle Scale(SceneObject& target, float to, double duration);
// Shakes the local position around where it is and comes back to it.
// strength in world units, vibrato in shakes per second, randomness in degrees (0 to 180).
TweenHandle Shake(SceneObject& target, double duration, float strength = 1, int vibrato = 10, float randomness = 90,
             bool fadeOut = true);
// Waits, then completes: a delayed call owned by the target.
TweenHandle Delay(SceneObject& owner, double seconds);
// Any float, read when the tween starts (after its delay).
TweenHandle Float(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float to, double duration);

template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenTarget>
TweenHandle Color(T& target, engine::Color to, double duration);
template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenTarget>
TweenHandle Fade(T& target, float alpha, double duration);
template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, AnchoredTweenTarget>
TweenHandle AnchorPos(T& target, Vec2 to, double duration);

// Ends every tween of the target; returns how many.
int Kill(const SceneObject& target, bool complete = false);
int Count(const SceneObject& target);

// Shared by the templates above.
TweenHandle StartOn(Component& component, double duration, Tween::Capture capture, Tween::Apply apply);

} // namespace Tweens

template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenTarget>
TweenHandle Tweens::Color(T& target, engine::Color to, double duration) {
    auto from = std::make_shared<engine::Color>();
    ColorTweenTarget* t = &target;
    return StartOn(target, duration, [t, from] { *from = t->GetColor(); },
                   [t, from, to](float p) { t->SetColor(Lerp(*from, to, p)); });
}

template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ColorTweenTarget>
TweenHandle Tweens::Fade(T& target, float alpha, double duration) {
    auto from = std::make_shared<float>();
    ColorTweenTarget* t = &target;
    return StartOn(target, duration, [t, from] { *from = t->GetColor().a; },
                   [t, from, alpha](float p) {
                       engine::Color c = t->GetColor();
                       c.a = Lerp(*from, alpha, p);
                       t->SetColor(c);
                   });
}

template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, AnchoredTweenTarget>
TweenHandle Tweens::AnchorPos(T& target, Vec2 to, double duration) {
    auto from = std::make_shared<Vec2>();
    AnchoredTweenTarget* t = &target;
    return StartOn(target, duration, [t, from] { *from = t->GetAnchoredPosition(); },
                   [t, from, to](float p) { t->SetAnchoredPosition(Lerp(*from, to, p)); });
}

} // namespace engine
