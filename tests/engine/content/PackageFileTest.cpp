/*
 * Checks that packages built by PackageWriter read back unchanged through PackageFile, and that
 * damaged or unacceptable input is refused with one log line. A fixture builds a five-entry
 * package in memory; tests copy its bytes, patch fields at offsets computed from the header,
 * record table and name block, and open the result. Faults in the index must make opening fail,
 * while faults inside a sprite's data show up only when that sprite is read. A LogCapture counts
 * lines from its construction, so where it is created decides which calls it measures. A derived
 * fixture adds a temporary folder for tests on real files.
 */
#include "engine/content/PackageFile.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include <unistd.h>

namespace engine {
namespace {

using ByteList = std::vector<std::uint8_t>;

// Only the eight signature bytes are real PNG; the rest is filler, so the result passes a
// signature check but is no decodable picture. The size includes the signature and must be at
// least 8: FakePng(40, 1) gives 8 signature bytes and 32 ones.
ByteList FakePng(std::size_t size, std::uint8_t fill) {
    ByteList bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bytes.resize(size, fill);
    return bytes;
}

// Overwrites in place, lowest byte first on any machine: 0x0102 is stored as 02 01. The list does
// not grow and pos is not checked, so both bytes must already exist.
void PutU16(ByteList& bytes, std::size_t pos, std::uint16_t value) {
    for (int i = 0; i < 2; ++i) bytes[pos + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU32(ByteList& bytes, std::size_t pos, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[pos + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU64(ByteList& bytes, std::size_t pos, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[pos + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

ByteList ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small package with every kind, and one name shared by two kinds.
class SamplePackage : public testing::Test {
protected:
    static constexpr std::string_view PackageName = "samplepack";
    static constexpr std::string_view TemplateJson = R"({"name":"Panel","children":[{"name":"Close"}]})";

    // The order of the Add calls becomes the record order that tests address by number: 0 and 1
    // are textures, 2 the sprite, 3 the template, 4 the bytes. Keep notes last, because tests rely
    // on its data ending at the package's final byte.
    SamplePackage() {
        PackageWriter writer{std::string(PackageName)};
        EXPECT_TRUE(writer.AddTexture("skin", skinPng));
        EXPECT_TRUE(writer.AddTexture("eyes", eyesPng));
        EXPECT_TRUE(writer.AddSprite("skin", sprite));
        EXPECT_TRUE(writer.AddTemplate("Panel", TemplateJson));
        EXPECT_TRUE(writer.AddBytes("notes", notes));
        bytes = *writer.Build();
    }

    // Where entry record i starts in the sample's bytes.
    std::size_t RecordAt(std::size_t i) const {
        // Fixed-size records follow the header and package name without a gap. Index 5, one past
        // the last record, is therefore where the entry names begin.
        return packageformat::HeaderSize + PackageName.size() + i * packageformat::EntryRecordSize;
    }
    // Names lie back to back in entry order, 4 + 4 + 4 + 5 + 5 = 22 bytes, so this is the first
    // offset where entry data may start. The string must follow any change to the names added
    // above.
    std::size_t IndexEnd() const {
        return RecordAt(5) + std::string_view("skineyesskinPanelnotes").size();
    }

    ByteList skinPng = FakePng(40, 1);
    ByteList eyesPng = FakePng(24, 2);
    SpriteInfo sprite{"skin", 4, 8, 32, 16, 0.25f, 1.0f, 64.0f};
    // The zero after the letters shows that a bytes entry is not cut off like a C string.
    ByteList notes = {'n', 'o', 't', 'e', 's', 0, 1, 2};
    ByteList bytes;
};

// Entries must come back in the order they were added, and Find must return a pointer into that
// same list. It needs kind and name together, since skin is both a texture and a sprite.
TEST_F(SamplePackage, ReadsBackWhatWasWritten) {
    const auto package = PackageFile::OpenMemory(bytes);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Name(), PackageName);

    const std::pair<EntryKind, std::string_view> listed[] = {
        {EntryKind::Texture, "skin"}, {EntryKind::Texture, "eyes"}, {EntryKind::Sprite, "skin"},
        {EntryKind::Template, "Panel"}, {EntryKind::Bytes, "notes"},
    };
    ASSERT_EQ(package->Entries().size(), std::size(listed));
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        EXPECT_EQ(package->Entries()[i].kind, listed[i].first);
        EXPECT_EQ(package->Entries()[i].name, listed[i].second);
        EXPECT_EQ(package->Find(listed[i].first, listed[i].second), &package->Entries()[i]);
    }

    EXPECT_EQ(package->ReadBytes(*package->Find(EntryKind::Texture, "skin")), skinPng);
    EXPECT_EQ(package->ReadBytes(*package->Find(EntryKind::Texture, "eyes")), eyesPng);
    EXPECT_EQ(package->ReadBytes(*package->Find(EntryKind::Bytes, "notes")), notes);
    EXPECT_EQ(package->ReadText(*package->Find(EntryKind::Template, "Panel")), TemplateJson);
    EXPECT_EQ(package->ReadSprite(*package->Find(EntryKind::Sprite, "skin")), sprite);

    // Lookups that must miss: a name stored only under other kinds, a different letter case, a
    // mere prefix, and an unknown name.
    EXPECT_EQ(package->Find(EntryKind::Template, "skin"), nullptr);
    EXPECT_EQ(package->Find(EntryKind::Texture, "Skin"), nullptr);
    EXPECT_EQ(package->Find(EntryKind::Texture, "ski"), nullptr);
    EXPECT_EQ(package->Find(EntryKind::Bytes, "zzz"), nullptr);
}

// The cut moves from zero bytes kept to one byte missing, passing through header, records, names
// and data. Losing just the last byte must also be refused, because notes then runs past the end.
// Opening the full bytes afterwards proves that the sample itself is good.
TEST_F(SamplePackage, RefusesEveryTruncationWithOneLine) {
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const LogCapture capture;
        EXPECT_EQ(PackageFile::OpenMemory(ByteList(bytes.begin(), bytes.begin() + length)), nullptr) << length;
        EXPECT_EQ(capture.Lines(), 1) << length;
    }
    EXPECT_NE(PackageFile::OpenMemory(bytes), nullptr);
}

TEST_F(SamplePackage, RefusesABrokenIndexWithOneLine) {
    const std::size_t size = bytes.size();
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    // Header fields patched here are the magic at 0, version at 4, flags at 6, entry count at 8
    // and package name length at 12. Within a record, the kind is at 0, name length at 2, data
    // offset at 4 and data length at 12. One change can upset more than its label says: a zero
    // package name length also shifts where the records are expected, yet only one line may be
    // logged.
    const std::pair<const char*, std::function<void(ByteList&)>> cases[] = {
        {"magic", [](ByteList& b) { b[0] = 'X'; }},
        {"version", [](ByteList& b) { PutU16(b, 4, 2); }},
        {"flags", [](ByteList& b) { PutU16(b, 6, 1); }},
        {"absurd entry count", [](ByteList& b) { PutU32(b, 8, 0xFFFFFFFF); }},
        {"entry count beyond the data", [](ByteList& b) { PutU32(b, 8, 1'000'000); }},
        {"package name length", [](ByteList& b) { PutU32(b, 12, 0xFFFFFFFF); }},
        {"empty package name", [](ByteList& b) { PutU32(b, 12, 0); }},
        {"control character in package name", [](ByteList& b) { b[packageformat::HeaderSize] = '\n'; }},
        {"kind 0", [&](ByteList& b) { PutU16(b, RecordAt(0), 0); }},
        {"kind 5", [&](ByteList& b) { PutU16(b, RecordAt(1), 5); }},
        {"empty entry name", [&](ByteList& b) { PutU16(b, RecordAt(0) + 2, 0); }},
        {"entry name past the end", [&](ByteList& b) { PutU16(b, RecordAt(4) + 2, 0xFFFF); }},
        {"entry name not UTF-8", [&](ByteList& b) { b[RecordAt(5)] = 0xFF; }},
        {"offset past the end", [&](ByteList& b) { PutU64(b, RecordAt(0) + 4, size + 1); }},
        {"offset at the end with data", [&](ByteList& b) { PutU64(b, RecordAt(0) + 4, size); }},
        {"huge offset", [&](ByteList& b) { PutU64(b, RecordAt(2) + 4, huge); }},
        {"huge length", [&](ByteList& b) { PutU64(b, RecordAt(3) + 12, huge); }},
        {"offset + length wraps", [&](ByteList& b) {
             PutU64(b, RecordAt(1) + 4, IndexEnd());
             PutU64(b, RecordAt(1) + 12, huge - IndexEnd() + 2);
         }},
        {"length one past the end", [&](ByteList& b) { PutU64(b, RecordAt(4) + 12, 9); }},
        {"data inside the index", [&](ByteList& b) { PutU64(b, RecordAt(3) + 4, IndexEnd() - 1); }},
        {"data over the header", [&](ByteList& b) { PutU64(b, RecordAt(0) + 4, 0); }},
        {"two textures of one name", [&](ByteList& b) {
             // The first match is the name in the index, which precedes the entry data. The - 1
             // leaves out the literal's terminating zero, which the package does not store. Both
             // names have four letters, so the lengths stay right and the duplicate is the only
             // fault.
             const auto eyes = std::search(b.begin(), b.end(), std::begin("eyes"), std::end("eyes") - 1);
             std::copy_n("skin", 4, eyes);
         }},
    };
    for (const auto& [what, corrupt] : cases) {
        ByteList broken = bytes;
        corrupt(broken);
        const LogCapture capture;
        EXPECT_EQ(PackageFile::OpenMemory(std::move(broken)), nullptr) << what;
        EXPECT_EQ(capture.Lines(), 1) << what;
    }
}

TEST_F(SamplePackage, AcceptsTheEdgesOfValidRanges) {
    const std::function<void(ByteList&)> cases[] = {
        [&](ByteList& b) {
            // An offset equal to the size is valid only because the length becomes 0 too; with its
            // 40 bytes of data the same offset is refused in the test above.
            PutU64(b, RecordAt(0) + 4, b.size());
            PutU64(b, RecordAt(0) + 12, 0);
        },
        [&](ByteList& b) { PutU64(b, RecordAt(1) + 4, IndexEnd()); },
        [&](ByteList& b) { b.push_back(0xEE); },
    };
    for (const auto& change : cases) {
        ByteList changed = bytes;
        change(changed);
        EXPECT_NE(PackageFile::OpenMemory(std::move(changed)), nullptr);
    }
}

TEST_F(SamplePackage, RefusesABadSpriteButKeepsThePackage) {
    // Sprite data holds x, y, width and height from 0, the pivot at 16 and 20, pixels per unit at
    // 24, the texture name length at 28 and the name at 32. For skin that makes 36 bytes, so name
    // lengths of 5 and 3 both disagree with the four bytes present.
    const std::uint64_t spriteAt = PackageFile::OpenMemory(bytes)->Find(EntryKind::Sprite, "skin")->offset;
    const auto floatBits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    // The sample sprite is 32 by 16, so x = 0x7FFFFFF0 puts the right edge at 0x80000010, beyond
    // int. A name length of 0xFFFFFFFF plus the 32 fixed bytes would wrap to 31 in 32-bit
    // arithmetic.
    const std::pair<const char*, std::function<void(ByteList&)>> cases[] = {
        {"width beyond int", [&](ByteList& b) { PutU32(b, spriteAt + 8, 0x80000000u); }},
        {"x + width beyond int", [&](ByteList& b) { PutU32(b, spriteAt, 0x7FFFFFF0u); }},
        {"y + height beyond int", [&](ByteList& b) { PutU32(b, spriteAt + 4, 0x7FFFFFFFu); }},
        {"zero pixels per unit", [&](ByteList& b) { PutU32(b, spriteAt + 24, floatBits(0.0f)); }},
        {"negative pixels per unit", [&](ByteList& b) { PutU32(b, spriteAt + 24, floatBits(-1.0f)); }},
        {"NaN pixels per unit", [&](ByteList& b) { PutU32(b, spriteAt + 24, 0x7FC00000u); }},
        {"infinite pivot", [&](ByteList& b) { PutU32(b, spriteAt + 16, floatBits(INFINITY)); }},
        {"NaN pivot", [&](ByteList& b) { PutU32(b, spriteAt + 20, 0xFFC00001u); }},
        {"texture name longer than the data", [&](ByteList& b) { PutU32(b, spriteAt + 28, 5); }},
        {"texture name shorter than the data", [&](ByteList& b) { PutU32(b, spriteAt + 28, 3); }},
        {"texture name length wraps", [&](ByteList& b) { PutU32(b, spriteAt + 28, 0xFFFFFFFFu); }},
        {"texture name control character", [&](ByteList& b) { b[spriteAt + 32] = 0x01; }},
        {"sprite shorter than its fixed part", [&](ByteList& b) { PutU64(b, RecordAt(2) + 12, 31); }},
    };
    for (const auto& [what, corrupt] : cases) {
        ByteList broken = bytes;
        corrupt(broken);
        // Opening must succeed, as sprite contents are examined only by ReadSprite; the capture
        // starts afterwards to count that call alone.
        const auto package = PackageFile::OpenMemory(std::move(broken));
        ASSERT_NE(package, nullptr) << what;
        const LogCapture capture;
        EXPECT_FALSE(package->ReadSprite(*package->Find(EntryKind::Sprite, "skin")).has_value()) << what;
        EXPECT_EQ(capture.Lines(), 1) << what;
        EXPECT_EQ(package->ReadBytes(*package->Find(EntryKind::Texture, "skin")), skinPng) << what;
    }
}

TEST_F(SamplePackage, RefusesEntriesThatAreNotWhatIsAsked) {
    const auto package = PackageFile::OpenMemory(bytes);
    // Sprite bytes stored under another kind are still not a sprite.
    PackageWriter writer("copies");
    writer.AddBytes("skin", package->ReadBytes(*package->Find(EntryKind::Sprite, "skin")));
    const auto copies = PackageFile::OpenMemory(*writer.Build());
    const LogCapture capture;
    EXPECT_FALSE(copies->ReadSprite(*copies->Find(EntryKind::Bytes, "skin")).has_value());
    EXPECT_EQ(capture.Lines(), 1);
    // This entry was made by hand, not taken from the package: it asks for three bytes where two
    // remain. ReadBytes must check the range itself and return an empty list.
    const PackageEntry elsewhere{EntryKind::Bytes, "elsewhere", bytes.size() - 2, 3};
    EXPECT_TRUE(package->ReadBytes(elsewhere).empty());
    EXPECT_EQ(capture.Lines(), 2);
}

TEST(PackageWriter, RefusesBadEntriesWithOneLineEach) {
    PackageWriter writer("checks");
    // Gives a fresh valid sprite per call, so a case spoils one field only. With width 8, x =
    // INT_MAX - 7 ends at INT_MAX + 1, the first edge that does not fit.
    const auto goodSprite = [] { return SpriteInfo{"sheet", 0, 0, 8, 8, 0.5f, 0.5f, 100.0f}; };
    const std::pair<const char*, std::function<bool()>> refused[] = {
        {"negative x", [&] { auto s = goodSprite(); s.x = -1; return writer.AddSprite("a", s); }},
        {"negative height", [&] { auto s = goodSprite(); s.height = -8; return writer.AddSprite("a", s); }},
        {"x + width beyond int", [&] { auto s = goodSprite(); s.x = INT_MAX - 7; return writer.AddSprite("a", s); }},
        {"zero pixels per unit", [&] { auto s = goodSprite(); s.pixelsPerUnit = 0; return writer.AddSprite("a", s); }},
        {"NaN pixels per unit", [&] { auto s = goodSprite(); s.pixelsPerUnit = NAN; return writer.AddSprite("a", s); }},
        {"infinite pivot", [&] { auto s = goodSprite(); s.pivotY = -INFINITY; return writer.AddSprite("a", s); }},
        {"no texture name", [&] { auto s = goodSprite(); s.textureName.clear(); return writer.AddSprite("a", s); }},
        {"empty name", [&] { return writer.AddTemplate("", "{}"); }},
        {"name too long", [&] { return writer.AddTemplate(std::string(packageformat::MaxNameBytes + 1, 'n'), "{}"); }},
        {"name with a tab", [&] { return writer.AddTemplate("a\tb", "{}"); }},
        {"name not UTF-8", [&] { return writer.AddTemplate("caf\xE9", "{}"); }},
        {"texture that is not PNG", [&] { return writer.AddTexture("t", ByteList{'G', 'I', 'F', '8', '9', 'a', 0, 0}); }},
        {"texture shorter than a PNG signature", [&] { return writer.AddTexture("t", ByteList{0x89, 'P', 'N', 'G'}); }},
        {"second template of one name", [&] { return writer.AddTemplate("Page", "{}"); }},
    };
    // Must come before the loop, because the last case is refused only if Page is already stored.
    ASSERT_TRUE(writer.AddTemplate("Page", "{}"));
    for (const auto& [what, add] : refused) {
        const LogCapture capture;
        EXPECT_FALSE(add()) << what;
        EXPECT_EQ(capture.Lines(), 1) << what;
    }

    // The edges that are still fine, and a name reused under another kind.
    auto edge = goodSprite();
    edge.x = INT_MAX - 8;
    edge.width = 8;
    EXPECT_TRUE(writer.AddSprite("edge", edge));
    EXPECT_TRUE(writer.AddSprite("empty", SpriteInfo{"sheet", 0, 0, 0, 0, -2.0f, 3.0f, 0.01f}));
    EXPECT_TRUE(writer.AddBytes("Page", ByteList{}));
    EXPECT_TRUE(writer.AddTemplate(std::string(packageformat::MaxNameBytes, 'n'), "{}"));

    const auto package = PackageFile::OpenMemory(*writer.Build());
    ASSERT_NE(package, nullptr);
    // The template Page, the sprites edge and empty, the bytes Page and the longest allowed name
    // make five, so no refused call left an entry behind.
    EXPECT_EQ(package->Entries().size(), 5u);
    EXPECT_EQ(package->ReadSprite(*package->Find(EntryKind::Sprite, "edge")), edge);
    EXPECT_TRUE(package->ReadBytes(*package->Find(EntryKind::Bytes, "Page")).empty());
}

TEST(PackageWriter, RefusesABadPackageName) {
    for (const char* name : {"", "two\nlines"}) {
        const LogCapture capture;
        EXPECT_FALSE(PackageWriter(name).Build().has_value());
        EXPECT_EQ(capture.Lines(), 1);
    }
    EXPECT_NE(PackageFile::OpenMemory(*PackageWriter("alone").Build()), nullptr);
}

// Gives each test its own folder, named after the process id and the test so that separate
// processes running at once do not share one. It is removed with the fixture, and a test may count
// the files in it.
class PackageOnDisk : public SamplePackage {
protected:
    PackageOnDisk() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("salon-content-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::create_directories(folder);
    }
    ~PackageOnDisk() override { std::filesystem::remove_all(folder); }

    PackageWriter SampleWriter() const {
        PackageWriter writer{std::string(PackageName)};
        EXPECT_TRUE(writer.AddTexture("skin", skinPng));
        EXPECT_TRUE(writer.AddSprite("skin", sprite));
        return writer;
    }

    std::filesystem::path folder;
};

TEST_F(PackageOnDisk, OpensAfterAPrefixOfJunk) {
    const std::filesystem::path path = folder / "abcdefghijk";
    const PackageWriter writer = SampleWriter();
    ASSERT_TRUE(writer.WriteFile(path, 43));
    const ByteList written = ReadWholeFile(path);
    ASSERT_EQ(written.size(), 43 + writer.Build()->size());
    EXPECT_TRUE(std::all_of(written.begin(), written.begin() + 43, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(ByteList(written.begin() + 43, written.end()), *writer.Build());

    ByteList junk = written;
    // Four letters and 39 tildes make exactly 43 bytes, replacing the zeros without touching the
    // package behind them.
    const std::string junkText = "SPAK" + std::string(39, '~');
    std::copy(junkText.begin(), junkText.end(), junk.begin());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before OpenFile reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(junk.data()),
                                                                  static_cast<std::streamsize>(junk.size()));

    const auto package = PackageFile::OpenFile(path, 43);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->ReadSprite(*package->Find(EntryKind::Sprite, "skin")), sprite);
    EXPECT_EQ(package->ReadBytes(*package->Find(EntryKind::Texture, "skin")), skinPng);
    // Offset 0 lands in the junk, while 42 and 44 miss the start by one byte on either side. The
    // given offset is taken as exact; the package is not searched for.
    for (std::uint64_t wrongOffset : {0, 42, 44}) {
        const LogCapture capture;
        EXPECT_EQ(PackageFile::OpenFile(path, wrongOffset), nullptr) << wrongOffset;
        EXPECT_EQ(capture.Lines(), 1);
    }
}

TEST_F(PackageOnDisk, ReplacesAnOlderFileWholeAndLeavesNoTemporary) {
    const std::filesystem::path path = folder / "pack.ab";
    // The first file is over 4096 bytes longer than the second, so writing over its beginning
    // alone would leave a tail that the size check catches.
    PackageWriter bigger = SampleWriter();
    ASSERT_TRUE(bigger.AddBytes("filler", ByteList(4096, 7)));
    ASSERT_TRUE(bigger.WriteFile(path, 56));
    const PackageWriter smaller = SampleWriter();
    ASSERT_TRUE(smaller.WriteFile(path, 56));
    EXPECT_EQ(std::filesystem::file_size(path), 56 + smaller.Build()->size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(PackageFile::OpenFile(path, 56)->Entries().size(), 2u);
}

TEST_F(PackageOnDisk, ReportsFileProblemsInOneLine) {
    const std::filesystem::path path = folder / "short.ab";
    ASSERT_TRUE(SampleWriter().WriteFile(path, 10));
    const std::uint64_t size = std::filesystem::file_size(path);
    // A missing file, an offset past the end, an offset exactly at the end where no bytes remain,
    // and a folder in place of a file.
    const std::pair<std::filesystem::path, std::uint64_t> cases[] = {
        {folder / "missing.ab", 0}, {path, size + 1}, {path, size}, {folder, 0},
    };
    for (const auto& [file, offset] : cases) {
        const LogCapture capture;
        EXPECT_EQ(PackageFile::OpenFile(file, offset), nullptr) << file << " at " << offset;
        EXPECT_EQ(capture.Lines(), 1) << file << " at " << offset;
    }

    const LogCapture capture;
    EXPECT_FALSE(SampleWriter().WriteFile(folder / "no-such-folder" / "pack.ab", 0));
    EXPECT_EQ(capture.Lines(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

} // namespace
} // namespace engine
