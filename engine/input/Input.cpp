/*
 * Turns a pointer source into the one press state per frame that the engine reads. In the Input
 * phase, Input samples its source once, compares the sample with the stored one to get the
 * went-down and went-up flags, then stores the new one. The source is either a mouse reader that
 * drains the window's event queue or a script that plays its steps one frame at a time. Sampling
 * uses up events or steps, so an extra Sample call in a frame would hide them from the flags.
 */
#include "engine/input/Input.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlAccess.h"

#include <algorithm>

namespace engine {

namespace {

// The left mouse button as the finger, and the window's back key. The window
// queues the button changes it saw; a press and release that both fall in one
// frame are reported over two frames, so the press is never lost.
class MouseSource final : public PointerSource {
public:
    explicit MouseSource(Engine& owner) : engine(owner) {}

    PointerSample Sample() override {
        RenderSystem* render = engine.Find<RenderSystem>();
        Window* window = render != nullptr ? render->AttachedWindow() : nullptr;
        if (window == nullptr || !window->IsOpen()) {
            // Losing the window counts as letting go: the last position stays, and Input reports a
            // release if the button was down.
            pressed = false;
            return {false, position, 0, 0, false};
        }
        auto& events = PointerEventsOf(*window);
        // Everything queued now was done before this frame began; what this
        // frame does not take keeps that date.
        const uint64_t frame = engine.Time().frameCount;
        // New events join at the back, so the walk from there stops at the first one already dated
        // and leaves older dates alone.
        for (auto it = events.rbegin(); it != events.rend() && it->seenFrame == 0; ++it) it->seenFrame = frame;
        const bool before = pressed;
        while (!events.empty()) {
            const PointerEvent& event = events.front();
            if (event.kind != PointerEvent::Move) {
                const bool down = event.kind == PointerEvent::Down;
                if (down != pressed) {
                    // With the button up and Down, Up queued, Down is taken now; Up then finds
                    // pressed different from before and stays queued, its position unread, until
                    // the next frame.
                    if (pressed != before) break; // a second change waits for the next frame
                    pressed = down;
                    if (down) pressFrame = event.seenFrame;
                }
            }
            position = render->WindowToScreen(event.outputPixel);
            events.pop_front();
        }
        return {pressed, position, pressed ? 1 : 0, pressFrame, TakeBackPress(*window)};
    }

private:
    Engine& engine;
    bool pressed = false;
    uint64_t pressFrame = 0;
    Vec2 position;
};

} // namespace

ScriptedInput& ScriptedInput::Press(Vec2 at) {
    steps.push_back({Step::Kind::Press, at, 1});
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 to, int frames) {
    // At least one frame, because Sample divides by this number.
    steps.push_back({Step::Kind::Move, to, std::max(1, frames)});
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    steps.push_back({Step::Kind::Release, {}, 1});
    return *this;
}

ScriptedInput& ScriptedInput::Hold(int frames) {
    if (frames > 0) steps.push_back({Step::Kind::Hold, {}, frames});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vec2 at, int heldFrames) {
    // Press already fills one held frame: Tap(at, 2) queues Press, a Hold of 1 and Release, so two
    // samples are down and the third is up.
    return Press(at).Hold(heldFrames - 1).Release();
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
    return Press(from).MoveTo(to, frames).Release();
}

ScriptedInput& ScriptedInput::SecondFinger(int frames) {
    if (frames > 0) steps.push_back({Step::Kind::SecondFinger, {}, frames});
    return *this;
}

ScriptedInput& ScriptedInput::Back() {
    steps.push_back({Step::Kind::Back, {}, 1});
    return *this;
}

PointerSample ScriptedInput::Sample() {
    // Worked out afresh for each sample, so a second finger is gone as soon as its step ends.
    int fingers = current.pressed ? 1 : 0;
    current.backPressed = false;
    if (!steps.empty()) {
        Step& step = steps.front();
        switch (step.kind) {
        case Step::Kind::Press:
            current.pressed = true;
            current.position = step.to;
            fingers = 1;
            break;
        case Step::Kind::Move:
            // The start is read when the step first runs, since the steps before it decide where
            // the pointer is by then.
            if (step.done == 0) step.from = current.position;
            // Counting from done + 1 moves the pointer in the first frame and ends on the target:
            // 4 frames give 0.25, 0.5, 0.75 and 1.
            current.position = Lerp(step.from, step.to, static_cast<float>(step.done + 1) / static_cast<float>(step.frames));
            break;
        case Step::Kind::Release:
            current.pressed = false;
            fingers = 0;
            break;
        case Step::Kind::Hold:
            break;
        case Step::Kind::SecondFinger:
            fingers = 2;
            break;
        case Step::Kind::Back:
            current.backPressed = true;
            break;
        }
        if (++step.done >= step.frames) steps.pop_front();
    }
    current.touchCount = fingers;
    return current;
}

Input::Input(Engine& owner) : engine(owner) {}

Input::~Input() = default;

void Input::SetSource(std::shared_ptr<PointerSource> value) { source = std::move(value); }

ScriptedInput& Input::Script() {
    auto script = std::make_shared<ScriptedInput>();
    // The source owns the script, so this reference is valid only until SetSource or another
    // Script call replaces it.
    ScriptedInput& ref = *script;
    source = std::move(script);
    return ref;
}

void Input::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    if (source == nullptr) source = std::make_shared<MouseSource>(engine);
    const PointerSample sample = source->Sample();
    // Both flags need the previous sample, so they are set before now is overwritten.
    wentDown = sample.pressed && !now.pressed;
    wentUp = !sample.pressed && now.pressed;
    if (wentDown) {
        const uint64_t frame = engine.Time().frameCount;
        // Zero means the source gave no date, as with a script; the press then belongs to this
        // frame.
        pressFrame = sample.pressFrame != 0 ? std::min(sample.pressFrame, frame) : frame;
    }
    now = sample;
}

} // namespace engine
