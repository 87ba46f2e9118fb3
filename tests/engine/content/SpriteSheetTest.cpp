/*
 * Checks how ReadSpriteSheet turns an XML atlas description into frames for an image of a given
 * size. It separates two kinds of failure: one bad element is skipped while the others are kept,
 * but text that is no atlas at all gives no result. Both must log exactly one line. A last test
 * runs stored sample files and requires the frames they yield to lie inside their image.
 */
#include "engine/content/SpriteSheet.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::string Atlas(const std::string& elements) { return "<TextureAtlas>" + elements + "</TextureAtlas>"; }

TEST(SpriteSheet, FramesComeInFileOrderWithTheirNamesAsWritten) {
    // Elements count whatever their tag is called, and numbers may have spaces around them or a
    // zero fraction. The second frame ends at 32 + 96 = 128 and 64 + 192 = 256, exactly the image
    // size.
    const auto frames = ReadSpriteSheet(Atlas(R"(<SubTexture name="ui/btn" x="0" y="0" width="32" height="64"/>
        <!-- a comment is not an element -->
        <sprite name="b" x=" 32 " y="64.0" width="96" height="192"/>)"), 128, 256, "t");
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ((*frames)[0].name, "ui/btn");
    EXPECT_EQ((*frames)[1].name, "b");
    EXPECT_EQ((*frames)[1].x, 32);
    EXPECT_EQ((*frames)[1].y, 64);
    EXPECT_EQ((*frames)[1].width, 96);
    EXPECT_EQ((*frames)[1].height, 192) << "a frame may reach the image's edges exactly";
}

TEST(SpriteSheet, AnElementThatCannotBeASpriteIsSkippedInOneLine) {
    // Against the 128 by 256 image, 120 + 16 = 136 and 250 + 8 = 258 are too far. Twice 2147483647
    // would become -2 in 32 bits and seem to fit, so the sum needs a wider type or another form of
    // check.
    const char* bad[] = {
        R"(<s name="a" x="120" y="0" width="16" height="8"/>)",          // leaves the image to the right
        R"(<s name="a" x="0" y="250" width="8" height="8"/>)",           // and below
        R"(<s name="a" x="-1" y="0" width="8" height="8"/>)",            // starts outside
        R"(<s name="a" x="0" y="0" width="-8" height="8"/>)",            // negative size
        R"(<s name="a" x="0" y="0" width="0" height="8"/>)",             // empty
        R"(<s name="a" x="2147483647" y="0" width="2147483647" height="8"/>)", // would wrap around in 32 bits
        R"(<s name="a" x="0" y="0" width="8"/>)",                        // missing height
        R"(<s x="0" y="0" width="8" height="8"/>)",                      // missing name
        R"(<s name="a" x="zero" y="0" width="8" height="8"/>)",          // not a number
        R"(<s name="a" x="1.5" y="0" width="8" height="8"/>)",           // not whole
        R"(<s name="a" x="1e40" y="0" width="8" height="8"/>)",          // out of range
        R"(<s name="a" x="nan" y="0" width="8" height="8"/>)",
    };
    for (const char* element : bad) {
        SCOPED_TRACE(element);
        LogCapture log;
        // A good element follows the bad one, showing that reading goes on after a skip.
        const auto frames = ReadSpriteSheet(Atlas(std::string(element) + R"(<s name="ok" x="0" y="0" width="8" height="8"/>)"),
                                            128, 256, "t");
        ASSERT_TRUE(frames);
        ASSERT_EQ(frames->size(), 1u);
        EXPECT_EQ((*frames)[0].name, "ok");
        EXPECT_EQ(log.Lines(), 1) << log.Text();
    }
}

TEST(SpriteSheet, TextThatIsNotADescriptionGivesNoneInOneLine) {
    for (const char* text : {"", "<TextureAtlas>", "<Atlas/>", "not xml at all", "<TextureAtlas></Other>"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(ReadSpriteSheet(text, 64, 64, "t"));
        EXPECT_EQ(log.Lines(), 1) << log.Text();
    }
}

// The fuzzer's seeds and finds (the first line of each is "WIDTHxHEIGHT"):
// every frame read from them lies inside its image.
TEST(SpriteSheet, TheCorpusGivesOnlyFramesInsideTheImage) {
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(SALON_SHEET_CORPUS_DIR)) {
        if (!item.is_regular_file()) continue;
        ++files;
        std::ifstream in(item.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(bytes.c_str(), "%dx%d", &width, &height), 2) << item.path();
        const LogCapture quiet;
        // The description starts after the first newline. Without one, npos + 1 is 0 and the whole
        // text is passed.
        const auto frames = ReadSpriteSheet(std::string_view(bytes).substr(bytes.find('\n') + 1), width, height, "corpus");
        for (const SheetFrame& f : frames.value_or(std::vector<SheetFrame>{})) {
            EXPECT_TRUE(f.width > 0 && f.height > 0 && f.x >= 0 && f.y >= 0 && f.x + f.width <= width &&
                        f.y + f.height <= height)
                << item.path();
        }
    }
    // Guards against the loop passing because the folder held nothing to check.
    EXPECT_GE(files, 2);
}

} // namespace
} // namespace engine
