/*
 * Checks font lookup, text drawing and measuring, and UTF-8 decoding and encoding. The font tests
 * get a font by name or as the default, then compare what RenderText draws with what MeasureText
 * reports. A LogCapture counts the lines logged while it exists, so the place where a test creates
 * it decides which calls it judges.
 */
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// How many pixels of the texture are at least half covered.
int InkedPixels(const Texture& texture) {
    int count = 0;
    // Pixels take four bytes with alpha last, so the walk starts at byte 3 and steps by 4.
    for (size_t i = 3; i < texture.Pixels().pixels.size(); i += 4) count += texture.Pixels().pixels[i] >= 128 ? 1 : 0;
    return count;
}

struct ScriptCase {
    const char* script;
    const char* pattern;
    const char* text;
};

TEST(FontTest, EveryScriptRendersWithItsFont) {
    const ScriptCase cases[] = {
        {"Latin", "DejaVu Sans", "Sunny Salon"},
        {"Cyrillic", "DejaVu Sans", "Солнечный салон"},
        {"Chinese", "WenQuanYi Micro Hei", "阳光沙龙"},
        {"Japanese", "WenQuanYi Micro Hei", "こんにちは、サロン"},
        {"Korean", "WenQuanYi Micro Hei", "안녕하세요 살롱"},
    };
    for (const ScriptCase& c : cases) {
        auto font = Font::Find(c.pattern);
        ASSERT_NE(font, nullptr) << c.script;
        // Find falls back to the default font for an unknown name, so a non-null font proves
        // little. This check shows that the face found covers the script.
        EXPECT_TRUE(font->HasGlyphs(c.text)) << c.script << " in " << font->FilePath();
        auto texture = font->RenderText(c.text, 32);
        ASSERT_NE(texture, nullptr) << c.script;
        EXPECT_GT(texture->Width(), 32) << c.script;
        EXPECT_GE(texture->Height(), 32) << c.script;
        // A texture of the right size could still be blank, so the ink is counted too.
        EXPECT_GT(InkedPixels(*texture), 50) << c.script;
        const Vec2 measured = font->MeasureText(c.text, 32);
        EXPECT_EQ(measured.x, static_cast<float>(texture->Width())) << c.script;
        EXPECT_EQ(measured.y, static_cast<float>(texture->Height())) << c.script;
    }
}

TEST(FontTest, HasGlyphsTellsTheFontsApart) {
    auto latin = Font::Default();
    auto cjk = Font::Find("WenQuanYi Micro Hei");
    EXPECT_NE(latin->FilePath(), cjk->FilePath());
    EXPECT_TRUE(latin->HasGlyphs("Привет, hello\n"));
    EXPECT_FALSE(latin->HasGlyphs("你好"));
    EXPECT_TRUE(cjk->HasGlyphs("你好"));
    EXPECT_EQ(Font::FindCovering("DejaVu Sans", "你好")->FilePath(), cjk->FilePath())
        << "a text the face cannot show goes to a font that can";
    // Compares pointers, not paths: a face that covers the text must come back as the very object
    // Default returned.
    EXPECT_EQ(Font::FindCovering("DejaVu Sans", "Hello"), latin);
}

TEST(FontTest, UnknownFontFallsBackToTheDefaultWithOneLine) {
    LogCapture log;
    auto font = Font::Find("No Such Typeface 4711");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FilePath(), Font::Default()->FilePath());
    // The line comes once per name, so a name looked up before the capture began would give 0
    // here.
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("No Such Typeface 4711"));
    Font::Find("No Such Typeface 4711");
    EXPECT_EQ(log.Lines(), 1) << "logged once per name";
    EXPECT_NE(font->RenderText("still draws", 20), nullptr);
}

TEST(FontTest, InvalidUtf8RendersWithReplacementsAndLogsOnce) {
    auto font = Font::Find("DejaVu Sans Mono");
    LogCapture log;
    const std::string bad = std::string("ab") + "\xC3" + "\xFF" + "cd" + "\xE4\xBD";
    auto texture = font->RenderText(bad, 24);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(InkedPixels(*texture), 20);
    // Each bad byte becomes its own U+FFFD: C3 and FF give two before "cd", and the cut-short E4
    // BD gives two after it. The literal is split before "cd" because a hex escape would otherwise
    // take in the c and d as digits.
    EXPECT_EQ(font->MeasureText(bad, 24).x, font->MeasureText("ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd\xEF\xBF\xBD\xEF\xBF\xBD", 24).x);
    font->RenderText(bad, 24);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
}

TEST(FontTest, LinesBreakAtNewlinesAndToFitTheWrapWidth) {
    auto font = Font::Default();
    const Vec2 one = font->MeasureText("Sunny", 24);
    const Vec2 two = font->MeasureText("Sunny\nSalon", 24);
    EXPECT_GT(two.y, one.y * 1.5f);
    const Vec2 wrapped = font->MeasureText("one two three four five six", 24, 120);
    EXPECT_LE(wrapped.x, 120);
    // More than 2.5 single-line heights means the text wrapped onto at least three lines.
    EXPECT_GT(wrapped.y, one.y * 2.5f);
    auto centred = font->RenderText("a\nwide line", 24, TextAlign::Center);
    auto left = font->RenderText("a\nwide line", 24, TextAlign::Left);
    ASSERT_NE(centred, nullptr);
    ASSERT_NE(left, nullptr);
    // The short first line starts further right when centred.
    auto firstInkColumn = [](const Texture& t) {
        for (int x = 0; x < t.Width(); ++x) {
            // Only the upper half is scanned, to stay on the short first line; the wide second
            // line would hide the shift.
            for (int y = 0; y < t.Height() / 2; ++y) {
                if (t.GetPixel(x, y).a > 0.5f) return x;
            }
        }
        return -1;
    };
    EXPECT_GT(firstInkColumn(*centred), firstInkColumn(*left) + 20);
}

TEST(FontTest, EmptyTextAndBadSizesDrawNothing) {
    auto font = Font::Default();
    // Rendered before the capture exists, so the one line counted below belongs to size 0.
    EXPECT_EQ(font->RenderText("", 24), nullptr);
    LogCapture log;
    EXPECT_EQ(font->RenderText("x", 0), nullptr);
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_EQ(font->MeasureText("", 24).x, 0);
}

TEST(Utf8Test, DecodesAndReplacesBadSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
        bool valid;
    };
    const Case cases[] = {
        {"aЖ你😀", U"aЖ你😀", true},
        {"\xC3", U"\uFFFD", false},                  // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},        // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false}, // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false}, // past U+10FFFF
        {"x\xFFy", U"x\uFFFDy", false},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // Decoding fills the output even when it returns false, so the result and the text are
        // both checked.
        EXPECT_EQ(DecodeUtf8(c.text, decoded), c.valid) << c.text;
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
    // Covers encoded lengths of one, two, three and four bytes, then U+FFFD itself, which encodes
    // like any other character.
    EXPECT_EQ(EncodeUtf8(U"aЖ你😀\uFFFD"), "aЖ你😀\xEF\xBF\xBD");
}

} // namespace
