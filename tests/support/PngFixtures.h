#pragma once

#include "engine/platform/Png.h"

#include <cstdint>
#include <vector>

namespace test {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real 2x2 PNG whose header claims another size, with a correct checksum, as
// a hostile file would: a picture bomb costs its sender a few bytes.
inline std::vector<std::uint8_t> PngClaimingSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = engine::EncodePng(engine::Image{2, 2, std::vector<std::uint8_t>(16, 128)});
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    // Signature (8), then the header chunk: length (4), "IHDR" (4), width, height, ..., CRC at 29.
    put(16, width);
    put(20, height);
    put(29, Crc32(bytes.data() + 12, 17));
    return bytes;
}

// A PNG of noise, which does not compress: its file is about as large as its pixels.
inline std::vector<std::uint8_t> NoisyPng(int width, int height) {
    engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return engine::EncodePng(image);
}

} // namespace test
