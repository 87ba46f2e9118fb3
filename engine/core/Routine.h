#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct RoutineState;

// A routine: a coroutine that a component runs across frames.
//
//   Routine Celebrate() {
//       co_await Wait(2.0);              // seconds of game time
//       co_await NextFrame();
//       co_await Until([this] { return isInitDone; });
//       co_await request;                // any std::shared_ptr<AsyncOperation>
//       co_await Sparkle();              // another routine, run to its end
//   }
//   StartRoutine(Celebrate());
//
// The owner's disabling or destruction destroys the coroutine frame, so a
// routine never resumes into a dead object. A routine takes no reference
// parameters and captures nothing by reference; `this` is safe because the
// routine cannot outlive its component.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = nullptr;
        return h;
    }
    std::coroutine_handle<promise_type> handle;
};

namespace routine_detail {

enum class WaitKind { None, Frame, FixedStep, GameTime, RealTime, Condition, Operation };

// Parks the running routine on a wait; false when no routine is running
// (the wait is then skipped with a log line).
bool Park(std::coroutine_handle<> h, WaitKind kind, double seconds = 0, std::function<bool()> condition = {},
          std::shared_ptr<AsyncOperation> operation = {});

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const { return Park(h, kind, seconds); }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    bool await_suspend(std::coroutine_handle<> h) { return Park(h, WaitKind::Condition, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

template <class T>
struct OperationAwaiter {
    std::shared_ptr<T> operation;
    bool await_ready() const { return !operation || operation->IsDone(); }
    bool await_suspend(std::coroutine_handle<> h) { return Park(h, WaitKind::Operation, 0, {}, operation); }
    void await_resume() const noexcept {}
};

} // namespace routine_detail

// Waits this many seconds of game time (stands still while the time scale is 0).
inline routine_detail::WaitAwaiter Wait(double seconds) { return {routine_detail::WaitKind::GameTime, seconds}; }
// Waits this many seconds of real time, whatever the time scale.
inline routine_detail::WaitAwaiter WaitReal(double seconds) { return {routine_detail::WaitKind::RealTime, seconds}; }
// Resumes in the next frame's routine phase.
inline routine_detail::WaitAwaiter NextFrame() { return {routine_detail::WaitKind::Frame, 0}; }
// Resumes after the next fixed step.
inline routine_detail::WaitAwaiter NextFixedStep() { return {routine_detail::WaitKind::FixedStep, 0}; }
// Resumes once the condition holds (at once if it already does); checked each frame.
inline routine_detail::UntilAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }

template <class T>
    requires std::derived_from<T, AsyncOperation>
routine_detail::OperationAwaiter<T> operator co_await(std::shared_ptr<T> operation) {
    return {std::move(operation)};
}

// Runs every routine: started by components, resumed in the routine phase
// (or after fixed steps, for NextFixedStep), destroyed with their owner.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineId id);
    void StopAll(Component& owner);
    // Resumes every routine whose wait is over (fixedStep: only those waiting for one).
    void ResumeReady(bool fixedStep);
    // Routines that have not ended.
    size_t Count() const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> running;
    uint64_t nextId = 0;
    int resuming = 0;
    bool needsCompact = false;
};

} // namespace engine
