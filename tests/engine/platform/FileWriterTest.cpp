/*
 * Exercises the queued file writer from the call that hands over bytes or a picture to the
 * completion that reports the outcome. Writing happens off the main thread, while completions run
 * on it, either inside Flush or during later frames. The tests therefore flush, step frames or
 * destroy the engine before they look at the disk. The last test covers what a killed run leaves
 * behind, and which of those files a new start may remove.
 */
#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

Image Pattern(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // The product alone would repeat after 256 bytes; the second term shifts the pattern every
    // 4096. Byte 0 is 0, while byte 4096 is 28672 + 1, which is 1 after the cast, so misplaced
    // rows or blocks show up in a comparison.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
    return image;
}

std::optional<Image> ReadBack(const std::filesystem::path& path) {
    std::string why;
    return ReadPngFile(path, why);
}

constexpr PngEncodeSettings kFast{PngEncodeSettings::Filters::None, 1, false};

class FileWriterTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;
};

TEST_F(FileWriterTest, WritesOffTheFrameAndReportsOnTheMainThreadInOrder) {
    std::vector<std::string> reported;
    const std::thread::id main = std::this_thread::get_id();
    FileWriter& writer = FileWriter::Get();
    // A picture encoded on the worker keeps its place among the plain writes.
    const Image picture = Pattern(300, 200);
    for (const char* name : {"a.png", "picture.png", "b.png"}) {
        // The name is copied because the completion runs in Flush, after this loop has moved on;
        // what is captured by reference outlives the flush.
        auto done = [&, name](bool written) {
            EXPECT_TRUE(written);
            EXPECT_EQ(std::this_thread::get_id(), main) << "completions come on the main thread";
            reported.push_back(name);
        };
        if (std::string(name) == "picture.png") writer.WritePng(folder / name, picture, kFast, done);
        else writer.Write(folder / name, Bytes(name), done);
    }
    // The worker may have finished the file by now, so a write has to count as pending until its
    // completion has been reported, not just until the bytes are on disk.
    EXPECT_TRUE(writer.IsPending(folder / "a.png"));
    EXPECT_TRUE(writer.IsPending(folder / "picture.png"));
    EXPECT_TRUE(reported.empty()) << "a write never completes inside the call that queued it";
    writer.Flush();
    EXPECT_EQ(reported, (std::vector<std::string>{"a.png", "picture.png", "b.png"}));
    EXPECT_FALSE(writer.IsPending(folder / "picture.png"));
    EXPECT_EQ(Read(folder / "b.png"), "b.png");
    const std::optional<Image> back = ReadBack(folder / "picture.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 300);
    EXPECT_TRUE(back->pixels == picture.pixels) << "the file decodes to the pixels handed over";

    // Without a flush, the frames report it.
    bool done = false;
    writer.Write(folder / "c.png", Bytes("c"), [&](bool) { done = true; });
    // Stops at the first frame that reports the write; the limit of 500 frames, each with a pause
    // of a millisecond, turns a lost completion into a failure instead of a hang.
    for (int i = 0; i < 500 && !done; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(Read(folder / "c.png"), "c");
}

TEST_F(FileWriterTest, AFailedWriteIsLoggedOnceAndReportedAsSuch) {
    FileWriter& writer = FileWriter::Get();
    enum class Hand { Bytes, Picture, NoPicture };
    const struct {
        const char* what;
        std::filesystem::path path;
        Hand hand;
    } cases[] = {
        {"no such folder", folder / "missing" / "x.png", Hand::Bytes},
        {"no such folder for a picture", folder / "missing" / "y.png", Hand::Picture},
        {"a picture that is none", folder / "z.png", Hand::NoPicture},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count of one line belongs to that case alone.
        LogCapture log;
        // Starts as true so that only a completion reporting failure can make it false.
        bool reported = false, written = true;
        auto done = [&](bool ok) {
            reported = true;
            written = ok;
        };
        if (c.hand == Hand::Bytes) writer.Write(c.path, Bytes("x"), done);
        else writer.WritePng(c.path, c.hand == Hand::Picture ? Pattern(4, 4) : Image{4, 4, {}}, kFast, done);
        writer.Flush();
        EXPECT_TRUE(reported) << c.what;
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(log.Lines(), 1) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(c.path.filename().string())) << c.what << "\n" << log.Text();
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
    }
}

TEST_F(FileWriterTest, TheEngineGoingAwayWaitsForWhatIsQueued) {
    std::vector<std::uint8_t> big(4 << 20, 7); // long enough to be in flight when the engine goes
    bool called = false;
    for (int i = 0; i < 4; ++i) FileWriter::Get().Write(folder / ("photo" + std::to_string(i) + ".png"), big);
    FileWriter::Get().WritePng(folder / "picture.png", Pattern(1280, 720), kFast, [&](bool) { called = true; });
    // Destroying the engine has to block until the queue is empty, because the sizes are read
    // straight afterwards with no flush.
    engine.reset();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::filesystem::file_size(folder / ("photo" + std::to_string(i) + ".png")), big.size()) << i;
    }
    const std::optional<Image> picture = ReadBack(folder / "picture.png");
    ASSERT_TRUE(picture) << "a picture still to be encoded is written too";
    EXPECT_EQ(picture->width, 1280);
    EXPECT_FALSE(called) << "the game has gone: its completion is not called";
}

