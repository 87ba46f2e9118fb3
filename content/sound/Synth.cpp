/*
 * Renders mono sounds sample by sample and converts them to and from 16-bit WAV data. A Buffer
 * starts silent; Tone, Vowel and NoiseBurst add to it through At, so layers mix by summing and can
 * exceed 1 until Normalize scales them. Noise carries state from draw to draw, so the order of
 * draws shapes the result. FadeEnds and StartAtZeroCrossing belong after the last layer, since
 * later additions would disturb the ends they prepare.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

namespace salon_sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

float EnvelopeAt(const Envelope& e, double t, double length) {
    if (t < 0 || t >= length) return 0;
    // An attack of 0 skips the ramp and its division. With the default 0.005 s, t = 0.0025 gives
    // 0.5.
    float level = t < e.attack ? static_cast<float>(t / e.attack)
                               : e.sustain + (1 - e.sustain) * std::exp(-e.decay * static_cast<float>(t - e.attack));
    const double untilEnd = length - t;
    // The release scales the level already reached, so in a very short note the attack and release
    // ramps multiply.
    if (untilEnd < e.release) level *= static_cast<float>(untilEnd / e.release);
    return level;
}

void Write16(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

float Noise::White() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly: 0 maps to -1, 2^23 to 0, and the largest value lands
    // just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (White() + 1) * 0.5f; }

// A draw of 0.5 with a count of 4 gives 0.75 * 4 = 3. The count must be at least 1, since 0
// returns -1.
int Noise::Pick(int count) { return std::min(count - 1, static_cast<int>((White() + 1) * 0.5f * count)); }

// Where ratios are given, there is one for each partial, because Tone indexes both lists with the
// same position.
Timbre Bell() { return {{1, 0.55f, 0.35f, 0.18f, 0.1f}, {1, 2.0f, 2.76f, 4.07f, 5.4f}, 2.5f}; }
Timbre Pluck() { return {{1, 0.5f, 0.3f, 0.18f, 0.1f, 0.05f}, {}, 3}; }
Timbre Flute() { return {{1, 0.25f, 0.12f, 0.05f}, {}, 0}; }
Timbre Marimba() { return {{1, 0.3f, 0.12f}, {1, 4.0f, 9.2f}, 6}; }

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

Buffer::Buffer(double seconds, bool isCyclic)
    : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), cyclic(isCyclic) {}

float& Buffer::At(long index) {
    static float discard;
    const long size = static_cast<long>(samples.size());
    // The second modulo handles negative indexes, as % keeps the sign of its left side: with 100
    // samples, -1 becomes 99.
    if (cyclic && size > 0) return samples[static_cast<size_t>(((index % size) + size) % size)];
    // Outside a plain buffer the caller gets a scratch value reset to 0, so reads see silence and
    // writes vanish. This lets a tone overrun either end.
    if (index < 0 || index >= size) return discard = 0;
    return samples[static_cast<size_t>(index)];
}

void Buffer::Tone(double start, double length, float f0, float f1, float amplitude, const Timbre& timbre,
                  const Envelope& envelope, float vibratoDepth, float vibratoRate) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    std::vector<double> phases(timbre.partials.size(), 0.0);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = length > 0 ? t / length : 0;
        // Equal times give equal musical intervals: from 220 to 440 Hz the midpoint is about 311,
        // not 330. Both frequencies must be above 0.
        double f = f0 * std::pow(static_cast<double>(f1) / f0, progress);
        if (vibratoDepth != 0) f *= std::pow(2.0, vibratoDepth * std::sin(kTwoPi * vibratoRate * t) / 12);
        const float level = EnvelopeAt(envelope, t, length);
        double value = 0;
        for (size_t p = 0; p < timbre.partials.size(); ++p) {
            const double ratio = timbre.ratios.empty() ? static_cast<double>(p + 1) : timbre.ratios[p];
            // A partial at or above half the sample rate would fold back as a false lower pitch.
            // The loop continues because ratios need not be in rising order.
            if (f * ratio >= kRate / 2.0) continue;
            // Phase accumulates because the frequency moves; the sine of current frequency times
            // time would distort a glide.
            phases[p] += kTwoPi * f * ratio / kRate;
            value += timbre.partials[p] * std::exp(-timbre.partialDecay * static_cast<double>(p) * t) * std::sin(phases[p]);
        }
        At(first + i) += static_cast<float>(value * level * amplitude);
    }
}

void Buffer::Vowel(double start, double length, float f0, float f1, float amplitude, float a1, float a2, float b1,
                   float b2, const Envelope& envelope) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    constexpr int kHarmonics = 24;
    std::vector<double> phases(kHarmonics, 0.0);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = length > 0 ? t / length : 0;
        const double f = f0 * std::pow(static_cast<double>(f1) / f0, progress) *
                         std::pow(2.0, 0.25 * std::sin(kTwoPi * 5.0 * t) / 12);
        const double formant1 = a1 + (b1 - a1) * progress;
        const double formant2 = a2 + (b2 - a2) * progress;
        double value = 0;
        for (int h = 1; h <= kHarmonics; ++h) {
            const double hf = f * h;
            // Harmonics rise with h, so once one reaches the limit the rest would too.
            if (hf >= kRate / 2.0) break;
            phases[static_cast<size_t>(h - 1)] += kTwoPi * hf / kRate;
            const double d1 = (hf - formant1) / 110, d2 = (hf - formant2) / 160;
            // Each formant is a bell curve over frequency: a harmonic right on the first gets 1
            // from it, one 110 Hz off about 0.37. The last term keeps distant harmonics from
            // vanishing.
            const double weight = std::exp(-d1 * d1) + 0.6 * std::exp(-d2 * d2) + 0.08 / h;
            value += weight * std::sin(phases[static_cast<size_t>(h - 1)]);
        }
        At(first + i) += static_cast<float>(value * EnvelopeAt(envelope, t, length) * amplitude);
    }
}

void Buffer::NoiseBurst(double start, double length, float lowHz, float highHz, float amplitude, Noise& noise,
                        const Envelope& envelope, bool stroke) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    // A high-pass then a low-pass, one pole each.
    const float hp = std::exp(static_cast<float>(-kTwoPi) * lowHz / kRate);
    const float lp = 1 - std::exp(static_cast<float>(-kTwoPi) * highHz / kRate);
    float lowState = 0, previousIn = 0, highState = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // One draw per sample, even where At discards the result, so the burst's length alone
        // decides how far the caller's noise advances.
        const float in = noise.White();
        highState = hp * (highState + in - previousIn);
        previousIn = in;
        lowState += lp * (highState - lowState);
        const float level = stroke ? static_cast<float>(std::pow(std::sin(std::numbers::pi * t / length), 2))
                                   : EnvelopeAt(envelope, t, length);
        At(first + i) += lowState * level * amplitude;
    }
}

void Buffer::Normalize(float peak) {
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    // Silence has no peak to scale by, and the division below would be by 0.
    if (highest <= 0) return;
    for (float& s : samples) s *= peak / highest;
}

void Buffer::FadeEnds(double inSeconds, double outSeconds) {
    const size_t in = std::min(samples.size(), static_cast<size_t>(inSeconds * kRate));
    const size_t out = std::min(samples.size(), static_cast<size_t>(outSeconds * kRate));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end: a fade of 4 samples gives the final four gains of 0.75, 0.5, 0.25
    // and 0.
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Buffer::StartAtZeroCrossing(double window) {
    const size_t size = samples.size();
    if (size < 2) return;
    const size_t limit = window > 0 ? std::min(size, static_cast<size_t>(window * kRate)) : size;
    size_t best = 0;
    float bestScore = 1e9f;
    for (size_t k = 0; k < limit; ++k) {
        // Searching both ways from the start keeps a musical loop's downbeat in place.
        for (size_t i : {k, (size - k) % size}) {
            const float before = samples[(i + size - 1) % size], here = samples[i];
            // A crossing is a change of sign from the previous sample, or a sample of exactly 0.
            // If none is found, best stays 0 and the rotation moves nothing.
            if ((before < 0) == (here < 0) && here != 0) continue;
            const float score = std::abs(before) + std::abs(here);
            if (score < bestScore) {
                bestScore = score;
                best = i;
            }
        }
    }
    std::rotate(samples.begin(), samples.begin() + static_cast<long>(best), samples.end());
}

Buffer CrossfadedLoop(double seconds, double fade, void (*render)(Buffer&, uint32_t), uint32_t seed) {
    Buffer raw(seconds + fade);
    render(raw, seed);
    Buffer loop(seconds, true);
    const size_t n = loop.Size();
    // Taken from the two rounded sizes rather than from fade, so n + i stays inside raw.
    const size_t f = raw.Size() - n;
    for (size_t i = 0; i < n; ++i) {
        float value = raw.Samples()[i];
        if (i < f) {
            // Equal power: the two halves are unrelated noise.
            const double x = static_cast<double>(i) / static_cast<double>(f) * std::numbers::pi / 2;
            // At i = 0 the weights are 0 and 1, so the loop opens with raw sample n, the natural
            // successor of its last sample, n - 1. Halfway both weights are about 0.71, and their
            // squares still sum to 1.
            value = static_cast<float>(value * std::sin(x) + raw.Samples()[n + i] * std::cos(x));
        }
        loop.Samples()[i] = value;
    }
    return loop;
}

bool ReadWav(const std::filesystem::path& file, std::vector<float>& samples) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le = [&b](size_t at, int bytes) {
        uint32_t value = 0;
        // Checks no bounds, so each caller must first know that the bytes lie within b.
        for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
        return value;
    };
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const size_t size = le(at + 4, 4);
        if (id == "fmt " && at + 24 <= b.size()) {
            format = le(at + 8, 2) == 1 && le(at + 10, 2) == 1 && le(at + 12, 4) == kRate && le(at + 22, 2) == 16;
        } else if (id == "data" && format) {
            // A streaming writer may leave the size open: take what is there.
            const size_t end = std::min(b.size(), at + 8 + size);
            samples.clear();
            for (size_t i = at + 8; i + 1 < end; i += 2)
                samples.push_back(static_cast<float>(static_cast<int16_t>(le(i, 2))) / 32768.0f);
            return true;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 advances by
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::vector<char> bytes;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: one second has 44100 data bytes, giving
    // 44136.
    Write16(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Write16(bytes, 16, 4);
    Write16(bytes, 1, 2);          // PCM
    Write16(bytes, 1, 2);          // mono
    Write16(bytes, kRate, 4);
    Write16(bytes, kRate * 2, 4);  // bytes a second
    Write16(bytes, 2, 2);          // bytes a frame
    Write16(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Write16(bytes, dataBytes, 4);
    for (float s : samples) {
        // Clamping first makes loud samples flatten instead of wrapping to the opposite sign in
        // the 16-bit cast.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Write16(bytes, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFF, 2);
    }
    {
        std::ifstream existing(file, std::ios::binary);
        if (existing) {
            std::vector<char> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            // Returning here keeps the file's modification time. Otherwise the block's end closes
            // the reader before the file is truncated.
            if (old == bytes) return true;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace salon_sound
