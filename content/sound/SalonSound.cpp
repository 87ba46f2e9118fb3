// salon-sound OUTDIR SPOKEN: synthesizes the game's sounds into OUTDIR/Sound/, and trims and
// levels the model's spoken lines found under SPOKEN/<language>/ into Sound/Voice/.
// Everything is fixed (notes, seeds), so the same program writes the same bytes.
#include "Loudness.h"
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace salon_sound;

namespace {

constexpr float kEffectPeak = 0.8f;
// Every effect and voice line is levelled to one loudness, music sits below them.
constexpr double kEffectLoudness = -18;  // LUFS, loudest 400 ms
constexpr double kMusicLoudness = -25;
constexpr float kCeiling = 0.95f;
constexpr float kLoopPeak = 0.5f;

// The decay is a rate per second towards a sustain of zero: Short(40) falls to about 37% of its
// peak 25 ms after the 4 ms attack. A larger number means a shorter sound.
Envelope Short(float decay) { return {0.004f, decay, 0, 0.02f}; }
// The level sinks slowly towards 0.7 instead of dying away, so the note holds until the release
// ramp. 0.4 s after the attack it is still about 0.94.
Envelope Held(float attack, float release) { return {attack, 0.6f, 0.7f, release}; }

// A one-shot ends in silence; a loop is turned to start at a zero crossing.
std::vector<float> Finish(Buffer buffer, float peak, bool loop) {
    buffer.Normalize(peak);
    if (loop) {
        // A fade here would leave a gap at every repeat, so the loop is only rotated. Rotation
        // moves samples without changing them, so the peak set above still holds.
        buffer.StartAtZeroCrossing();
    } else {
        buffer.FadeEnds(0.002, 0.01);
    }
    return buffer.Samples();
}

// Whatever draw places past the end of this non-cyclic buffer is dropped, so seconds must cover
// the tail that should be heard.
std::vector<float> Effect(double seconds, const std::function<void(Buffer&)>& draw) {
    Buffer b(seconds);
    draw(b);
    return Finish(std::move(b), kEffectPeak, false);
}

// A loop drawn into a cyclic buffer: whatever rings past the end sounds at the start.
std::vector<float> CyclicLoop(double seconds, const std::function<void(Buffer&)>& draw) {
    Buffer b(seconds, true);
    draw(b);
    return Finish(std::move(b), kLoopPeak, true);
}

// Brush strokes: swells of band-passed noise, evenly spaced around the loop.
std::vector<float> Strokes(double seconds, int strokes, float low, float high, uint32_t seed) {
    return CyclicLoop(seconds, [&](Buffer& b) {
        // One generator supplies both the variation between strokes and the noise itself, so
        // changing one stroke's length also changes every later stroke.
        Noise noise(seed);
        // Four strokes in 1.6 s start 0.4 s apart. Each lasts 75 to 95% of that, 0.3 to 0.38 s, so
        // strokes never overlap and the last one ends before the loop does.
        const double step = seconds / strokes;
        for (int i = 0; i < strokes; ++i) {
            const double length = step * noise.Uniform(0.75f, 0.95f);
            // The empty envelope is ignored because the final argument selects the stroke swell,
            // which starts and ends at zero.
            b.NoiseBurst(i * step, length, low * noise.Uniform(0.9f, 1.1f), high, noise.Uniform(0.8f, 1.0f), noise, {},
                         true);
        }
    });
}

// Drawn through CrossfadedLoop, which passes a buffer longer than the loop. Lengths come from
// b.Seconds() so that the extra part used for the crossfade is filled too.
void WaterNoise(Buffer& b, uint32_t seed) {
    Noise noise(seed);
    // Decay 0 and sustain 1 keep the rush level, leaving the shaping of the seam to the crossfade.
    b.NoiseBurst(0, b.Seconds(), 500, 5000, 0.8f, noise, {0.001f, 0, 1, 0.001f});
    // Droplets: short bright blips over the rush.
    for (double t = 0.05; t < b.Seconds() - 0.1; t += noise.Uniform(0.05f, 0.18f)) {
        // Each blip glides up to 1.6 times its starting pitch, for example 1000 to 1600 Hz in 60
        // ms. The loop stops 0.1 s before the end, so the last blip is complete.
        const float f = noise.Uniform(900, 2200);
        b.Tone(t, 0.06, f, f * 1.6f, 0.25f, {}, Short(40));
    }
}

// Noise only. The motor's hum is added after the crossfade, because its two halves would be in
// phase there and would swell by up to 1.41 times instead of staying level.
void DryerNoise(Buffer& b, uint32_t seed) {
    Noise noise(seed);
    b.NoiseBurst(0, b.Seconds(), 300, 2500, 0.9f, noise, {0.001f, 0, 1, 0.001f});
}

// Renders 2.3 s and folds the last 0.3 s into the start, giving a 2.0 s loop.
std::vector<float> Water() { return Finish(CrossfadedLoop(2.0, 0.3, WaterNoise, 11), kLoopPeak, true); }

std::vector<float> Dryer() {
    // The crossfaded result is not yet normalized, so the hum can still be mixed in and Finish
    // scales both together.
    Buffer b = CrossfadedLoop(1.5, 0.3, DryerNoise, 12);
    // The motor's hum: whole cycles in the loop (120 Hz × 1.5 s), so it joins too.
    b.Tone(0, 1.5, 120, 120, 0.25f, {{1, 0.5f, 0.3f}}, {0.0001f, 0, 1, 0.0001f});
    return Finish(std::move(b), kLoopPeak, true);
}

std::vector<float> Shampoo() {
    return CyclicLoop(2.0, [](Buffer& b) {
        Noise noise(13);
        // Two 2 s swells lie one second apart in the 2 s cyclic buffer. The first peaks at 1.0 s,
        // just where the second is silent, and the second wraps round to peak at the loop's start,
        // so the rubbing never stops.
        b.NoiseBurst(0, 2.0, 200, 1200, 0.15f, noise, {}, true);
        b.NoiseBurst(1.0, 2.0, 200, 1200, 0.15f, noise, {}, true);
        // Bubbles may start right up to the end; the rest of a 70 ms blip then wraps into the
        // start of the loop.
        for (double t = 0; t < 2.0; t += noise.Uniform(0.06f, 0.16f)) {
            const float f = noise.Uniform(350, 900);
            // The pitch more than doubles within the blip, for example 500 to 1100 Hz.
            b.Tone(t, 0.07, f, f * 2.2f, noise.Uniform(0.3f, 0.6f), {}, Short(35));
        }
    });
}

// A hummed phrase that loops: "mm" vowels on a little tune, at a child's pitch.
std::vector<float> Hum(float root) {
    // Eight notes of 0.4 s fill the 3.2 s exactly. Change the note count, spacing and loop length
    // together, or the rhythm will limp at the repeat.
    return CyclicLoop(3.2, [root](Buffer& b) {
        // Semitones relative to root, so one tune serves every key: root 67 starts at 392 Hz.
        const float notes[] = {0, 4, 7, 4, 2, 4, 0, -3};
        for (int i = 0; i < 8; ++i) {
            const float f = Midi(root + notes[i]);
            // Each note lasts 0.42 s, overlapping the next by 20 ms, and the last one overlaps the
            // first through the wrap. The formants are the same at both ends, so the vowel does
            // not change within a note.
            b.Vowel(i * 0.4, 0.42, f, f, 0.5f, 300, 900, 300, 900, Held(0.05f, 0.08f));
        }
    });
}

// Notes are MIDI numbers, started step seconds apart. The last start, (count - 1) * step, must lie
// before seconds, since a note with no time left draws nothing.
std::vector<float> Arpeggio(std::vector<float> notes, double step, const Timbre& timbre, float decay,
                            double seconds) {
    return Effect(seconds, [&](Buffer& b) {
        for (size_t i = 0; i < notes.size(); ++i) {
            const float f = Midi(notes[i]);
            // Every note rings until the end of the sound, under those that follow. With step 0.06
            // and 0.55 s in all, the third note starts at 0.12 and has 0.43 s left.
            b.Tone(static_cast<double>(i) * step, seconds - static_cast<double>(i) * step, f, f, 0.6f, timbre,
                   Short(decay));
        }
    });
}

std::vector<float> Laugh(float root, float vowel1, float vowel2, int count) {
    // A quarter second for each syllable plus a 0.2 s tail: four syllables make 1.2 s.
    return Effect(0.25 * count + 0.2, [=](Buffer& b) {
        // The seed depends on count, so laughs of different lengths get different breath noise.
        Noise noise(31 + count);
        for (int i = 0; i < count; ++i) {
            // Each syllable is 1.5 semitones lower than the one before: 79, 77.5, 76, 74.5.
            const float f = Midi(root - i * 1.5f);
            b.NoiseBurst(i * 0.25, 0.05, 1000, 4000, 0.15f, noise, Short(40)); // the "h"
            // The pitch starts 5% high, a little under a semitone, and drops onto the note. The
            // formants stay fixed, so vowel1 and vowel2 set the character of the whole laugh.
            b.Vowel(i * 0.25 + 0.03, 0.17, f * 1.05f, f, 0.6f, vowel1, vowel2, vowel1, vowel2, Held(0.02f, 0.06f));
        }
    });
}

struct Track {
    const char* name;
    float bpm;
    int root;                      // MIDI note of the key
    std::vector<int> chords;       // scale degree of each bar's chord in the verse, 0-based
    std::vector<int> bridge;       // and in the middle section
    Timbre lead;
    // Drives the melody, the rests and the tick noise, so a new seed gives a new tune over the
    // same chords.
    uint32_t seed;
    bool ticks;                    // a soft off-beat tick
};

// How one pass through a section is played.
struct Section {
    const std::vector<int>* chords;
    uint32_t seed;    // the melody's choices
    int leadOctave;   // 12: the lead an octave up; 0: in the middle section, lower and calmer
    bool ticks;
    float pad;        // the pad's loudness
};

// One section: a major-pentatonic melody over a chord a bar, a bass on beats one and three, a
// soft pad.
void PlaySection(Buffer& b, const Track& track, const Section& section, double start) {
    const int major[] = {0, 2, 4, 5, 7, 9, 11};
    const int pentatonic[] = {0, 2, 4, 7, 9};
    const double beat = 60.0 / track.bpm;
    Noise noise(section.seed);
    for (size_t bar = 0; bar < section.chords->size(); ++bar) {
        const int degree = (*section.chords)[bar];
        const double barStart = start + static_cast<double>(bar) * 4 * beat;
        int chord[3];
        for (int k = 0; k < 3; ++k) {
            const int d = degree + 2 * k;
            chord[k] = track.root + major[d % 7] + 12 * (d / 7);
        }
        for (int k = 0; k < 3; ++k) {
            b.Tone(barStart, 4 * beat, Midi(static_cast<float>(chord[k] - 12)), Midi(static_cast<float>(chord[k] - 12)),
                   section.pad, Flute(), {0.3f, 0.3f, 0.6f, 0.4f});
        }
        for (int half = 0; half < 2; ++half) {
            const float bass = Midi(static_cast<float>(chord[0] - 24));
            b.Tone(barStart + half * 2 * beat, 1.8 * beat, bass, bass, 0.35f, Pluck(), Short(2.5f));
        }
        // Melody: chord tones on the beat, pentatonic steps between, now and then a rest; the
        // middle section walks in longer notes.
        const bool calm = section.leadOctave == 0;
        double t = 0;
        while (t < 4 * beat - 1e-6) {
            const bool onBeat = std::fmod(t, beat) < 1e-6;
            const double length = (calm || noise.Pick(3) == 0 ? 1.0 : 0.5) * beat;
            int note = 0;
            if (onBeat) {
                note = chord[noise.Pick(3)] + section.leadOctave;
            } else {
                note = track.root + section.leadOctave + pentatonic[noise.Pick(5)] + (noise.Pick(4) == 0 ? 12 : 0);
            }
            if (!(onBeat && t > 0 && noise.Pick(6) == 0)) {
                const float f = Midi(static_cast<float>(note));
                b.Tone(barStart + t, length * 1.6, f, f, 0.3f, track.lead, Short(calm ? 1.5f : 3.0f), 0.1f);
            }
            t += length;
        }
        if (section.ticks) {
            for (int k = 0; k < 4; ++k) b.NoiseBurst(barStart + (k + 0.5) * beat, 0.04, 4000, 9000, 0.12f, noise, Short(80));
        }
    }
}

// A scene's tune, over a minute before it repeats: the verse, the verse again with another
// melody, a calmer middle section on other chords, and the verse once more; drawn cyclically so
// it loops.
std::vector<float> Music(const Track& track) {
    const Section form[] = {
        {&track.chords, track.seed, 12, track.ticks, 0.07f},
        {&track.chords, track.seed + 10, 12, !track.ticks, 0.07f},
        {&track.bridge, track.seed + 20, 0, false, 0.1f},
        {&track.chords, track.seed + 30, 12, track.ticks, 0.07f},
    };
    const double bar = 4 * 60.0 / track.bpm;
    size_t bars = 0;
    for (const Section& section : form) bars += section.chords->size();
    Buffer b(static_cast<double>(bars) * bar, true);
    double at = 0;
    for (const Section& section : form) {
        PlaySection(b, track, section, at);
        at += static_cast<double>(section.chords->size()) * bar;
    }
    b.StartAtZeroCrossing(0.1);
    return b.Samples();
}

// A file to write and the recipe for it. The path is relative to Sound/ and has no extension; main
// adds .wav.
struct Sound {
    std::string path;
    // Nothing is synthesized until main calls this, so only one sound's samples need be held at a
    // time.
    std::function<std::vector<float>()> make;
};

// A line espeak-ng spoke: its silence cut off, its ends faded.
std::vector<float> Spoken(const std::filesystem::path& file) {
    std::vector<float> samples;
    if (!ReadWav(file, samples)) return {};
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    const float quiet = peak * 0.005f; // -46 dB below its peak
    size_t first = 0, last = samples.size();
    while (first < last && std::abs(samples[first]) < quiet) ++first;
    while (last > first && std::abs(samples[last - 1]) < quiet) --last;
    first -= std::min(first, static_cast<size_t>(kRate / 100));
    last = std::min(samples.size(), last + kRate / 20);
    Buffer b(static_cast<double>(last - first) / kRate);
    std::copy(samples.begin() + static_cast<long>(first), samples.begin() + static_cast<long>(last), b.Samples().begin());
    b.FadeEnds(0.005, 0.04);
    return b.Samples();
}

// The model's voice in each language SPOKEN has a folder for: her spoken lines and her hum. Her
// lines in English are also the effects the spa plays.
void AddVoices(std::vector<Sound>& list, const std::filesystem::path& spoken) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(spoken, error))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        const std::string language = folder.filename().string();
        for (const char* line : {"model_wow", "model_great"}) {
            const std::filesystem::path file = folder / (std::string(line) + ".wav");
            list.push_back({"Voice/" + language + "/" + line, [file] { return Spoken(file); }});
            if (language == "English") list.push_back({std::string("Effect/") + line, [file] { return Spoken(file); }});
        }
        list.push_back({"Voice/" + language + "/model_hum", [] { return Hum(67); }});
    }
}

