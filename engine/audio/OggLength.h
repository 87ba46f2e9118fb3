#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// The length in seconds of an Ogg Vorbis stream, read from its pages alone
// (the sample rate in its first header, the sample count in its last page):
// what a clip keeps when no device can be opened to decode it. None when the
// bytes are no Ogg Vorbis stream.
std::optional<double> OggVorbisLength(std::span<const std::uint8_t> bytes);

} // namespace engine
