#pragma once

#include <vector>

namespace salon_sound {

// The loudest 400 ms of mono samples at kRate, in LUFS (EBU R128 momentary loudness, its
// maximum): one figure for a click and for a loop alike, so every effect can be levelled to it.
// Silence gives -70.
double MaxMomentaryLoudness(const std::vector<float>& samples);

// Scales the samples to `lufs` of MaxMomentaryLoudness. A short, spiky sound that would need a
// peak above `ceiling` for it is first rounded off by a soft limiter, so it still reaches the
// level without clipping.
void LevelTo(std::vector<float>& samples, double lufs, float ceiling);

} // namespace salon_sound
