#include "engine/audio/OggLength.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kPageHeader = 27; // "OggS" up to the segment count

std::uint64_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool PageAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at + kPageHeader <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0 && bytes[at + 4] == 0;
}

} // namespace

std::optional<double> OggVorbisLength(std::span<const std::uint8_t> bytes) {
    if (!PageAt(bytes, 0)) return std::nullopt;
    const std::size_t segments = bytes[26];
    const std::size_t packet = kPageHeader + segments;
    // The identification header: 1 "vorbis", version, channels, rate.
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0) {
        return std::nullopt;
    }
    const std::uint64_t serial = Little(bytes, 14, 4);
    const std::uint64_t rate = Little(bytes, packet + 12, 4);
    if (rate == 0) return std::nullopt;
    // The last page of the stream holds the count of samples it ends on.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!PageAt(bytes, at) || Little(bytes, at + 14, 4) != serial) continue;
        const std::uint64_t granule = Little(bytes, at + 6, 8);
        if (granule == ~std::uint64_t{0}) continue; // a page on which no packet ends
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    return std::nullopt;
}

} // namespace engine
