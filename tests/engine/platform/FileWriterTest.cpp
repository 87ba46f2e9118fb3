#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

class FileWriterTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;
};

TEST_F(FileWriterTest, WritesOffTheFrameAndReportsOnTheMainThreadInOrder) {
    std::vector<std::string> reported;
    const std::thread::id main = std::this_thread::get_id();
    FileWriter& writer = FileWriter::Get();
    for (const char* name : {"a.png", "b.png"}) {
        writer.Write(folder / name, Bytes(name), [&, name](bool written) {
            EXPECT_TRUE(written);
            EXPECT_EQ(std::this_thread::get_id(), main) << "completions come on the main thread";
            reported.push_back(name);
        });
    }
    EXPECT_TRUE(writer.IsPending(folder / "a.png"));
    EXPECT_TRUE(reported.empty()) << "a write never completes inside the call that queued it";
    writer.Flush();
    EXPECT_EQ(reported, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(writer.IsPending(folder / "a.png"));
    EXPECT_EQ(Read(folder / "b.png"), "b.png");

    // Without a flush, the frames report it.
    bool done = false;
    writer.Write(folder / "c.png", Bytes("c"), [&](bool) { done = true; });
    for (int i = 0; i < 500 && !done; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(Read(folder / "c.png"), "c");
}

TEST_F(FileWriterTest, AFailedWriteIsLoggedOnceAndReportedAsSuch) {
    LogCapture log;
    bool reported = false, written = true;
    FileWriter::Get().Write(folder / "missing" / "x.png", Bytes("x"), [&](bool ok) {
        reported = true;
        written = ok;
    });
    FileWriter::Get().Flush();
    EXPECT_TRUE(reported);
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("x.png")) << log.Text();
}

TEST_F(FileWriterTest, TheEngineGoingAwayWaitsForWhatIsQueued) {
    std::vector<std::uint8_t> big(4 << 20, 7); // long enough to be in flight when the engine goes
    for (int i = 0; i < 4; ++i) FileWriter::Get().Write(folder / ("photo" + std::to_string(i) + ".png"), big);
    engine.reset();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::filesystem::file_size(folder / ("photo" + std::to_string(i) + ".png")), big.size()) << i;
    }
}

} // namespace
