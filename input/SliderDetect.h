#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// Tells swipes across the object named "funscroll" apart: a press and a
// release on it more than 50 pixels of the 1280x720 screen apart (half a
// play-plane unit, the same on every screen) raise the event of their
// direction and mark a scroll.
class SliderDetect : public engine::Component {
public:
    static constexpr float kMinSwipe = 50;
    // A swipe's length in pixels of the 1280x720 screen, through the main camera.
    static float SwipeLength(engine::Vec2 from, engine::Vec2 to);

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
