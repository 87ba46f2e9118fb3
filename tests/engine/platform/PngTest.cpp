/*
 * Checks the encoding, decoding and writing of PNG pictures held as four bytes a pixel. Gradient
 * makes the sample pictures, which go through EncodePng and back, or are cut, altered or held
 * against limits to see them refused. Refusals are checked for their message as well as their
 * result: some calls log one line, others hand the reason back in a string. File tests also look
 * at the folder, where neither a partial picture nor a temporary file may remain.
 */
#include "engine/platform/Png.h"

#include "PngFixtures.h"
#include "TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using engine::DecodePng;
using engine::EncodePng;
using engine::Image;
namespace fs = std::filesystem;

// Colours change along both axes, so swapped rows, columns or channels would show: pixel (6, 4) is
// 222, 212, 110 with alpha 251. The first column is fully clear but keeps its colour, so a codec
// that blanked clear pixels would fail the round trip.
Image Gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(x * 37));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 53));
            image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 11));
            image.pixels.push_back(static_cast<std::uint8_t>(x == 0 ? 0 : 255 - y));
        }
    }
    return image;
}

TEST(Png, EncodeDecodeRoundTrip) {
    const Image original = Gradient(7, 5);
    const std::vector<std::uint8_t> bytes = EncodePng(original);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    const std::optional<Image> decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(Png, BadFilesAreRefused) {
    const std::vector<std::uint8_t> good = EncodePng(Gradient(16, 16));
    std::vector<std::uint8_t> badChecksum = good;
    // Byte 18 lies in the width, bytes 16 to 19 of the file. Flipping its lowest bit turns 16 into
    // 272, still a believable size, so it is the checksum that must give the change away.
    badChecksum[18] ^= 0x01;
    const std::string text = "not a picture at all";
    // The last three carry a claimed size at odds with the limits: one by its side, one by its 256
    // million pixels, one by having no width.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"header checksum", badChecksum},
        {"wider than any side allowed", test::PngClaimingSize(100000, 1)},
        {"too many pixels", test::PngClaimingSize(16000, 16000)},
        {"zero width", test::PngClaimingSize(0, 2)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        engine::LogCapture capture;
        EXPECT_FALSE(DecodePng(bytes).has_value());
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    }
}

TEST(Png, CallerLimitsApply) {
    const std::vector<std::uint8_t> bytes = EncodePng(Gradient(20, 10));
    engine::LogCapture capture;
    // The picture is 20 wide and has 200 pixels. A side limit of 19 or a pixel limit of 199
    // refuses it, while limits of exactly 20 and 200 let it pass.
    EXPECT_FALSE(DecodePng(bytes, {19, 1000}).has_value());
    EXPECT_FALSE(DecodePng(bytes, {64, 199}).has_value());
    EXPECT_TRUE(DecodePng(bytes, {20, 200}).has_value());
}

// A picture from outside is judged by its header and its length before any
// pixel is decoded, and a refusal for size says so.
TEST(Png, TheHeaderAndTheLengthAreCheckedBeforeAnyPixel) {
    engine::PngLimits logo;
    logo.maxSide = 512;
    logo.maxPixels = 512 * 512;
    logo.maxFileBytes = 4096;
    test::TempFolder folder;
    const std::vector<std::uint8_t> whole = EncodePng(Gradient(4, 4));
    const std::string html = "<html><body>Not found, but sent as a picture</body></html>";
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Part of the expected reason, not the whole message, so a case fixes only the words that
        // matter.
        const char* says; // empty when the file passes
    } cases[] = {
        {"within", EncodePng(Image{512, 8, std::vector<std::uint8_t>(512 * 8 * 4, 90)}), ""},
        {"a bomb declaring 5792x5792", test::PngClaimingSize(5792, 5792), "5792x5792, too large (at most 512 a side"},
        {"one side too long", test::PngClaimingSize(513, 1), "too large"},
        {"a file over the length allowed", test::NoisyPng(40, 40), "bytes, too large (at most 4096)"},
        {"cut inside its header", {whole.begin(), whole.begin() + 20}, "end of stream"},
        {"an error page", {html.begin(), html.end()}, "signature"},
    };
    for (const auto& [what, bytes, says] : cases) {
        SCOPED_TRACE(what);
        // Every case uses the same name, so the old content must be cut off or a longer earlier
        // file would leave its tail behind.
        const fs::path file = folder / "picture.png";
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string inMemory, onDisk, decoding;
        const bool passes = std::string(says).empty();
        // The three ways in must agree: the header in memory, the header on disk, and the full
        // decode. The equal messages below also mean that the one for a file does not name its
        // path.
        EXPECT_EQ(engine::PngHeaderWithin(bytes, logo, inMemory), passes);
        EXPECT_EQ(engine::PngFileHeaderWithin(file, logo, onDisk), passes);
        EXPECT_EQ(DecodePng(bytes, logo, decoding).has_value(), passes);
        if (passes) continue;
        EXPECT_NE(inMemory.find(says), std::string::npos) << inMemory;
        EXPECT_EQ(onDisk, inMemory);
        EXPECT_EQ(decoding, inMemory);
    }
}

TEST(Png, InvalidImagesAreNotEncoded) {
    // One byte short of the 64 that a 4x4 picture needs; encoding it unchecked would read past the
    // end.
    Image shortPixels = Gradient(4, 4);
    shortPixels.pixels.pop_back();
    Image noWidth;
    noWidth.height = 3;
    for (const Image& image : {shortPixels, noWidth}) {
        engine::LogCapture capture;
        EXPECT_TRUE(EncodePng(image).empty());
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    }
}

TEST(Png, WriteFileReplacesWholeFilesOnly) {
    test::TempFolder folder;
    const fs::path path = folder / "photo.png";
    ASSERT_TRUE(engine::WritePngFile(path, Gradient(3, 3)));
    const Image second = Gradient(9, 4);
    // Written over an existing picture of another size, so leftovers of the first would spoil the
    // decode.
    ASSERT_TRUE(engine::WritePngFile(path, second));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<Image> decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, second.pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left beside the picture";

    engine::LogCapture capture;
    EXPECT_FALSE(engine::WritePngFile(folder / "missing-folder" / "photo.png", second));
    // An image without pixels must be refused before its target is created, so no empty bad.png
    // appears.
    EXPECT_FALSE(engine::WritePngFile(folder / "bad.png", Image{}));
    EXPECT_EQ(capture.Lines(), 2) << capture.Text();
    EXPECT_FALSE(fs::exists(folder / "bad.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

} // namespace
