#pragma once

#include "tools/salon-pack/AtlasPacker.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace salonpack {

inline constexpr std::string_view DefaultKey = "Rwmt";

struct BuildOptions {
    std::filesystem::path source; // the content folder: packages.json, atlas/, templates/
    std::filesystem::path output; // ContentPack/ is written inside it
    std::filesystem::path art;    // generated pictures laid out like source/atlas; empty for none
    std::filesystem::path templates; // generated templates laid out like source/templates; empty for none
    std::string key{DefaultKey};
    AtlasLimits atlasLimits;
};

struct BuildSummary {
    int packages = 0;
    int written = 0; // files whose bytes changed, the scene-information file included
    int unchanged = 0;
    int removed = 0; // packages left over from an earlier build
};

// True when the key is 4 UTF-16 code units, as the entry cipher needs.
bool IsUsableKey(std::string_view key);

// Reads and checks the whole content folder before writing anything, so a bad
// source leaves the output as it was; none, with one log line, on failure.
std::optional<BuildSummary> BuildContent(const BuildOptions& options);

} // namespace salonpack
