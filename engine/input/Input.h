#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <deque>
#include <memory>

namespace engine {

// What a pointer source reports for one frame.
struct PointerSample {
    bool pressed = false;   // the primary finger (the mouse's left button) is down
    Vec2 position;          // screen pixels, origin bottom-left
    int touchCount = 0;     // fingers on the screen (1 while the mouse button is down)
    uint64_t pressFrame = 0; // when pressed: the frame the press was made in, if earlier than this one
    bool backPressed = false; // the back key went down since the last sample
};

// Where pointer samples (and the back key) come from: the real mouse and
// keyboard, or a script.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual PointerSample Sample() = 0;
};

// Presses, moves and releases at given screen points over frames; used by
// tests and the autoplay player. Each step takes the given number of frames
// (Press and Release one each); once the script is done the last state holds.
class ScriptedInput final : public PointerSource {
public:
    ScriptedInput& Press(Vec2 at);
    ScriptedInput& MoveTo(Vec2 to, int frames = 1);
    ScriptedInput& Release();
    ScriptedInput& Hold(int frames);
    // Pressed at `at` for heldFrames frames (at least one), then released.
    ScriptedInput& Tap(Vec2 at, int heldFrames = 2);
    // Press at `from`, a straight move to `to` over `frames` frames, release.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int frames = 10);
    // Two fingers on the screen for these frames (the primary stays where it is).
    ScriptedInput& SecondFinger(int frames);
    // The back key, pressed for one frame (the pointer stays as it is).
    ScriptedInput& Back();
    bool IsIdle() const { return steps.empty(); }
    PointerSample Sample() override;

private:
    struct Step {
        enum class Kind { Press, Move, Release, Hold, SecondFinger, Back } kind;
        Vec2 to;
        int frames;
        int done = 0;
        Vec2 from;
    };
    std::deque<Step> steps;
    PointerSample current;
};

// The primary pointer of this frame, read once at the start of each frame.
class Input final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Input; }
    explicit Input(Engine& owner);
    ~Input() override;
    static Input& Get() { return Engine::Current().Get<Input>(); }

    bool PointerWentDown() const { return wentDown; }
    bool PointerHeld() const { return now.pressed; }
    bool PointerWentUp() const { return wentUp; }
    Vec2 PointerPosition() const { return now.position; }
    int TouchCount() const { return now.touchCount; }
    // The frame in which the current (or last) press was made. A mouse press
    // dates from the first frame that found it queued, so a press made before
    // a page was drawn dates from before that page, however late the input
    // takes it; a scripted press is made in the frame it is sampled.
    uint64_t PointerPressFrame() const { return pressFrame; }
    // True in the frame the back key (Escape, or a phone's back key) went down.
    bool BackPressed() const { return now.backPressed; }

    // The source of samples; by default the mouse in the render system's
    // window (nothing pressed when there is none). nullptr restores the mouse.
    void SetSource(std::shared_ptr<PointerSource> source);
    // Replaces the source with a script and returns it.
    ScriptedInput& Script();

    void OnPhase(FramePhase phase) override;

private:
    Engine& engine;
    std::shared_ptr<PointerSource> source;
    PointerSample now;
    bool wentDown = false;
    bool wentUp = false;
    uint64_t pressFrame = 0;
};

} // namespace engine
