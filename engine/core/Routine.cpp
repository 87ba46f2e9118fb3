/*
 * Runs coroutines as routines that wait across frames, each tied to an owning component. Start
 * resumes a routine at once, and its body runs until it ends or a wait calls Park, which writes
 * the wait into the state that runningRoutine points at. ResumeReady later collects the states
 * whose wait is over, orders them by due time and resumes them. Finish destroys a coroutine and
 * marks its state dead; Compact frees dead states later.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

struct RoutineState {
    RoutineId id;
    Component* owner = nullptr;
    HandleId ownerHandle;
    std::coroutine_handle<Routine::promise_type> top; // owned; nested routines are owned by their awaiters
    std::coroutine_handle<> current;                  // the innermost routine, resumed next

    routine_detail::WaitKind kind = routine_detail::WaitKind::None;
    double until = 0;
    double parkedGameTime = 0;
    uint64_t parkedFrame = 0;
    uint64_t parkedFixedStep = 0;
    uint64_t parkOrder = 0; // when it parked, the tie-break of waits that come due together
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;

    bool running = false;
    // Set by the outermost routine's final suspend, and acted on by Resume once control is back
    // there.
    bool finished = false;
    bool cancelled = false;
    bool dead = false;
};

namespace {

RoutineState* runningRoutine = nullptr;
uint64_t parkCount = 0;

// The real time within the current frame at which a wait came due. Game-time
// waits are mapped onto real time through this frame's scale, so waits on the
// two clocks compare on one; a wait that was due before the frame began (or
// that has no time, such as a condition) counts as due at its start.
double DueRealTime(const RoutineState& s, const FrameTime& t) {
    using routine_detail::WaitKind;
    const double frameStart = t.unscaledTime - t.unscaledDeltaTime;
    double due = frameStart;
    if (s.kind == WaitKind::RealTime) {
        due = s.until;
    } else if (s.kind == WaitKind::GameTime && t.deltaTime > 0) {
        const double gameStart = t.gameTime - t.deltaTime;
        // With real time 9.9 to 10.0, game time 4.95 to 5.0 and until at 4.97, the wait ended 0.4
        // into the frame, so it came due at 9.94.
        due = frameStart + (s.until - gameStart) / t.deltaTime * t.unscaledDeltaTime;
    }
    return std::clamp(due, frameStart, t.unscaledTime);
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Returning the handle passes control straight into the nested routine; the continuation is where
// its final suspend hands control back.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) {
    handle.promise().continuation = awaiting;
    if (runningRoutine != nullptr) runningRoutine->current = handle;
    return handle;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto next = h.promise().continuation) {
        if (runningRoutine != nullptr) runningRoutine->current = next;
        return next;
    }
    // No continuation means this was the outermost routine. The no-op handle returns control to
    // Resume, which then destroys the frame from outside.
    if (runningRoutine != nullptr) runningRoutine->finished = true;
    return std::noop_coroutine();
}

// Logs and swallows the exception, so the coroutine goes on to its final suspend; a routine
// awaiting this one continues as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool routine_detail::Park(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> condition,
                          std::shared_ptr<AsyncOperation> operation) {
    RoutineState* state = runningRoutine;
    if (state == nullptr) {
        Log::Error("Routine: a wait was awaited outside a started routine; not waiting");
        return false;
    }
    const FrameTime& t = Engine::Current().Time();
    // May be a nested routine's handle, so the next Resume enters the innermost frame directly
    // instead of the top one.
    state->current = h;
    state->kind = kind;
    // ResumeReady requires a later frame than this one, so even Wait(0) holds until the next
    // frame.
    state->parkedFrame = t.frameCount;
    state->parkedFixedStep = t.fixedStepCount;
    state->parkedGameTime = t.gameTime;
    state->parkOrder = ++parkCount;
    state->until = kind == WaitKind::GameTime ? t.gameTime + seconds
                 : kind == WaitKind::RealTime ? t.unscaledTime + seconds
                                              : t.gameTime;
    state->condition = std::move(condition);
    state->operation = std::move(operation);
    return true;
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : running) {
        // Destroying the top frame also destroys the Routine objects in it, and with them the
        // nested frames.
        if (!state->dead && state->top) state->top.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) {
        Log::Warning("StartRoutine: empty routine ignored");
        return {};
    }
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("StartRoutine: the component is not active, so the routine does not start");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = RoutineId{++nextId};
    s.owner = &owner;
    s.ownerHandle = owner.Handle();
    s.top = routine.Release();
    s.current = s.top;
    // Counted and registered before the first resume, because the body may stop itself or end
    // without waiting.
    ++owner.routineCount;
    running.push_back(std::move(state));
    Resume(s);
    return s.id;
}

void RoutineScheduler::Stop(Component& owner, RoutineId id) {
    if (id.IsNull()) return;
    for (auto& state : running) {
        if (state->dead || state->id != id) continue;
        if (state->owner != &owner) return;
        // A frame cannot be destroyed while it executes, so a running routine is only flagged and
        // goes on to its next suspension, where Resume finishes it.
        if (state->running) state->cancelled = true;
        else Finish(*state);
        return;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount == 0) return;
    for (auto& state : running) {
        if (state->dead || state->owner != &owner) continue;
        if (state->running) state->cancelled = true;
        else Finish(*state);
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    // A routine may start another one from its body, so Resume nests and must restore the outer
    // state afterwards.
    RoutineState* previous = runningRoutine;
    runningRoutine = &state;
    state.running = true;
    // Cleared before resuming, since the body may park again and fill these in; clearing
    // afterwards would lose the new wait.
    state.kind = routine_detail::WaitKind::None;
    state.condition = nullptr;
    state.operation.reset();
    ++resuming;
    state.current.resume();
    --resuming;
    state.running = false;
    runningRoutine = previous;
    if (state.finished || state.cancelled) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.dead) return;
    // Set first: destroying the frame runs destructors, and a call from there back to Finish must
    // do nothing.
    state.dead = true;
    if (state.top) state.top.destroy();
    state.top = nullptr;
    state.current = nullptr;
    state.condition = nullptr;
    state.operation.reset();
    // The owner pointer is followed only if its handle still resolves to the same object.
    if (HandleTable::Resolve(state.ownerHandle) == state.owner && state.owner->routineCount > 0) {
        --state.owner->routineCount;
    }
    needsCompact = true;
}

void RoutineScheduler::ResumeReady(bool fixedStep) {
    using routine_detail::WaitKind;
    const FrameTime& t = Engine::Current().Time();
    struct Ready {
        RoutineState* state;
        double dueReal;
    };
    std::vector<Ready> ready;
    // Uses indexes and a fixed count, because a condition may start routines and make the vector
    // grow; those new ones are left for a later call.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *running[i];
        if (s.dead || s.running) continue;
        if (HandleTable::Resolve(s.ownerHandle) != s.owner || !s.owner->IsActiveAndEnabled()) {
            Finish(s); // safety net; owners stop their routines when they go away
            continue;
        }
        bool due = false;
        if (fixedStep) {
            due = s.kind == WaitKind::FixedStep && t.fixedStepCount > s.parkedFixedStep;
        } else if (t.frameCount > s.parkedFrame) {
            switch (s.kind) {
            case WaitKind::Frame: due = true; break;
            case WaitKind::GameTime: due = t.gameTime >= s.until; break;
            case WaitKind::RealTime: due = t.unscaledTime >= s.until; break;
            case WaitKind::Condition: due = !s.condition || s.condition(); break;
            case WaitKind::Operation: due = !s.operation || s.operation->IsDone(); break;
            case WaitKind::FixedStep:
            case WaitKind::None: break;
            }
        }
        if (due) ready.push_back({&s, DueRealTime(s, t)});
    }
    // Waits that ended in the same frame resume in the order they ended, then in the order they parked.
    std::sort(ready.begin(), ready.end(), [](const Ready& a, const Ready& b) {
        if (a.dueReal != b.dueReal) return a.dueReal < b.dueReal;
        return a.state->parkOrder < b.state->parkOrder;
    });
    for (const Ready& r : ready) {
        RoutineState* s = r.state;
        // An earlier routine in this loop may have stopped this one or disabled its owner.
        if (!s->dead && !s->running && s->owner->IsActiveAndEnabled()) Resume(*s);
    }
    // States are freed only when no Resume is on the stack, as Resume still uses its state after
    // the coroutine returns.
    if (needsCompact && resuming == 0) Compact();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(running.begin(), running.end(), [](const std::unique_ptr<RoutineState>& s) { return !s->dead; }));
}

void RoutineScheduler::Compact() {
    std::erase_if(running, [](const std::unique_ptr<RoutineState>& s) { return s->dead; });
    needsCompact = false;
}

} // namespace engine
