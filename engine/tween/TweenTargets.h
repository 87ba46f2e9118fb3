#pragma once

#include "engine/core/Math.h"

namespace engine {

// Implemented by components whose colour can be tweened (sprites, images, texts).
class ColorTweenTarget {
public:
    virtual ~ColorTweenTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

// Implemented by the canvas rectangle, whose anchored position can be tweened.
class AnchoredTweenTarget {
public:
    virtual ~AnchoredTweenTarget() = default;
    virtual Vec2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vec2 value) = 0;
};

} // namespace engine
