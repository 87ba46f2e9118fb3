/*
 * Loads a package into memory, checks its index once and then answers lookups by kind and name.
 * Both ways of opening end in Open, which stores the bytes and runs Index; a package whose index
 * fails is never handed out. The layout is a header, the package name, a table of fixed-size
 * records, the entry names and then the data. Find searches a sorted list of positions that Index
 * prepared, and the Read methods go through DataOf to reach an entry's bytes.
 */
#include "engine/content/PackageFile.h"

#include "engine/content/Cipher.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>

namespace engine {

namespace {

using namespace packageformat;

// Kept in 64 bits so that 32-bit values and sums of two of them can be compared with it without
// overflow.
constexpr std::uint64_t IntMax = std::numeric_limits<int>::max();

// Puts the number together byte by byte, lowest first, so neither the machine's byte order nor
// alignment matters: 34 12 in hex gives 0x1234. The caller must have checked that the bytes exist.
std::uint16_t LoadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t LoadU32(const std::uint8_t* p) {
    // The upper half is widened before the shift; a 16-bit value would become an int, and shifting
    // that by 16 could overflow.
    return static_cast<std::uint32_t>(LoadU16(p)) | (static_cast<std::uint32_t>(LoadU16(p + 2)) << 16);
}

std::uint64_t LoadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(LoadU32(p)) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}

std::string_view TextAt(const std::uint8_t* p, std::size_t length) {
    return {reinterpret_cast<const char*>(p), length};
}

// Holds only while Texture is the lowest kind, Bytes the highest and no number between them is
// unused. A new kind has to be added here and in KindName.
bool IsKnownKind(std::uint16_t kind) {
    return kind >= static_cast<std::uint16_t>(EntryKind::Texture) && kind <= static_cast<std::uint16_t>(EntryKind::Bytes);
}

const char* KindName(EntryKind kind) {
    switch (kind) {
    case EntryKind::Texture: return "texture";
    case EntryKind::Sprite: return "sprite";
    case EntryKind::Template: return "template";
    case EntryKind::Bytes: return "bytes";
    }
    return "unknown";
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The index order: by kind, then by name.
bool Precedes(EntryKind kindA, std::string_view nameA, EntryKind kindB, std::string_view nameB) {
    // Index sorts with this and Find searches with it, so both change together. Names compare byte
    // by byte, which puts "Z" before "a".
    return kindA != kindB ? kindA < kindB : nameA < nameB;
}

bool SameKindAndName(const PackageEntry& a, const PackageEntry& b) { return a.kind == b.kind && a.name == b.name; }

} // namespace

bool IsValidEntryName(std::string_view name) {
    // The limit counts bytes, not characters, so a name with accents reaches it sooner.
    if (name.empty() || name.size() > MaxNameBytes) return false;
    const bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, the bytes of a letter such as "é" (C3 A9 in hex) would be negative
        // where char is signed and pass for control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return !hasControl && IsValidUtf8(name);
}

// An empty rectangle is allowed, a negative one is not. The sign test has to come first: widened
// to unsigned, x = -1 with width = 1 would wrap round to 0 and pass the sum test.
bool IsValidSpriteInfo(const SpriteInfo& sprite) {
    if (!IsValidEntryName(sprite.textureName)) return false;
    if (sprite.x < 0 || sprite.y < 0 || sprite.width < 0 || sprite.height < 0) return false;
    // The right edge must fit an int as well: x = 2147483647 with width 1 gives 2147483648 and is
    // refused.
    if (static_cast<std::uint64_t>(sprite.x) + static_cast<std::uint64_t>(sprite.width) > IntMax) return false;
    if (static_cast<std::uint64_t>(sprite.y) + static_cast<std::uint64_t>(sprite.height) > IntMax) return false;
    if (!std::isfinite(sprite.pivotX) || !std::isfinite(sprite.pivotY)) return false;
    return std::isfinite(sprite.pixelsPerUnit) && sprite.pixelsPerUnit > 0.0f;
}

// Skips the first offset bytes of the file, so positions inside the package count from there and
// not from the start of the file.
std::unique_ptr<PackageFile> PackageFile::OpenFile(const std::filesystem::path& path, std::uint64_t offset) {
    const std::string label = path.string();
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) {
        Log::Warning("Package " + label + ": cannot read the file (" + error.message() + ")");
        return nullptr;
    }
    // Keeps the subtraction below from wrapping. An offset equal to the file size passes and gives
    // no bytes, which Index then reports as too short for a header.
    if (offset > fileSize) {
        Log::Warning("Package " + label + ": the file has " + std::to_string(fileSize) + " bytes, fewer than its " +
                     std::to_string(offset) + "-byte prefix");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(fileSize - offset));
    } catch (const std::bad_alloc&) {
        Log::Warning("Package " + label + ": " + std::to_string(fileSize - offset) + " bytes do not fit in memory");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The size was taken before the file was opened, so the file may have become shorter since; a
    // partial read is refused.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        Log::Warning("Package " + label + ": reading the file failed");
        return nullptr;
    }
    return Open(std::move(bytes), label);
}

