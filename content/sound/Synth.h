#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace salon_sound {

constexpr int kRate = 22050;

// Deterministic noise and choices: the same program writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float White();                 // uniform in [-1, 1)
    float Uniform(float lo, float hi);
    int Pick(int count);           // 0 .. count-1

private:
    uint32_t state;
};

// Partial amplitudes of a timbre (1 = the fundamental), with how much faster
// each higher partial fades.
struct Timbre {
    std::vector<float> partials{1};
    std::vector<float> ratios;     // frequency ratios; empty means harmonic (1, 2, 3, ...)
    float partialDecay = 0;        // extra decay per partial and second
};

Timbre Bell();
Timbre Pluck();
Timbre Flute();
Timbre Marimba();

// A note's loudness over time: linear attack, exponential decay towards
// `sustain`, and a release that ends at zero exactly at the note's end.
struct Envelope {
    float attack = 0.005f;
    float decay = 4;               // per second
    float sustain = 0;
    float release = 0.03f;
};

// Mono samples in [-1, 1]. A cyclic buffer wraps what is written past its end
// onto its start, so a loop rendered into it joins without a seam.
class Buffer {
public:
    Buffer(double seconds, bool cyclic = false);
    size_t Size() const { return samples.size(); }
    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }
    float& At(long index);
    std::vector<float>& Samples() { return samples; }

    // A tone gliding from f0 to f1 (exponentially), with vibrato depth in semitones.
    void Tone(double start, double length, float f0, float f1, float amplitude, const Timbre& timbre,
              const Envelope& envelope, float vibratoDepth = 0, float vibratoRate = 5.5f);
    // A sung vowel: harmonics of a gliding pitch weighted by two formants that
    // move from (a1, a2) to (b1, b2) Hz over the length.
    void Vowel(double start, double length, float f0, float f1, float amplitude, float a1, float a2, float b1,
               float b2, const Envelope& envelope);
    // Noise through a band between lowHz and highHz, shaped by the envelope
    // (or by its stroke curve when stroke is set: a smooth swell and fade).
    void NoiseBurst(double start, double length, float lowHz, float highHz, float amplitude, Noise& noise,
                    const Envelope& envelope, bool stroke = false);

    // Scales to this peak.
    void Normalize(float peak);
    // Short fades so a one-shot starts and ends at zero.
    void FadeEnds(double inSeconds, double outSeconds);
    // Turns a seamless loop so that it starts at its quietest zero crossing,
    // searched within the first `window` seconds (the whole loop when 0).
    void StartAtZeroCrossing(double window = 0);

private:
    std::vector<float> samples;
    bool cyclic;
};

// Renders length + fade seconds with `render`, then fades the tail over the
// head, so a continuous noise loops without a seam.
Buffer CrossfadedLoop(double seconds, double fade, void (*render)(Buffer&, uint32_t), uint32_t seed);

// Reads a 16-bit mono WAV at kRate; false when the file is anything else.
bool ReadWav(const std::filesystem::path& file, std::vector<float>& samples);

// Writes a 16-bit mono WAV; a file that already holds these bytes is left alone.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

float Midi(float note); // frequency of a MIDI note number

} // namespace salon_sound
