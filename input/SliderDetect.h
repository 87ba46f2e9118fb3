#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// Tells swipes across the object named "funscroll" apart: a press and a
// release on it more than 50 screen pixels apart raise the event of their
// direction and mark a scroll.
class SliderDetect : public engine::Component {
public:
    static constexpr float kMinSwipe = 50;

    engine::Event<> onSlideLeftEvent;
    engine::Event<> onSlideRightEvent;
    engine::Event<> onSlideUpEvent;
    engine::Event<> onSlideDownEvent;
    engine::Vec2 firstPos;  // screen point of the press; (0, 0) means none
    bool isScroll = false;

    // The detector made last, or nullptr.
    static SliderDetect* Instance() { return instance.Get(); }
    // 0 left, 1 right, 2 up, 3 down, 4 exactly on a border between two of them.
    static int GetMoveDirection(engine::Vec2 from, engine::Vec2 to);
    // Whether a swipe happened since the last question.
    bool GetisScroll();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    static bool OnFunscroll(engine::Vec2 screen);
    static inline engine::Ref<SliderDetect> instance;
};
