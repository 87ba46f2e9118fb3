#pragma once

#include "engine/content/PackageFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Builds package data in memory, in the layout PackageFile reads. Each Add
// refuses, with one log line, a bad name, a name already used by an entry of
// the same kind, or bad content; entries keep the order they were added in.
class PackageWriter {
public:
    explicit PackageWriter(std::string name);

    // Adds PNG file bytes (checked for the PNG signature only).
    bool AddTexture(std::string_view name, std::span<const std::uint8_t> pngBytes);
    // Adds a sprite's metadata (see IsValidSpriteInfo).
    bool AddSprite(std::string_view name, const SpriteInfo& sprite);
    // Adds an object template's JSON text as it is.
    bool AddTemplate(std::string_view name, std::string_view jsonText);
    // Adds bytes of any other kind.
    bool AddBytes(std::string_view name, std::span<const std::uint8_t> bytes);

    // The package data; none, with a log line, when the package name is invalid.
    std::optional<std::vector<std::uint8_t>> Build() const;
    // Writes prefixLength zero bytes and the package data to a temporary file
    // beside path, then renames it over path, so readers never see half a file.
    bool WriteFile(const std::filesystem::path& path, std::size_t prefixLength) const;

private:
    struct Entry {
        EntryKind kind;
        std::string name;
        std::vector<std::uint8_t> data;
    };

    bool Add(EntryKind kind, std::string_view name, std::vector<std::uint8_t> data);

    std::string packageName;
    std::vector<Entry> entries;
    std::set<std::pair<EntryKind, std::string>> names;
};

} // namespace engine
