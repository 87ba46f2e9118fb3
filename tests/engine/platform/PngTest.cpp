/*
 * Checks the PNG encoder and decoder against each other and against damaged input. Gradient
 * supplies the pictures, ClaimingSize alters the header of an encoded one, and the tests compare
 * pixels or expect a refusal. LogCapture counts log lines where a refusal must leave exactly one,
 * and the file test works in a temporary folder.
 */
#include "engine/platform/Png.h"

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

// Fills rows from the top, four bytes a pixel, with a different slope per channel so that swapped
// channels or axes show up. Values wrap at 256: x = 7 gives 259, stored as 3. The first column has
// alpha 0 but keeps its colour, as in (0, 53, 11, 0) at y = 1, so a codec that dropped the colour
// of clear pixels would fail the round trip.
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

// Computes the CRC-32 that PNG chunks carry, one bit at a time. The subtraction yields all ones
// when the low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first, so at + 4 must not pass the end. 100000 is
// 0x000186A0 and becomes 00 01 86 A0.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A real file whose header claims another size, with a correct checksum, as a hostile file would.
std::vector<std::uint8_t> ClaimingSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = EncodePng(Gradient(2, 2));
    // Signature (8), then the header chunk: length (4), "IHDR" (4), width, height, ..., CRC at 29.
    PutBigEndian(bytes, 16, width);
    PutBigEndian(bytes, 20, height);
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, ending where the checksum starts. It must be computed after both sizes are
    // written, or the file could be refused for its checksum instead of its size.
    PutBigEndian(bytes, 29, Crc32(bytes.data() + 12, 17));
    return bytes;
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
    // Byte 18 is the second lowest byte of the width, so 16 becomes 272 while the stored checksum
    // still belongs to 16.
    badChecksum[18] ^= 0x01;
    const std::string text = "not a picture at all";
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"header checksum", badChecksum},
        {"wider than any side allowed", ClaimingSize(100000, 1)},
        {"too many pixels", ClaimingSize(16000, 16000)},
        {"zero width", ClaimingSize(0, 2)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A fresh capture for each case keeps the count at one line per refusal.
        engine::LogCapture capture;
        EXPECT_FALSE(DecodePng(bytes).has_value());
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    }
}

TEST(Png, CallerLimitsApply) {
    const std::vector<std::uint8_t> bytes = EncodePng(Gradient(20, 10));
    engine::LogCapture capture;
    // The picture is 20 wide and has 200 pixels. The first limit fails on the side, the second on
    // the pixel count, and the third shows that both limits are inclusive.
    EXPECT_FALSE(DecodePng(bytes, {19, 1000}).has_value());
    EXPECT_FALSE(DecodePng(bytes, {64, 199}).has_value());
    EXPECT_TRUE(DecodePng(bytes, {20, 200}).has_value());
}

TEST(Png, InvalidImagesAreNotEncoded) {
    Image shortPixels = Gradient(4, 4);
    // A 4 by 4 picture needs 64 bytes, and this leaves 63.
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
    // The path already exists by now, so this write has to replace the first picture.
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
    EXPECT_FALSE(engine::WritePngFile(folder / "bad.png", Image{}));
    EXPECT_EQ(capture.Lines(), 2) << capture.Text();
    EXPECT_FALSE(fs::exists(folder / "bad.png"));
    // Still just photo.png: the failed writes created neither the missing folder nor a partial
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

} // namespace