std::unique_ptr<PackageFile> PackageFile::OpenMemory(std::vector<std::uint8_t> bytes) {
    return Open(std::move(bytes), "in memory");
}

std::unique_ptr<PackageFile> PackageFile::Open(std::vector<std::uint8_t> bytes, std::string_view label) {
    std::unique_ptr<PackageFile> package(new PackageFile());
    package->data = std::move(bytes);
    package->label = label;
    // Index reads from data, so the bytes must be in place first. An empty text means success,
    // anything else is the reason for the log line.
    if (const std::string problem = package->Index(); !problem.empty()) {
        Log::Warning("Package " + package->label + ": " + problem);
        return nullptr;
    }
    return package;
}

// Every count, length and offset is checked against the bytes that remain
// before it is used, so no read goes past the end and no sum can overflow.
std::string PackageFile::Index() {
    const std::size_t size = data.size();
    if (size < HeaderSize) {
        return "too short for a package header (" + std::to_string(size) + " of " + std::to_string(HeaderSize) + " bytes)";
    }
    if (!std::equal(Magic.begin(), Magic.end(), data.begin())) return "not a package (unknown magic)";
    const std::uint16_t version = LoadU16(&data[4]);
    if (version != Version) return "format version " + std::to_string(version) + " is not supported";
    if (LoadU16(&data[6]) != 0) return "unknown header flags";
    const std::uint32_t entryCount = LoadU32(&data[8]);
    const std::uint32_t nameLength = LoadU32(&data[12]);

    std::size_t pos = HeaderSize;
    // From here on pos never exceeds size, which keeps size - pos from wrapping. Each step
    // compares a length with what is left before pos moves on.
    if (nameLength > size - pos) return "the package name runs past the end";
    name = TextAt(&data[pos], nameLength);
    if (!IsValidEntryName(name)) return "the package name is empty, too long or not UTF-8 text";
    pos += nameLength;

    // Dividing avoids a product that could overflow, and it bounds the reserve below: a damaged
    // count cannot ask for more entries than the bytes could hold.
    if (entryCount > (size - pos) / EntryRecordSize) {
        return std::to_string(entryCount) + " entries do not fit in " + std::to_string(size) + " bytes";
    }
    const std::size_t table = pos;
    pos += entryCount * EntryRecordSize;
    entries.reserve(entryCount);
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        // Two places advance together: records at a fixed stride through the table, names one
        // after another behind it in the same order. With names of 3 and 5 bytes, the second
        // starts 3 bytes after the table and the index ends 8 bytes after it.
        const std::uint8_t* record = &data[table + i * EntryRecordSize];
        const std::uint16_t kind = LoadU16(record);
        const std::uint16_t entryNameLength = LoadU16(record + 2);
        const auto number = [i] { return "entry " + std::to_string(i); };
        // Checked before the cast to EntryKind, so later code meets only kinds that KindName
        // knows.
        if (!IsKnownKind(kind)) return number() + " has unknown kind " + std::to_string(kind);
        if (entryNameLength > size - pos) return number() + "'s name runs past the end";
        PackageEntry entry;
        entry.kind = static_cast<EntryKind>(kind);
        entry.name = TextAt(&data[pos], entryNameLength);
        entry.offset = LoadU64(record + 4);
        entry.size = LoadU64(record + 12);
        if (!IsValidEntryName(entry.name)) return number() + "'s name is empty, too long or not UTF-8 text";
        pos += entryNameLength;
        entries.push_back(entry);
    }

    // Data lies after the index; ranges may share bytes, which is harmless.
    const std::size_t indexEnd = pos;
    // A loop of its own, because the end of the index is known only after the last name. With an
    // index end of 60 and 100 bytes in total, data at 90 may have 10 bytes but not 11. An empty
    // entry may sit at 100.
    for (const PackageEntry& entry : entries) {
        if (entry.offset < indexEnd || entry.offset > size || entry.size > size - entry.offset) {
            return std::string(KindName(entry.kind)) + " " + Quoted(entry.name) + " has data at " +
                   std::to_string(entry.offset) + " (+" + std::to_string(entry.size) + ") outside " +
                   std::to_string(indexEnd) + ".." + std::to_string(size);
        }
    }

    // Sorts positions instead of the entries, which stay in the order of the file.
    byKindAndName.resize(entries.size());
    for (std::uint32_t i = 0; i < entryCount; ++i) byKindAndName[i] = i;
    std::sort(byKindAndName.begin(), byKindAndName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Precedes(entries[a].kind, entries[a].name, entries[b].kind, entries[b].name);
    });
    // Sorting has put equal keys side by side, so comparing neighbours finds any duplicate. Find
    // depends on there being at most one match.
    const auto duplicate = std::adjacent_find(byKindAndName.begin(), byKindAndName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return SameKindAndName(entries[a], entries[b]);
    });
    if (duplicate != byKindAndName.end()) {
        const PackageEntry& entry = entries[*duplicate];
        return "two " + std::string(KindName(entry.kind)) + " entries are named " + Quoted(entry.name);
    }
    return {};
}

