#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace salon_test {

// Tests run headless: the dummy driver unless the caller chose another. Call it
// before the device opens (in SetUp), so its one-time lines stay out of a test's log capture.
inline void UseHeadlessAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Writes a 16-bit PCM WAV of a quiet 440 Hz tone lasting exactly this long.
inline void WriteToneWav(const std::filesystem::path& file, double seconds, int rate = 22050, int channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t dataBytes = frames * 2 * static_cast<uint32_t>(channels);
    std::ofstream out(file, std::ios::binary);
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(3000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
        for (int c = 0; c < channels; ++c) put(static_cast<uint16_t>(value), 2);
    }
}

} // namespace salon_test
