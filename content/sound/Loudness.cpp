/*
 * Measures mono sound with libebur128 and scales it to a wanted loudness. LevelTo measures,
 * applies a gain, limits peaks if needed and measures again, since limiting itself lowers the
 * loudness.
 */
#include "Loudness.h"

#include "Synth.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace salon_sound {

namespace {

constexpr double kSilence = -70;

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace

double MaxMomentaryLoudness(const std::vector<float>& samples) {
    // The deleter frees the meter on each way out.
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
        ebur128_init(1, kRate, EBUR128_MODE_M), [](ebur128_state* st) { ebur128_destroy(&st); });
    if (!meter) return kSilence;
    // Padded with silence on both sides, so a sound shorter than the window is measured whole.
    const size_t pad = kRate * 4 / 10, hop = kRate / 100;
    std::vector<float> padded(pad, 0.0f);
    padded.insert(padded.end(), samples.begin(), samples.end());
    padded.insert(padded.end(), pad, 0.0f);
    double loudest = kSilence;
    for (size_t at = 0; at < padded.size(); at += hop) {
        const size_t frames = std::min(hop, padded.size() - at);
        ebur128_add_frames_float(meter.get(), padded.data() + at, frames);
        double momentary = 0;
        // Readings count once 400 ms have gone in, so the meter's window is full.
        if (at >= pad && ebur128_loudness_momentary(meter.get(), &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
    return loudest;
}

void LevelTo(std::vector<float>& samples, double lufs, float ceiling) {
    for (int round = 0; round < 6; ++round) {
        const double now = MaxMomentaryLoudness(samples);
        // Silence has no useful gain, so it stays untouched.
        if (now <= kSilence) return;
        // Going from -24 to -18 needs 6 dB, a factor of about 2.
        const float gain = static_cast<float>(std::pow(10.0, (lufs - now) / 20));
        if (std::abs(gain - 1) < 0.01f) return;
        for (float& s : samples) s *= gain;
        // Under the ceiling nothing was bent; the next round just confirms the level.
        if (Peak(samples) <= ceiling) continue;
        // Above the ceiling: a tanh knee that leaves quiet parts as they are.
        for (float& s : samples) s = ceiling * std::tanh(s / ceiling);
    }
}

} // namespace salon_sound