std::vector<Sound> Sounds() {
    std::vector<Sound> list = {
        {"Effect/button", [] { return Effect(0.15, [](Buffer& b) {
             b.Tone(0, 0.15, 1500, 1250, 0.6f, Bell(), Short(28));
             b.Tone(0, 0.01, 3000, 2000, 0.3f, {}, Short(300)); }); }},
        // A soft "uh-oh": a child's voice, the open "uh" and then a lower, rounder "oh".
        {"Effect/wrong", [] { return Effect(0.75, [](Buffer& b) {
             b.Vowel(0, 0.26, Midi(74), Midi(73), 0.6f, 850, 1450, 800, 1400, Held(0.04f, 0.05f));
             Noise n(2);
             b.NoiseBurst(0.3, 0.04, 800, 2500, 0.06f, n, Short(60));  // the breath before "oh"
             b.Vowel(0.32, 0.42, Midi(70), Midi(67), 0.6f, 560, 1000, 480, 850, Held(0.03f, 0.22f)); }); }},
        // "Not yet": two soft knocks of wood, the second a little lower, like a shake of the head.
        {"Effect/notyet", [] { return Effect(0.45, [](Buffer& b) {
             b.Tone(0, 0.25, Midi(67), Midi(67), 0.5f, Marimba(), Short(14));
             b.Tone(0.16, 0.29, Midi(64), Midi(64), 0.5f, Marimba(), Short(12)); }); }},
        {"Effect/jem", [] { return Arpeggio({88, 91, 95}, 0.06, Bell(), 7, 0.55); }},
        {"Effect/jemfly", [] { return Effect(0.45, [](Buffer& b) {
             Noise n(3);
             b.NoiseBurst(0, 0.3, 2000, 7000, 0.25f, n, {}, true);
             b.Tone(0, 0.3, 700, 1900, 0.4f, Flute(), Held(0.05f, 0.05f));
             b.Tone(0.25, 0.2, Midi(100), Midi(100), 0.35f, Bell(), Short(12)); }); }},
        {"Effect/photo", [] { return Effect(0.3, [](Buffer& b) {
             Noise n(4);
             b.NoiseBurst(0, 0.05, 1500, 8000, 0.8f, n, Short(70));
             b.NoiseBurst(0.09, 0.08, 800, 5000, 0.6f, n, Short(45));
             b.Tone(0.09, 0.1, 2400, 2200, 0.15f, {}, Short(50)); }); }},
        {"Effect/heart", [] { return Arpeggio({72, 79, 84}, 0.16, Bell(), 3, 0.9); }},
        {"Effect/put", [] { return Effect(0.22, [](Buffer& b) {
             b.Tone(0, 0.2, 260, 120, 0.7f, {{1, 0.3f}}, Short(18));
             Noise n(5);
             b.NoiseBurst(0, 0.02, 500, 3000, 0.3f, n, Short(150)); }); }},
        {"Effect/shu", [] { return Strokes(1.6, 4, 1500, 6000, 6); }},
        {"Effect/shampoo", Shampoo},
        {"Effect/water", Water},
        {"Effect/dry", Dryer},
        {"Effect/mo", [] { return Strokes(1.6, 2, 200, 1500, 7); }},
        {"Effect/shua", [] { return Strokes(1.2, 4, 2500, 8000, 8); }},
        {"Effect/model_hum", [] { return Hum(67); }},
        {"Effect/haircut", [] { return Effect(0.35, [](Buffer& b) {
             Noise n(9);
             for (double t : {0.0, 0.16}) {
                 b.NoiseBurst(t, 0.03, 3000, 9000, 0.7f, n, Short(120));
                 b.Tone(t, 0.12, 3400, 3300, 0.25f, Bell(), Short(40));
             } }); }},
        {"Effect/hairlong", [] { return Effect(0.9, [](Buffer& b) {
             b.Tone(0, 0.6, 400, 1600, 0.3f, Flute(), Held(0.05f, 0.1f), 0.3f, 8);
             for (int i = 0; i < 6; ++i) b.Tone(0.1 * i, 0.4, Midi(76.0f + 3 * i), Midi(76.0f + 3 * i), 0.3f, Bell(), Short(8)); }); }},
        {"Effect/hair1", [] { return Arpeggio({72, 76, 79, 84}, 0.07, Bell(), 6, 0.65); }},
        {"Effect/hair2", [] { return Arpeggio({74, 78, 81, 86}, 0.07, Marimba(), 6, 0.65); }},
        {"Effect/hair3", [] { return Arpeggio({84, 79, 76, 72, 79}, 0.06, Bell(), 6, 0.65); }},
        {"Effect/hair4", [] { return Arpeggio({77, 81, 84, 89}, 0.08, Pluck(), 6, 0.7); }},
        {"Effect/hair5", [] { return Arpeggio({79, 83, 86, 91, 95}, 0.05, Bell(), 7, 0.65); }},
        {"Effect/pinzi", [] { return Effect(0.45, [](Buffer& b) {
             b.Tone(0, 0.45, 2200, 2200, 0.5f, {{1, 0.6f}, {1, 1.41f}, 3}, Short(9));
             b.Tone(0.08, 0.35, 2900, 2900, 0.3f, {{1, 0.5f}, {1, 1.41f}, 3}, Short(11)); }); }},
        {"Effect/pinzistart", [] { return Effect(1.3, [](Buffer& b) {
             b.Tone(0, 1.3, 90, 180, 0.4f, {{1, 0.5f, 0.3f, 0.2f}}, Held(0.2f, 0.3f));
             Noise n(10);
             for (double t = 0.1; t < 1.1; t += n.Uniform(0.05f, 0.12f)) {
                 const float f = n.Uniform(400, 1000);
                 b.Tone(t, 0.08, f, f * 1.8f, 0.3f, {}, Short(30));
             } }); }},
        {"Effect/hairfinish", [] { return Effect(1.3, [](Buffer& b) {
             const float notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) b.Tone(0.12 * i, 1.3 - 0.12 * i, Midi(notes[i]), Midi(notes[i]), 0.4f, Pluck(), Short(2.5f));
             b.Tone(0.36, 0.94, Midi(88), Midi(88), 0.3f, Bell(), Short(3)); }); }},
        {"Effect/hairchoose", [] { return Effect(0.25, [](Buffer& b) {
             b.Tone(0, 0.25, Midi(81), Midi(81), 0.6f, Pluck(), Short(14));
             b.Tone(0.05, 0.2, Midi(88), Midi(88), 0.3f, Bell(), Short(16)); }); }},
        {"Effect/cat", [] { return Effect(0.7, [](Buffer& b) {
             b.Vowel(0, 0.7, 520, 700, 0.6f, 400, 1900, 700, 1300, Held(0.08f, 0.2f)); }); }},
        {"Effect/dog", [] { return Effect(0.55, [](Buffer& b) {
             for (double t : {0.0, 0.28}) b.Vowel(t, 0.2, 330, 220, 0.7f, 600, 1100, 500, 900, Short(8)); }); }},
        {"Effect/fox", [] { return Effect(0.45, [](Buffer& b) {
             b.Vowel(0, 0.18, 700, 1100, 0.6f, 800, 1600, 900, 2000, Short(6));
             b.Vowel(0.2, 0.22, 900, 1300, 0.6f, 800, 1600, 900, 2000, Short(6)); }); }},
        {"Effect/snowman", [] { return Effect(0.9, [](Buffer& b) {
             const float notes[] = {84, 84, 84, 88, 91};
             for (int i = 0; i < 5; ++i) b.Tone(0.12 * i, 0.9 - 0.12 * i, Midi(notes[i]), Midi(notes[i]), 0.4f, Bell(), Short(5));
             Noise n(14);
             for (int i = 0; i < 5; ++i) b.NoiseBurst(0.12 * i, 0.05, 6000, 10000, 0.2f, n, Short(60)); }); }},
        {"Effect/horse", [] { return Effect(1.0, [](Buffer& b) {
             b.Vowel(0, 0.9, 900, 450, 0.6f, 700, 1300, 500, 1000, Held(0.05f, 0.25f));
             b.Tone(0, 0.9, 900, 450, 0.1f, Flute(), Held(0.05f, 0.25f), 1.5f, 18); }); }},
        {"Effect/coin2", [] { return Effect(0.5, [](Buffer& b) {
             b.Tone(0, 0.1, Midi(83), Midi(83), 0.4f, {{1, 0, 0.3f, 0, 0.15f}}, Short(10));
             b.Tone(0.08, 0.42, Midi(88), Midi(88), 0.4f, {{1, 0, 0.3f, 0, 0.15f}}, Short(6)); }); }},
        {"Effect/pass_ball1", [] { return Effect(0.45, [](Buffer& b) {
             b.Tone(0, 0.25, 600, 200, 0.6f, {{1, 0.2f}}, Short(10));
             b.Tone(0.25, 0.2, 450, 200, 0.35f, {{1, 0.2f}}, Short(14)); }); }},
        {"Effect/pass_ball2", [] { return Effect(0.45, [](Buffer& b) {
             b.Tone(0, 0.25, 800, 260, 0.6f, {{1, 0.2f}}, Short(10));
             b.Tone(0.22, 0.22, 650, 300, 0.35f, {{1, 0.2f}}, Short(14)); }); }},
        {"Effect/loading", [] { return Arpeggio({67, 69, 72, 74, 76, 79, 81, 84}, 0.16, Marimba(), 4, 1.6); }},
        {"Effect/girl_laugh", [] { return Laugh(79, 350, 2300, 4); }},
        {"Effect/boy_laugh", [] { return Laugh(67, 750, 1200, 3); }},
    };
    // Makeup dabs: a soft pat and a little chime, each a step higher.
    const float dabs[] = {72, 74, 76, 79, 81};
    for (int i = 0; i < 5; ++i) {
        const float note = dabs[i];
        list.push_back({"Effect/make" + std::to_string(i + 1), [note, i] { return Effect(0.4, [note, i](Buffer& b) {
            Noise n(40 + static_cast<uint32_t>(i));
            b.NoiseBurst(0, 0.06, 300, 2500, 0.5f, n, Short(50));
            b.Tone(0.03, 0.37, Midi(note), Midi(note), 0.4f, Bell(), Short(9)); }); }});
    }
    // The makeup brush: soft, slow strokes heard while a tool paints on her face.
    list.push_back({"Effect/makeup_brush", [] { return Strokes(1.4, 3, 1200, 4500, 41); }});
    const Track tracks[] = {
        {"bgm_ui", 112, 60, {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 1, 3, 4}, Marimba(), 101, true},
        {"bgm_spa", 96, 65, {0, 3, 5, 4, 0, 3, 1, 4}, {5, 2, 3, 0, 5, 1, 3, 4}, Flute(), 102, false},
        {"bgm_cut", 120, 67, {0, 5, 3, 4, 0, 5, 3, 4}, {3, 4, 2, 5, 3, 4, 1, 4}, Pluck(), 103, true},
        {"bgm_makeup", 104, 62, {0, 3, 4, 0, 5, 3, 1, 4}, {3, 0, 5, 4, 3, 2, 1, 4}, Bell(), 104, false},
        {"bgm_dressup", 126, 64, {0, 4, 5, 3, 0, 4, 3, 0}, {3, 4, 5, 2, 3, 1, 4, 4}, Marimba(), 105, true},
    };
    for (const Track& track : tracks) list.push_back({std::string("BgMusic/") + track.name, [track] { return Music(track); }});
    return list;
}

} // namespace

bool Levelled(const std::string& path) { return path.starts_with("Effect/") || path.starts_with("Voice/"); }

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: salon-sound OUTDIR SPOKEN\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "Sound";
    std::vector<Sound> sounds = Sounds();
    AddVoices(sounds, argv[2]);
    int failures = 0;
    for (const Sound& sound : sounds) {
        std::vector<float> samples = sound.make();
        if (samples.empty()) {
            std::fprintf(stderr, "salon-sound: nothing to make %s from\n", sound.path.c_str());
            ++failures;
            continue;
        }
        LevelTo(samples, Levelled(sound.path) ? kEffectLoudness : kMusicLoudness, kCeiling);
        if (!WriteWav(root / (sound.path + ".wav"), samples)) {
            std::fprintf(stderr, "salon-sound: cannot write %s\n", sound.path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
