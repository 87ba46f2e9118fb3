#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it
// over path, so a crash leaves either the old file or the new one. False (logged)
// on failure, with nothing left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same without logging (safe off the main thread); why a failed write failed goes to `why`.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& why);

// Removes the temporary files ("<name>.tmp-<process id>") that atomic writes of
// a process killed mid-write left in folder and its subfolders; those of a
// process still running are left. One line names what went. The files removed.
std::vector<std::filesystem::path> RemoveUnfinishedWrites(const std::filesystem::path& folder);

} // namespace engine
