#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for t in [0, 1] (clamped); 0 maps to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

} // namespace engine
