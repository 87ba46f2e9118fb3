#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it
// over path, so a crash leaves either the old file or the new one. False (logged)
// on failure, with nothing left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same without logging (safe off the main thread); why a failed write failed goes to `why`.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& why);

} // namespace engine
