/*
 * Animates values over time: a factory in Tweens pairs a capture closure that reads the start
 * value with an apply closure that writes the blended one, and the manager steps the resulting
 * Tween in its frame phase. Callers keep a TweenHandle, an id looked up again on each call, so a
 * call after the end finds nothing and does nothing. The start value is read in the first step
 * past the delay, not at creation. Every ending passes through Finish, which fixes the result
 * before any handler runs; ended tweens stay in the manager's list until the next phase sweeps
 * them out.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

Tween::Tween(HandleId owner, HandleId extraTarget, double durationSeconds, Capture captureStart, Apply applyValue)
    : handle(HandleTable::Issue(this, HandleKind::Other)), target(owner), component(extraTarget),
      duration(std::max(0.0, durationSeconds)), capture(std::move(captureStart)), apply(std::move(applyValue)) {}

// Finish has already retired the handle of an ended tween. This covers one dropped while still
// running, whose handles would otherwise lead to a dead object.
Tween::~Tween() { HandleTable::Retire(handle); }

// The cast is unchecked, so a TweenHandle may only carry an id that the Tween constructor issued.
Tween* TweenHandle::Get() const { return static_cast<Tween*>(HandleTable::Resolve(id, HandleKind::Other)); }

// Step counts the delay down before anything else, so setting one on a tween already under way
// holds it in place for that long.
TweenHandle TweenHandle::SetDelay(double seconds) const {
    if (Tween* t = Get()) t->delay = std::max(0.0, seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease value) const {
    if (Tween* t = Get()) t->ease = value;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Tween* t = Get()) {
        // Any negative count becomes -1 (endless), and 0 becomes one play.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool value) const {
    if (Tween* t = Get()) t->unscaled = value;
    return *this;
}

TweenHandle TweenHandle::OnComplete(Delegate<void()> handler) const {
    if (Tween* t = Get()) t->onComplete = std::move(handler);
    return *this;
}

TweenHandle TweenHandle::OnEnd(Delegate<void(TweenEnd)> handler) const {
    if (Tween* t = Get()) t->onEnd = std::move(handler);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Get()) t->Kill(complete);
}

std::shared_ptr<Tween> TweenHandle::Share() const {
    Tween* t = Get();
    return t != nullptr ? t->shared_from_this() : nullptr;
}

// Share of the whole run by time, not eased: with duration 2, 4 loops, 1 completed and 1 second
// elapsed it is (1 * 2 + 1) / 8 = 0.375. An endless tween reports 0 until it ends.
float Tween::Progress() const {
    if (IsDone()) return 1.0f;
    if (loops < 0 || duration <= 0) return 0.0f;
    return static_cast<float>((completedLoops * duration + elapsed) / (loops * duration));
}

bool Tween::TargetAlive() const {
    return HandleTable::Resolve(target) != nullptr && (component.IsNull() || HandleTable::Resolve(component) != nullptr);
}

// Counts nested calls, since a setter may kill its tween with complete and so enter apply again.
// Only the outermost call lets the functions go; doing it earlier would destroy a function whose
// body is still running.
template <class Fn, class... Args>
void Tween::RunOwn(Fn& fn, Args... args) {
    if (!fn) return;
    ++runningCalls;
    fn(args...);
    if (--runningCalls == 0 && IsDone()) LetCallsGo();
}

void Tween::LetCallsGo() {
    apply = nullptr;
    capture = nullptr;
}

// Yoyo plays odd loop indexes backwards: a quarter into loop 1, Evaluate gets 0.75. The index is
// completedLoops, so callers must raise that count only after applying a loop's last value.
void Tween::ApplyAt(double localTime) {
    const int loopIndex = completedLoops;
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float t = duration > 0 ? static_cast<float>(localTime / duration) : 1.0f;
    RunOwn(apply, Evaluate(ease, backwards ? 1.0f - t : t));
}

void Tween::CaptureStart() {
    // Set before the call, so a capture that kills its tween with complete does not run itself
    // again.
    started = true;
    RunOwn(capture);
}

void Tween::Step(double scaledDelta, double unscaledDelta) {
    if (IsDone()) return;
    if (!TargetAlive()) {
        Finish(TweenEnd::TargetGone);
        return;
    }
    double dt = unscaled ? unscaledDelta : scaledDelta;
    if (delay > 0) {
        // With 0.1 left and a frame of 0.25, delay becomes -0.15 and the tween advances by 0.15.
        delay -= dt;
        if (delay > 0) return;
        dt = -delay; // the part of the frame after the delay counts
        delay = 0;
    }
    if (!started) CaptureStart();
    if (IsDone()) return; // the capture ended its own tween
    // Handled apart because the loop below would never finish for an endless tween of zero length:
    // subtracting 0 leaves elapsed as it was. Here endless counts as one play.
    if (duration <= 0) {
        completedLoops = loops < 0 ? 1 : loops;
        // Lowered for ApplyAt, which needs the index of the last loop: two Yoyo plays use index 1
        // and so end on the start value.
        --completedLoops;
        ApplyAt(duration);
        ++completedLoops;
        Finish(TweenEnd::Completed);
        return;
    }
    // With duration 0.5, 3 loops and elapsed at 1.2, two loops are counted off and 0.2 is applied
    // in the third. The end values of loops skipped this way are not applied.
    elapsed += dt;
    // A long frame may end several loops; the leftover carries into the next.
    while (elapsed >= duration) {
        if (loops >= 0 && completedLoops + 1 >= loops) {
            ApplyAt(duration);
            ++completedLoops;
            elapsed = duration;
            Finish(TweenEnd::Completed);
            return;
        }
        ++completedLoops;
        elapsed -= duration;
    }
    ApplyAt(elapsed);
}

void Tween::Kill(bool complete) {
    if (IsDone()) return;
    if (!TargetAlive()) {
        Finish(TweenEnd::TargetGone);
        return;
    }
    if (!complete) {
        Finish(TweenEnd::Killed);
        return;
    }
    // A tween killed during its delay has no start value yet, and apply blends from it.
    if (!started) CaptureStart();
    if (IsDone()) return;
    // Jumps to the last loop so that Yoyo lands on the right side: 4 loops give index 3, which
    // runs backwards and ends at the start value. An endless tween finishes the loop it is in.
    if (loops > 0) completedLoops = loops - 1;
    ApplyAt(duration);
    ++completedLoops;
    Finish(TweenEnd::Completed);
}

void Tween::Finish(TweenEnd how) {
    if (IsDone()) return; // a setter that killed its own tween has ended it already
    // Set first, so that any call coming back from a handler sees the tween as done and returns.
    result = how;
    // From here every handle to it is stale, even while someone shares the tween.
    HandleTable::Retire(handle);
    // Moved out first: a handler may start new tweens or kill this one again.
    auto complete = std::move(onComplete);
    auto end = std::move(onEnd);
    onComplete = {};
    onEnd = {};
    // With a capture or apply still on the stack, RunOwn does this when that call returns.
    if (runningCalls == 0) LetCallsGo();
    if (how == TweenEnd::Completed && complete) complete();
    if (end) end(how);
}

TweenManager::~TweenManager() = default; // the engine is going: nothing is left to call back into

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    // Taken before the move below, which leaves the pointer empty.
    const TweenHandle handle(tween->handle);
    tweens.push_back(std::move(tween));
    return handle;
}

// Also reaches tweens driving a component of the target, as StartOn records the object as owner.
// Ended tweens stay in the list, since a handler may call this while OnPhase walks it by index;
// OnPhase removes them.
int TweenManager::KillTweensOf(const SceneObject& target, bool complete) {
    int killed = 0;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = tweens[i]; // a completion call may add tweens
        if (!tween->IsDone() && tween->Target() == target.Handle()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::CountTweensOf(const SceneObject& target) const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&](const std::shared_ptr<Tween>& t) {
        return !t->IsDone() && t->Target() == target.Handle();
    }));
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const FrameTime& time = engine->Time();
    const size_t count = tweens.size(); // tweens made by completion calls start next frame
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a handler that starts a tween can make the vector reallocate.
        const std::shared_ptr<Tween> tween = tweens[i];
        tween->Step(time.deltaTime, time.unscaledDeltaTime);
    }
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->IsDone(); });
}

namespace Tweens {

namespace {

TweenHandle Start(HandleId owner, HandleId component, double duration, Tween::Capture capture, Tween::Apply apply) {
    // Must be owned by a shared_ptr, or shared_from_this in Share would throw.
    auto tween = std::make_shared<Tween>(owner, component, duration, std::move(capture), std::move(apply));
    return Engine::Current().Get<TweenManager>().Add(std::move(tween));
}

TweenHandle StartOnObject(SceneObject& target, double duration, Tween::Capture capture, Tween::Apply apply) {
    if (target.IsDestroyed()) Log::Warning("Tween: \"" + target.Name() + "\" is destroyed; the tween ends at once");
    return Start(target.Handle(), {}, duration, std::move(capture), std::move(apply));
}

// Both closures share one start value: capture fills it and apply blends from it. The raw object
// pointer holds up because Step and Kill check the target's handle before running either.
template <class V, class Get, class Set>
TweenHandle ValueTween(SceneObject& target, V to, double duration, Get get, Set set) {
    auto from = std::make_shared<V>();
    SceneObject* object = &target; // only touched while its handle is alive
    return StartOnObject(target, duration, [object, from, get] { *from = get(*object); },
                         [object, from, to, set](float p) { set(*object, Lerp(*from, to, p)); });
}

} // namespace

TweenHandle StartOn(Component& component, double duration, Tween::Capture capture, Tween::Apply apply) {
    return Start(component.Object().Handle(), component.Handle(), duration, std::move(capture), std::move(apply));
}

TweenHandle Move(SceneObject& target, Vec3 worldTo, double duration) {
    return ValueTween(target, worldTo, duration, [](SceneObject& o) { return o.Position(); },
                      [](SceneObject& o, Vec3 v) { o.SetPosition(v); });
}

TweenHandle MoveLocal(SceneObject& target, Vec3 localTo, double duration) {
    return ValueTween(target, localTo, duration, [](SceneObject& o) { return o.LocalPosition(); },
                      [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
}

// Blends plain numbers without seeking the shorter way round: a start read as 350 with a target of
// 10 turns back through 340 degrees.
TweenHandle Rotate(SceneObject& target, float zDegrees, double duration) {
    return ValueTween(target, zDegrees, duration, [](SceneObject& o) { return o.LocalEulerAngles().z; },
                      [](SceneObject& o, float z) {
                          // The other two angles are read afresh at each step, so changes made to
                          // them meanwhile are kept.
                          Vec3 e = o.LocalEulerAngles();
                          o.SetLocalEulerAngles({e.x, e.y, z});
                      });
}

TweenHandle RotateY(SceneObject& target, float yDegrees, double duration) {
    return ValueTween(target, yDegrees, duration, [](SceneObject& o) { return o.LocalEulerAngles().y; },
                      [](SceneObject& o, float y) {
                          Vec3 e = o.LocalEulerAngles();
                          o.SetLocalEulerAngles({e.x, y, e.z});
                      });
}

TweenHandle Scale(SceneObject& target, Vec3 to, double duration) {
    return ValueTween(target, to, duration, [](SceneObject& o) { return o.LocalScale(); },
                      [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
}

TweenHandle Scale(SceneObject& target, float to, double duration) { return Scale(target, Vec3{to, to, to}, duration); }

// Builds a path of offsets when the tween starts, then walks it in equal segments. Each step
// writes the captured origin plus an offset, so other changes to the local position during the
// shake are overwritten.
TweenHandle Shake(SceneObject& target, double duration, float strength, int vibrato, float randomness, bool fadeOut) {
    struct ShakePath {
        Vec3 origin;
        std::vector<Vec3> offsets; // the last one is zero, so the shake ends where it began
    };
    auto path = std::make_shared<ShakePath>();
    SceneObject* object = &target;
    // 10 shakes per second over 0.5 seconds make 5 points. A single point is just the closing
    // zero, so nothing moves.
    const int count = std::max(1, static_cast<int>(std::lround(std::max(1, vibrato) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    auto capture = [object, path, count, strength, randomness, fadeOut] {
        path->origin = object->LocalPosition();
        path->offsets.clear();
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < count - 1; ++i) {
            // Fading with strength 1 and 5 points gives sizes 1, 0.8, 0.6 and 0.4 before the
            // closing zero.
            const float size = fadeOut ? strength * static_cast<float>(count - i) / static_cast<float>(count) : strength;
            path->offsets.push_back({std::cos(angle * kDegToRad) * size, std::sin(angle * kDegToRad) * size, 0});
            // Half a turn throws the next point to the opposite side, and randomness bends it off
            // that line; at 0 the shake stays on one line.
            angle += 180.0f + Random::Range(-randomness, randomness);
        }
        path->offsets.push_back({});
    };
    auto apply = [object, path](float p) {
        const int n = static_cast<int>(path->offsets.size());
        if (n == 0) return;
        const float scaled = Clamp01(p) * static_cast<float>(n);
        // With 5 points, p = 0.5 scales to 2.5: halfway from point 1 to point 2. At p = 1 the cap
        // keeps the index at 4, with a fraction of 1 that lands on the closing zero.
        const int segment = std::min(static_cast<int>(scaled), n - 1);
        const Vec3 from = segment == 0 ? Vec3{} : path->offsets[static_cast<size_t>(segment - 1)];
        const Vec3 to = path->offsets[static_cast<size_t>(segment)];
        object->SetLocalPosition(path->origin + Lerp(from, to, scaled - static_cast<float>(segment)));
    };
    // The default ease would crowd the shakes into the early part of the run.
    return StartOnObject(target, duration, std::move(capture), std::move(apply)).SetEase(Ease::Linear);
}

// With no duration and no closures, the first step past the delay completes it. SetDelay on the
// result replaces the wait, and SetLoops does not repeat it.
TweenHandle Delay(SceneObject& owner, double seconds) {
    return StartOnObject(owner, 0, nullptr, nullptr).SetDelay(seconds);
}

// Without get the blend starts from 0; without set the tween still runs and ends on time.
TweenHandle Float(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float to, double duration) {
    auto from = std::make_shared<float>();
    return StartOnObject(owner, duration, [get, from] { *from = get ? get() : 0.0f; },
                         [set, from, to](float p) {
                             if (set) set(Lerp(*from, to, p));
                         });
}

int Kill(const SceneObject& target, bool complete) {
    return Engine::Current().Get<TweenManager>().KillTweensOf(target, complete);
}

int Count(const SceneObject& target) { return Engine::Current().Get<TweenManager>().CountTweensOf(target); }

} // namespace Tweens

} // namespace engine
