/*
 * Opens each regular file of the corpus folder as a package and checks that it is either refused
 * with one log line or fully readable. An opened package must find its own entries, return as many
 * bytes as each entry states, and give valid sprite data where a sprite can be read.
 */
#include "engine/content/PackageFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The folder holds the fuzzer's seeds ("seed-*", valid packages) and the
// inputs it found worth keeping; both must behave like any other input.
TEST(PackageCorpus, EveryFileOpensWholeOrIsRefusedInOneLine) {
    int files = 0;
    int seeds = 0;
    for (const auto& item : std::filesystem::directory_iterator(SALON_CONTENT_CORPUS_DIR)) {
        if (!item.is_regular_file()) continue;
        ++files;
        const std::string fileName = item.path().filename().string();
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

        const LogCapture capture;
        const auto package = PackageFile::OpenMemory(std::move(bytes));
        if (fileName.starts_with("seed-")) {
            ++seeds;
            EXPECT_NE(package, nullptr) << fileName;
        }
        if (package == nullptr) {
            EXPECT_EQ(capture.Lines(), 1) << fileName;
            continue;
        }
        for (const PackageEntry& entry : package->Entries()) {
            // Comparing addresses also rules out two entries of the same kind and name, since Find
            // could return only one of them.
            EXPECT_EQ(package->Find(entry.kind, entry.name), &entry) << fileName;
            EXPECT_EQ(package->ReadBytes(entry).size(), entry.size) << fileName;
            if (entry.kind == EntryKind::Sprite) {
                const auto sprite = package->ReadSprite(entry);
                if (sprite) {
                    EXPECT_TRUE(IsValidSpriteInfo(*sprite)) << fileName;
                }
            }
        }
    }
    // Guards against an empty or wrong folder, where the loop would check nothing and pass.
    EXPECT_GE(seeds, 3);
    EXPECT_GT(files, seeds);
}

} // namespace
} // namespace engine
