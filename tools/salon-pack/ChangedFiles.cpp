/*
 * Reads whole files into memory and replaces a file on disk only when its bytes differ from the
 * new ones.
 */
#include "tools/salon-pack/ChangedFiles.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace salonpack {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

WriteResult WriteIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // Sizes are compared first, so the old bytes are read only when they could match. A missing
    // file sets error and goes on to the write, as does one that cannot be read back; neither
    // counts as a failure here.
    if (std::filesystem::file_size(path, error) == bytes.size() && !error) {
        const auto old = ReadWholeFile(path);
        if (old && std::equal(old->begin(), old->end(), bytes.begin(), bytes.end())) return WriteResult::Unchanged;
    }
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            engine::Log::Error("cannot create " + path.parent_path().string() + ": " + error.message());
            return WriteResult::Failed;
        }
    }
    return engine::WriteFileAtomically(path, bytes) ? WriteResult::Written : WriteResult::Failed;
}

} // namespace salonpack
