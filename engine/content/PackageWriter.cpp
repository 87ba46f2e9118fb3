/*
 * Collects named entries in memory and lays them out as one package, either as a byte vector or as
 * a file. The typed Add methods check or encode their content, then hand it to the private Add,
 * which checks the name and keeps the entry. Build turns the kept entries into header, package
 * name, record table, entry names and data, in that order. WriteFile calls Build first, then puts
 * the result on disk through a temporary file. Build changes nothing in the writer, so entries can
 * still be added after it.
 */
#include "engine/content/PackageWriter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

using namespace packageformat;

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Low byte first by shifting, so the output doesn't depend on the machine's byte order: 0x1234
// becomes 34 12. The wider stores build on this one and keep the same order.
void StoreU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void StoreU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    StoreU16(out, static_cast<std::uint16_t>(value));
    StoreU16(out, static_cast<std::uint16_t>(value >> 16));
}

void StoreU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    StoreU32(out, static_cast<std::uint32_t>(value));
    StoreU32(out, static_cast<std::uint32_t>(value >> 32));
}

void StoreText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Four ints, three floats and the name length take 16 + 12 + 4 = 32 bytes, which is
// SpriteFixedSize; the texture name follows, so "hud" gives 35 bytes. Changing a field here means
// changing that constant and the reader too.
std::vector<std::uint8_t> EncodeSprite(const SpriteInfo& sprite) {
    std::vector<std::uint8_t> out;
    out.reserve(SpriteFixedSize + sprite.textureName.size());
    for (int value : {sprite.x, sprite.y, sprite.width, sprite.height}) StoreU32(out, static_cast<std::uint32_t>(value));
    // Stores the float's exact bit pattern, so no precision is lost as it would be through text.
    for (float value : {sprite.pivotX, sprite.pivotY, sprite.pixelsPerUnit}) StoreU32(out, std::bit_cast<std::uint32_t>(value));
    StoreU32(out, static_cast<std::uint32_t>(sprite.textureName.size()));
    StoreText(out, sprite.textureName);
    return out;
}

// A size of zero counts as success without calling fwrite, because an empty vector's data pointer
// may be null.
bool WriteAll(std::FILE* file, const std::uint8_t* bytes, std::size_t size) {
    return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

} // namespace

PackageWriter::PackageWriter(std::string name) : packageName(std::move(name)) {}

bool PackageWriter::AddTexture(std::string_view name, std::span<const std::uint8_t> pngBytes) {
    // The size test comes first, since std::equal would read past the end of input shorter than
    // the signature.
    if (pngBytes.size() < sizeof(PngSignature) || !std::equal(std::begin(PngSignature), std::end(PngSignature), pngBytes.begin())) {
        Log::Warning("Package " + packageName + ": texture '" + std::string(name) + "' is not PNG data");
        return false;
    }
    return Add(EntryKind::Texture, name, {pngBytes.begin(), pngBytes.end()});
}

bool PackageWriter::AddSprite(std::string_view name, const SpriteInfo& sprite) {
    // Checked before encoding and before Add, so a refused sprite doesn't use up its name.
    if (!IsValidSpriteInfo(sprite)) {
        Log::Warning("Package " + packageName + ": sprite '" + std::string(name) +
                     "' has an invalid texture name, rectangle, pivot or pixels per unit");
        return false;
    }
    return Add(EntryKind::Sprite, name, EncodeSprite(sprite));
}

bool PackageWriter::AddTemplate(std::string_view name, std::string_view jsonText) {
    return Add(EntryKind::Template, name, {jsonText.begin(), jsonText.end()});
}

bool PackageWriter::AddBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Add(EntryKind::Bytes, name, {bytes.begin(), bytes.end()});
}

bool PackageWriter::Add(EntryKind kind, std::string_view name, std::vector<std::uint8_t> data) {
    if (!IsValidEntryName(name)) {
        Log::Warning("Package " + packageName + ": an entry name is empty, too long or not UTF-8 text");
        return false;
    }
    // The insertion both tests for a duplicate and reserves the name. The key includes the kind,
    // so a texture and a sprite may both be called "hud".
    if (!names.emplace(kind, std::string(name)).second) {
        Log::Warning("Package " + packageName + ": an entry of that kind is already named '" + std::string(name) + "'");
        return false;
    }
    entries.push_back({kind, std::string(name), std::move(data)});
    return true;
}

// Sizes are summed first because each record holds the offset of data written after the whole
// index. With package name "ui" and one 5-byte entry "a", the index is 16 + 2 + 20 + 1 = 39 bytes,
// the entry's offset is 39 and the result is 44 bytes long.
std::optional<std::vector<std::uint8_t>> PackageWriter::Build() const {
    if (!IsValidEntryName(packageName)) {
        Log::Warning("Package name '" + packageName + "' is empty, too long or not UTF-8 text");
        return std::nullopt;
    }
    std::size_t indexSize = HeaderSize + packageName.size() + entries.size() * EntryRecordSize;
    std::size_t dataSize = 0;
    for (const Entry& entry : entries) {
        indexSize += entry.name.size();
        dataSize += entry.data.size();
    }

    std::vector<std::uint8_t> out;
    out.reserve(indexSize + dataSize);
    StoreText(out, std::string_view(reinterpret_cast<const char*>(Magic.data()), Magic.size()));
    StoreU16(out, Version);
    StoreU16(out, 0);
    StoreU32(out, static_cast<std::uint32_t>(entries.size()));
    StoreU32(out, static_cast<std::uint32_t>(packageName.size()));
    StoreText(out, packageName);
    // Offsets count from the start of the package data, not of the file, so WriteFile's prefix
    // doesn't shift them.
    std::uint64_t offset = indexSize;
    for (const Entry& entry : entries) {
        StoreU16(out, static_cast<std::uint16_t>(entry.kind));
        // Fits 16 bits because Add accepts names of at most MaxNameBytes, 1024.
        StoreU16(out, static_cast<std::uint16_t>(entry.name.size()));
        StoreU64(out, offset);
        StoreU64(out, entry.data.size());
        offset += entry.data.size();
    }
    // Names and then data follow in the same entry order as the records; the offsets above are
    // right only while these loops agree.
    for (const Entry& entry : entries) StoreText(out, entry.name);
    for (const Entry& entry : entries) out.insert(out.end(), entry.data.begin(), entry.data.end());
    return out;
}

bool PackageWriter::WriteFile(const std::filesystem::path& path, std::size_t prefixLength) const {
    // Built before any file is opened, so an invalid package name leaves the disk untouched.
    const auto data = Build();
    if (!data) return false;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        Log::Warning("Package " + path.string() + ": cannot create " + temporary.string());
        return false;
    }
    const std::vector<std::uint8_t> prefix(prefixLength, 0);
    bool written = WriteAll(file, prefix.data(), prefix.size()) && WriteAll(file, data->data(), data->size());
    // Flushed to the disk before the rename, so a crash leaves the old file or the new one.
    written = std::fflush(file) == 0 && written && ::fsync(::fileno(file)) == 0;
    // fclose stands first so that the file is closed even after a failed write; its own failure
    // counts too, as it may report a late write error.
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written) std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        Log::Warning("Package " + path.string() + ": writing failed" + (error ? " (" + error.message() + ")" : ""));
        // The message above has already used the error, so it can be reused here; a failure to
        // remove the temporary file is ignored.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
