/*
 * Watches the pointer each frame and turns a press and release over "funscroll" into one of four
 * direction events. firstPos carries the press point from one frame to the release, which clears
 * it whether or not a swipe results. After an event isScroll stays set until GetisScroll reads and
 * resets it.
 */
#include "input/SliderDetect.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

#include <cmath>

using namespace engine;

void SliderDetect::OnCreated() { instance = this; }

bool SliderDetect::OnFunscroll(Vec2 screen) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    const TriggerArea* area = Physics2D::OverlapPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY());
    return area != nullptr && area->Object().Name() == "funscroll";
}

int SliderDetect::GetMoveDirection(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float length = d.Length();
    // acos yields only 0 to 180 degrees, so a swipe that ends lower is mirrored below: straight
    // down gives 90, then 360 - 90 = 270, which is direction 3. The sectors are unequal, with
    // right spanning 300 through 0 to 70. A zero-length swipe would count as right, but OnFrame
    // filters it out by length first.
    float angle = length > 0 ? std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * kRadToDeg : 0;
    if (from.y > to.y) angle = 360 - angle;
    if ((angle > 300 && angle <= 360) || (angle >= 0 && angle < 70)) return 1;
    if (angle > 70 && angle < 135) return 2;
    if (angle > 135 && angle < 225) return 0;
    if (angle > 225 && angle < 300) return 3;
    return 4;
}

float SliderDetect::SwipeLength(Vec2 from, Vec2 to) {
    const Camera* camera = Camera::Main();
    const float unitsPerPixel = camera != nullptr ? camera->UnitsPerPixel() : 0;
    // At 0.005 units per pixel a swipe of 100 screen pixels gives 100 * 0.5 = 50, which is not yet
    // above kMinSwipe. Without a camera the raw pixel length is used.
    const float length = (to - from).Length() * (unitsPerPixel > 0 ? unitsPerPixel * 100 : 1);
    // Rounded to a thousandth of a pixel, so a 50-pixel swipe is 50 whatever the float error.
    return std::round(length * 1000) / 1000;
}

bool SliderDetect::GetisScroll() {
    const bool was = isScroll;
    isScroll = false;
    return was;
}

void SliderDetect::OnFrame() {
    const Input& input = Input::Get();
    const Vec2 screen = input.PointerPosition();
    if (input.PointerWentDown() && OnFunscroll(screen)) firstPos = screen;
    if (!input.PointerWentUp()) return;
    const Vec2 from = firstPos;
    firstPos = {};
    if (from == Vec2{} || !OnFunscroll(screen) || SwipeLength(from, screen) <= kMinSwipe) return;
    switch (GetMoveDirection(from, screen)) {
    case 0: onSlideLeftEvent.Invoke(); break;
    case 1: onSlideRightEvent.Invoke(); break;
    case 2: onSlideUpEvent.Invoke(); break;
    case 3: onSlideDownEvent.Invoke(); break;
    // A swipe exactly on a border raises no event and must not mark a scroll either.
    default: return;
    }
    isScroll = true;
}