// A run killed in the middle of a photo's write leaves "<stamp>.png.tmp-<pid>":
// the next start removes what such a run left, and nothing else.
TEST(UnfinishedWrites, TheTemporaryFilesOfAKilledWriterAreRemovedAtStartAndNothingElse) {
    test::TempFolder folder;
    // Yields a process id that belongs to no running process. The child leaves through _exit, so
    // it runs none of the test program's exit handlers, and waiting for it matters: until it is
    // reaped, its id still exists as a zombie.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = std::to_string(dead);
    const std::string alive = std::to_string(::getppid()); // the test's parent runs on
    struct Case {
        std::string name;
        bool removed;
    };
    // Removal needs a file name, then ".tmp-", then the id of a process that is gone. The near
    // misses each break one part: a living writer, no suffix, a word in place of the id, nothing
    // before the suffix, or no id after it.
    const Case cases[] = {
        {"20260101120000.png.tmp-" + gone, true},
        {"GamePicture/20260101120001.png.tmp-" + gone, true},
        {"MoreImage/logo/alpha.png.tmp-" + gone, true},
        {"20260101120002.png.tmp-" + alive, false}, // its writer may still finish it
        {"20260101120003.png", false},
        {"prefs.db", false},
        {"notes.tmp-later", false},
        {".tmp-" + gone, false},
        {"20260101120004.png.tmp-", false},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories((folder / c.name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the scan.
        std::ofstream(folder / c.name) << "half";
    }
    std::filesystem::create_directories(folder / ("folder.tmp-" + gone)); // only files are a writer's

    LogCapture log;
    const std::vector<std::filesystem::path> removed = RemoveUnfinishedWrites(folder.Path());
    // Not equal is intended: a file marked as removed must not exist, and one not marked must.
    for (const Case& c : cases) EXPECT_NE(std::filesystem::exists(folder / c.name), c.removed) << c.name;
    // The three are the one at the top and the two in subfolders, so the scan goes down into
    // folders.
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("folder.tmp-" + gone)));
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("removed 3 half-written files")) << log.Text();

    // At the start of a run, the data folder is cleaned first.
    const std::filesystem::path data = folder / "next";
    std::filesystem::create_directories(data);
    std::ofstream(data / ("20260101120005.png.tmp-" + gone)) << "half";
    {
        // The clock is declared first so that it outlives the engine that uses it.
        ManualClock clock;
        Engine engine(clock);
        Platform::Get().Configure({data, {}, {}, {}});
    }
    EXPECT_FALSE(std::filesystem::exists(data / ("20260101120005.png.tmp-" + gone)));
}

} // namespace
