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

// A read can ask for a picture no taller than it needs: a thumbnail costs the
// memory of its own size, not the photo's. The shrink averages each output
// pixel's footprint, weighting colour by alpha, so a clear pixel beside a red
// one leaves a half-clear red, not a dark edge.
TEST_F(PngReaderTest, AReadCanShrinkATallPictureToTheHeightItIsShownAt) {
    Image halves{4, 2, std::vector<std::uint8_t>(4 * 2 * 4)};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* pixel = &halves.pixels[static_cast<std::size_t>(y * 4 + x) * 4];
            const bool red = (x + y) % 2 == 0; // every other pixel red, the rest clear black
            pixel[0] = red ? 255 : 0;
            pixel[3] = red ? 255 : 0;
        }
    }
    ASSERT_TRUE(WritePngFile(folder / "halves.png", halves));
    const std::filesystem::path big = Picture("big.png", 1600, 1200);
    const std::filesystem::path small = Picture("small.png", 5, 3);
    std::vector<Image> images;
    PngReader& reader = PngReader::Get();
    for (const auto& path : {folder / "halves.png", big, small}) {
        reader.Read(path, owner, [&](std::optional<Image> image, const std::string& why) {
            ASSERT_TRUE(image) << why;
            images.push_back(std::move(*image));
        }, 1);
    }
    for (const auto& path : {big, small}) {
        reader.Read(path, owner, [&](std::optional<Image> image, const std::string&) { images.push_back(std::move(*image)); },
                    300);
    }
    reader.Flush();
    ASSERT_EQ(images.size(), 5u);
    EXPECT_EQ(images[0].width, 2);
    EXPECT_EQ(images[0].height, 1);
    for (int x = 0; x < 2; ++x) {
        const std::uint8_t* pixel = &images[0].pixels[static_cast<std::size_t>(x) * 4];
        EXPECT_EQ(pixel[0], 255) << "clear pixels do not darken the colour";
        EXPECT_EQ(pixel[3], 128) << "half the footprint is clear";
    }
    EXPECT_EQ(images[1].width, 1);
    EXPECT_EQ(images[1].height, 1) << "the width follows the height, never below a pixel";
    EXPECT_EQ(images[2].height, 1);
    EXPECT_EQ(images[2].width, 2);
    EXPECT_EQ(images[3].width, 400);
    EXPECT_EQ(images[3].height, 300);
    EXPECT_TRUE(images[3].IsValid());
    EXPECT_TRUE(images[4].pixels == Pattern(5, 3).pixels) << "a picture already short enough comes as it is";
}

// Bytes already in memory (a download to check) take the same road as files:
// in the order asked, within the limits given, shrunk when asked.
TEST_F(PngReaderTest, BytesInMemoryAreDecodedOffTheFrameLikeFiles) {
    const std::filesystem::path file = Picture("file.png", 8, 8);
    PngLimits small;
    small.maxSide = 64;
    small.maxPixels = 64 * 64;
    std::vector<std::string> reported;
    const auto report = [&](std::optional<Image> image, const std::string& why) {
        reported.push_back(image ? std::to_string(image->width) + "x" + std::to_string(image->height) : why);
    };
    PngReader& reader = PngReader::Get();
    reader.Decode(EncodePng(Pattern(100, 40)), owner, report, 20);
    reader.Read(file, owner, report);
    reader.Decode(EncodePng(Pattern(100, 40)), owner, report, 0, small);
    reader.Decode({'n', 'o'}, owner, report);
    EXPECT_TRUE(reported.empty());
    reader.Flush();
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(reported[0], "50x20");
    EXPECT_EQ(reported[1], "8x8");
    EXPECT_EQ(reported[2], "the picture is 100x40, too large (at most 64 a side and 4096 pixels)");
    EXPECT_FALSE(reported[3].empty());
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
