#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace salonpack {

enum class WriteResult { Unchanged, Written, Failed };

// The whole file; none when it is missing or unreadable (not logged).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);
// Writes the bytes, creating folders, only when the file does not hold them
// already, so builds that depend on its time stamp are not redone; Failed is logged.
WriteResult WriteIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace salonpack
