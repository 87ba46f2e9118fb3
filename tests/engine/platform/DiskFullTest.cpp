// The disk filling up under the game: the process's file-size limit stands in
// for a full disk (a write past it fails as a full disk's would, with no
// privileges and nothing to mount), so every case is reliable in CI.
#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Files may grow to `bytes` while it lives; a write past that fails (EFBIG)
// instead of the process being stopped by the signal.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previous = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previous);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before{};
    void (*previous)(int) = nullptr;
};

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
// next run; the first save that did not fit is said and the rest counted, and
// the game goes on.
TEST_F(DiskFullTest, TheStoreKeepsEveryValueItCommittedBeforeTheDiskFilled) {
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("diamondNum", 120);
        LogCapture log;
        {
            DiskFull full(static_cast<rlim_t>(fs::file_size(folder / "prefs.db")));
            const std::string filler(64 << 10, 'x');
            for (int i = 0; i < 8; ++i) store.SetString("photo" + std::to_string(i), filler);
            store.SetInt("diamondNum", 125);
        }
        EXPECT_EQ(log.Lines(), 1) << "the first save that does not fit is said, the rest counted: " << log.Text();
        EXPECT_TRUE(log.Contains("cannot save")) << log.Text();
        EXPECT_GE(store.GetInt("diamondNum"), 120);
        store.SetInt("diamondNum", 126);
        EXPECT_EQ(log.Lines(), 2) << log.Text();
        EXPECT_TRUE(log.Contains("8 more saves could not be made")) << log.Text();
        EXPECT_EQ(store.GetInt("diamondNum"), 126);
    }
    LogCapture reopened;
    KeyValueStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent()) << reopened.Text();
    EXPECT_FALSE(reopened.Contains("unreadable")) << "the store is not set aside as damaged: " << reopened.Text();
    EXPECT_EQ(store.GetInt("diamondNum"), 126) << "a committed diamond is never lost";
}

} // namespace
