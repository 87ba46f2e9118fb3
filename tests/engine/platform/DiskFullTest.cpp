// The disk filling up under the game: the process's file-size limit stands in
// for a full disk (see DiskFull.h).
#include "DiskFull.h"
#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LossReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using test::DiskFull;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The run's end names the first few files lost and counts the rest; a loss told twice is one loss.
TEST(LossReport, NamesTheFirstFilesLostThenTheRestAndCountsEachLossOnce) {
    LossReport::Reset();
    for (const char* file : {"a.png", "b.png", "a.png", "c.png", "d.png", "e.png"}) LossReport::LostFile(file);
    LossReport::Lost("1 change to prefs.db (diamondNum)");
    LossReport::Lost("1 change to prefs.db (diamondNum)");
    LossReport::Lost("2 changes to the store in the album, kept only in memory");
    EXPECT_EQ(LossReport::Count(), 7u);
    EXPECT_EQ(LossReport::Summary(), "5 files (a.png, b.png, c.png, and 2 more); 1 change to prefs.db (diamondNum); "
                                     "2 changes to the store in the album, kept only in memory");
    LossReport::Reset();
    EXPECT_EQ(LossReport::Count(), 0u);
    EXPECT_EQ(LossReport::Summary(), "");
}

class DiskFullTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;
};

// A photo that does not fit leaves neither a half-written picture nor its
// temporary file, and an older picture under the same name stays whole.
TEST_F(DiskFullTest, APhotoThatDoesNotFitLeavesNothingHalfWritten) {
    FileWriter& writer = FileWriter::Get();
    const std::vector<std::uint8_t> old(1000, 1), photo(64 << 10, 2);
    writer.Write(folder / "20261224101010.png", old);
    writer.Flush();

    LossReport::Reset();
    LogCapture log;
    std::vector<bool> reported;
    {
        DiskFull full(8 << 10);
        for (const char* name : {"20261224101010.png", "20261224101011.png"})
            writer.Write(folder / name, photo, [&](bool written) { reported.push_back(written); });
        writer.Flush();
    }
    EXPECT_EQ(reported, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Lines(), 2) << "one line for each photo: " << log.Text();
    EXPECT_EQ(LossReport::Count(), 2u) << "each photo not kept is a loss the run's end reports";
    EXPECT_EQ(LossReport::Summary(), "2 files (" + (folder / "20261224101010.png").string() + ", " +
                                         (folder / "20261224101011.png").string() + ")");
    LossReport::Reset();
    EXPECT_TRUE(log.Contains("20261224101011.png")) << log.Text();
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"20261224101010.png"})) << "no temporary file is left";
    EXPECT_EQ(Read(folder / "20261224101010.png"), std::string(old.begin(), old.end()));

    // Room again: the next photo is written as if nothing had happened.
    bool written = false;
    writer.Write(folder / "20261224101012.png", photo, [&](bool ok) { written = ok; });
    writer.Flush();
    EXPECT_TRUE(written);
}

// Diamonds saved before the disk filled are still there after it, and in the
// next run; what did not fit is kept in memory (the game reads it back) and
// saved at the first change after the disk has room again. Each turn is said once.
TEST_F(DiskFullTest, WhatTheDiskDidNotTakeIsKeptInMemoryAndSavedAtTheNextChange) {
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("diamondNum", 120);
        LogCapture log;
        const std::string filler(64 << 10, 'x');
        {
            DiskFull full(static_cast<rlim_t>(fs::file_size(folder / "prefs.db")));
            for (int i = 0; i < 8; ++i) store.SetString("photo" + std::to_string(i), filler);
            store.SetInt("diamondNum", 125);
            store.DeleteKey("gone");
        }
        EXPECT_EQ(log.Lines(), 1) << "the first save that does not fit is said, the rest wait with it: " << log.Text();
        EXPECT_TRUE(log.Contains("cannot save \"photo0\"")) << log.Text();
        EXPECT_TRUE(log.Contains("kept in memory and tried again at the next change")) << log.Text();
        EXPECT_EQ(store.GetInt("diamondNum"), 125) << "the game reads back what the disk did not take";
        EXPECT_EQ(store.GetString("photo7"), filler);
        store.SetInt("diamondNum", 126);
        EXPECT_EQ(log.Lines(), 2) << log.Text();
        EXPECT_TRUE(log.Contains("saving works again")) << log.Text();
        EXPECT_EQ(store.GetInt("diamondNum"), 126);
    }
    LogCapture reopened;
    KeyValueStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent()) << reopened.Text();
    EXPECT_FALSE(reopened.Contains("unreadable")) << "the store is not set aside as damaged: " << reopened.Text();
    EXPECT_EQ(store.GetInt("diamondNum"), 126) << "a committed diamond is never lost";
    EXPECT_EQ(store.GetString("photo7").size(), 64u << 10) << "what waited in memory reached the disk";
    EXPECT_EQ(LossReport::Count(), 0u);
}

// A store that closes while the disk is still full has lost what it kept in
// memory: one line names the keys, and the loss report counts it for the run's end.
TEST_F(DiskFullTest, ChangesStillUnsavedAtTheCloseAreLostWithOneLine) {
    LossReport::Reset();
    LogCapture log;
    {
        std::optional<KeyValueStore> store(std::in_place, folder.Path());
        store->SetInt("diamondNum", 120);
        DiskFull full(static_cast<rlim_t>(fs::file_size(folder / "prefs.db")));
        store->SetInt("diamondNum", 125);
        store->SetString("unlock", std::string(64 << 10, 'x'));
        store.reset(); // closed with the disk still full
    }
    EXPECT_EQ(log.Lines(), 2) << log.Text();
    EXPECT_TRUE(log.Contains("lost 2 changes to " + (folder / "prefs.db").string() + " (\"diamondNum\", \"unlock\")"))
        << log.Text();
    ASSERT_EQ(LossReport::Count(), 1u);
    EXPECT_NE(LossReport::Summary().find("\"diamondNum\""), std::string::npos) << LossReport::Summary();
    LossReport::Reset();
    EXPECT_EQ(KeyValueStore(folder.Path()).GetInt("diamondNum"), 120) << "what was committed stays";
}

} // namespace
