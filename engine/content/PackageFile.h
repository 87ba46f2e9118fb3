#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class EntryKind : std::uint16_t { Texture = 1, Sprite = 2, Template = 3, Bytes = 4 };

// A rectangle of a named texture, in pixels with the origin at the image's
// top-left corner; the pivot is relative to the rectangle (0..1 inside it).
struct SpriteInfo {
    std::string textureName;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;

    bool operator==(const SpriteInfo&) const = default;
};

// Layout figures shared by the reader and the writer; PACKAGE_FORMAT.md explains them.
namespace packageformat {
inline constexpr std::array<std::uint8_t, 4> Magic{'S', 'P', 'A', 'K'};
inline constexpr std::uint16_t Version = 1;
inline constexpr std::size_t HeaderSize = 16;
inline constexpr std::size_t EntryRecordSize = 20;
inline constexpr std::size_t SpriteFixedSize = 32;
inline constexpr std::size_t MaxNameBytes = 1024;
} // namespace packageformat

// True for a non-empty name of at most MaxNameBytes of well-formed UTF-8
// without control characters; entry, texture and package names all follow it.
bool IsValidEntryName(std::string_view name);
// True when the texture name is valid, the rectangle is non-negative and its
// far edges fit in int, the floats are finite and pixels per unit is positive.
bool IsValidSpriteInfo(const SpriteInfo& sprite);

// One entry of an open package. The name views the package's own bytes and
// lives as long as the PackageFile.
struct PackageEntry {
    EntryKind kind = EntryKind::Bytes;
    std::string_view name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// An open package: its bytes in memory and an index of its entries. Opening
// checks every length and offset; a package with two entries of the same kind
// and name is refused.
class PackageFile {
public:
    // Reads the package data that starts at byte offset of the file; null with one log line on failure.
    static std::unique_ptr<PackageFile> OpenFile(const std::filesystem::path& path, std::uint64_t offset = 0);
    // Takes the package data itself (no prefix); null with one log line on failure.
    static std::unique_ptr<PackageFile> OpenMemory(std::vector<std::uint8_t> bytes);

    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    // The name the package stores for itself.
    std::string_view Name() const { return name; }
    // Every entry, in the order the package lists them.
    std::span<const PackageEntry> Entries() const { return entries; }
    // The entry of that kind and name, or null.
    const PackageEntry* Find(EntryKind kind, std::string_view entryName) const;
    // A copy of the entry's bytes; empty with a log line for an entry of another package.
    std::vector<std::uint8_t> ReadBytes(const PackageEntry& entry) const;
    // The entry's bytes in place, valid while the package lives; empty as above.
    std::span<const std::uint8_t> View(const PackageEntry& entry) const { return DataOf(entry); }
    // The entry's bytes as text (templates are JSON text).
    std::string ReadText(const PackageEntry& entry) const;
    // The decoded sprite; none with a log line when the entry is not a valid sprite.
    std::optional<SpriteInfo> ReadSprite(const PackageEntry& entry) const;

private:
    PackageFile() = default;
    static std::unique_ptr<PackageFile> Open(std::vector<std::uint8_t> bytes, std::string_view label);
    std::string Index();
    std::span<const std::uint8_t> DataOf(const PackageEntry& entry) const;

    std::vector<std::uint8_t> data;
    std::string label;
    std::string_view name;
    std::vector<PackageEntry> entries;
    std::vector<std::uint32_t> byKindAndName;
};

} // namespace engine
