#include "EngineFixture.h"
#include "TempFolder.h"

#include "engine/platform/Png.h"
#include "engine/platform/PngReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

Image Pattern(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 13 + i / 999);
    return image;
}

class PngReaderTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;
    std::shared_ptr<int> owner = std::make_shared<int>(0);

    std::filesystem::path Picture(const std::string& name, int width, int height) {
        const std::filesystem::path path = folder / name;
        EXPECT_TRUE(WritePngFile(path, Pattern(width, height)));
        return path;
    }
};

// The slowest read first: the others still report after it, each on the main
// thread with its picture or with why there is none.
TEST_F(PngReaderTest, ReadsOffTheFrameAndReportsInTheOrderAsked) {
    const std::filesystem::path big = Picture("big.png", 1600, 1200);
    const std::filesystem::path small = Picture("small.png", 5, 3);
    std::ofstream(folder / "broken.png") << "not a picture";
    std::vector<std::string> reported;
    std::vector<std::uint8_t> bigPixels;
    const std::thread::id main = std::this_thread::get_id();
    PngReader& reader = PngReader::Get();
    for (const std::filesystem::path& path : {big, folder / "broken.png", small, folder / "missing.png"}) {
        reader.Read(path, owner, [&, name = path.filename().string()](std::optional<Image> image, const std::string& why) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            reported.push_back(name + (image ? " " + std::to_string(image->width) : " none: " + why));
            if (image && image->width == 1600) bigPixels = std::move(image->pixels);
        });
    }
    EXPECT_TRUE(reported.empty()) << "a read never completes inside the call that queued it";
    for (int i = 0; i < 2000 && reported.size() < 4; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(reported[0], "big.png 1600");
    EXPECT_EQ(reported[1].rfind("broken.png none: ", 0), 0u) << reported[1];
    EXPECT_EQ(reported[2], "small.png 5");
    EXPECT_EQ(reported[3].rfind("missing.png none: cannot read it", 0), 0u) << reported[3];
    EXPECT_TRUE(bigPixels == Pattern(1600, 1200).pixels);
}

TEST_F(PngReaderTest, AReadWhoseOwnerWentIsNeverReported) {
    const std::filesystem::path path = Picture("photo.png", 64, 64);
    auto other = std::make_shared<int>(0);
    std::vector<std::string> reported;
    PngReader& reader = PngReader::Get();
    reader.Read(path, owner, [&](std::optional<Image>, const std::string&) { reported.push_back("gone"); });
    reader.Read(path, other, [&](std::optional<Image> image, const std::string&) {
        reported.push_back(image ? "kept" : "kept, none");
    });
    owner.reset();
    reader.Flush();
    EXPECT_EQ(reported, std::vector<std::string>{"kept"});
    Step(2);
    EXPECT_EQ(reported.size(), 1u);
}

// Reads queued when the engine goes are dropped; the one in hand ends first,
// so nothing runs into a dead engine and nothing is reported.
TEST_F(PngReaderTest, TheEngineGoingAwayDropsTheQueuedReads) {
    const std::filesystem::path path = Picture("big.png", 1600, 1200);
    int reported = 0;
    for (int i = 0; i < 50; ++i) {
        PngReader::Get().Read(path, owner, [&](std::optional<Image>, const std::string&) { ++reported; });
    }
    engine.reset();
    EXPECT_EQ(reported, 0);
}

} // namespace