const PackageEntry* PackageFile::Find(EntryKind kind, std::string_view entryName) const {
    // A binary search for the first entry that does not come before the wanted one. That may be
    // the next one along: with sprites "a" and "c", a search for "b" stops at "c", hence the
    // comparison below.
    const auto found = std::partition_point(byKindAndName.begin(), byKindAndName.end(), [&](std::uint32_t index) {
        return Precedes(entries[index].kind, entries[index].name, kind, entryName);
    });
    if (found == byKindAndName.end() || entries[*found].kind != kind || entries[*found].name != entryName) return nullptr;
    return &entries[*found];
}

// Returns a view that is valid only as long as the package. The range is tested again because the
// caller may pass an entry that did not come from Find. An empty result can mean a refused entry
// or one with no data.
std::span<const std::uint8_t> PackageFile::DataOf(const PackageEntry& entry) const {
    if (entry.offset > data.size() || entry.size > data.size() - entry.offset) {
        Log::Warning("Package " + label + ": " + Quoted(entry.name) + " is not an entry of this package");
        return {};
    }
    return std::span<const std::uint8_t>(data).subspan(static_cast<std::size_t>(entry.offset),
                                                       static_cast<std::size_t>(entry.size));
}

// Copies the bytes, so the result may outlive the package.
std::vector<std::uint8_t> PackageFile::ReadBytes(const PackageEntry& entry) const {
    const auto bytes = DataOf(entry);
    return {bytes.begin(), bytes.end()};
}

// The bytes are taken as stored; whether they are valid UTF-8 is not tested here.
std::string PackageFile::ReadText(const PackageEntry& entry) const {
    const auto bytes = DataOf(entry);
    return {bytes.begin(), bytes.end()};
}

std::optional<SpriteInfo> PackageFile::ReadSprite(const PackageEntry& entry) const {
    const auto what = [&] { return "Package " + label + ": sprite " + Quoted(entry.name); };
    if (entry.kind != EntryKind::Sprite) {
        Log::Warning("Package " + label + ": " + Quoted(entry.name) + " is a " + KindName(entry.kind) + ", not a sprite");
        return std::nullopt;
    }
    const auto bytes = DataOf(entry);
    if (bytes.size() < SpriteFixedSize) {
        Log::Warning(what() + " is too short");
        return std::nullopt;
    }
    const std::uint8_t* p = bytes.data();
    // The fixed part holds x, y, width and height, then pivot and pixels per unit as floats from
    // byte 16, and the length of the texture name at byte 28. The name follows it.
    const std::uint32_t rect[4] = {LoadU32(p), LoadU32(p + 4), LoadU32(p + 8), LoadU32(p + 12)};
    const std::uint32_t textureNameLength = LoadU32(p + 28);
    // The name must fill the rest exactly; spare bytes are refused just like missing ones.
    if (bytes.size() - SpriteFixedSize != textureNameLength) {
        Log::Warning(what() + " has a texture name that does not fill its data");
        return std::nullopt;
    }
    // Tested before the casts, where 4294967295 would turn into -1.
    if (std::any_of(std::begin(rect), std::end(rect), [](std::uint32_t v) { return v > IntMax; })) {
        Log::Warning(what() + " has a rectangle beyond the int range");
        return std::nullopt;
    }
    SpriteInfo sprite;
    sprite.x = static_cast<int>(rect[0]);
    sprite.y = static_cast<int>(rect[1]);
    sprite.width = static_cast<int>(rect[2]);
    sprite.height = static_cast<int>(rect[3]);
    // Takes over the bit pattern without converting the number, so NaN or infinity can come out.
    // IsValidSpriteInfo refuses both.
    sprite.pivotX = std::bit_cast<float>(LoadU32(p + 16));
    sprite.pivotY = std::bit_cast<float>(LoadU32(p + 20));
    sprite.pixelsPerUnit = std::bit_cast<float>(LoadU32(p + 24));
    sprite.textureName = TextAt(p + SpriteFixedSize, textureNameLength);
    // Checks the form of the values only. Whether the named texture exists, or the rectangle fits
    // inside it, is not looked at here.
    if (!IsValidSpriteInfo(sprite)) {
        Log::Warning(what() + " has an invalid texture name, rectangle, pivot or pixels per unit");
        return std::nullopt;
    }
    return sprite;
}

} // namespace engine
