/*
 * Turns INI text into a SalonConfig and checks two results together: the fields it ends with, and
 * the lines written to the log. The tests mostly parse text in memory through ReadConfig; the
 * control-byte test goes through a real file and IniFile::Load. A LogCapture has to be alive
 * before the text is read, or its line counts would miss the warnings.
 */
#include "base/SalonConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using engine::IniFile;

namespace {

// Read works on a default-constructed config, so a setting that the text leaves out or that is
// refused still shows its default to the caller.
SalonConfig ReadConfig(const std::string& text) {
    SalonConfig config;
    config.Read(IniFile::Parse(text, "salon.ini"));
    return config;
}

// A file saved again and again by an editor that adds a mark each time, or two
// files joined together, still reads as the grown-up wrote it.
TEST(SalonConfigTest, ByteOrderMarksDoNotHideTheLinesTheyStart) {
    // The last text splits its literal before "age_min" because a hex escape takes in as many hex
    // digits as follow: unsplit, the "a" would become part of \xBF. A "[" is no hex digit, so the
    // marks before "[gate]" need no split.
    const char* texts[] = {
        "\xEF\xBB\xBF[gate]\nage_min = 21\n",
        "\xEF\xBB\xBF\xEF\xBB\xBF[gate]\nage_min = 21\n",
        "[game]\ngrownup = yes\n\xEF\xBB\xBF[gate]\n\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "age_min = 21\n",
    };
    for (const char* text : texts) {
        // A fresh capture for each text keeps the count of zero about that text alone.
        engine::LogCapture log;
        const SalonConfig config = ReadConfig(text);
        EXPECT_EQ(config.gateAgeMin, 21) << text;
        EXPECT_EQ(log.Lines(), 0) << log.Text();
    }
}

// A NUL or another control byte inside a value would reach the log and the
// game's addresses raw: its line is refused, named by its number, and the
// default stays.
TEST(SalonConfigTest, AControlByteInAValueIsNeverLoggedRaw) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "[game]\ncatalogue_host = https://a\0b.example\n"s,
        "[game]\nstore_id = com.\x1b[31mred\n"s,
        "[gate]\nage_min = 2\x7f" "1\n"s,
    };
    const test::TempFolder folder;
    for (const std::string& text : texts) {
        // The stream is a temporary, closed and flushed at the end of this statement, so Load
        // finds the whole text. Truncating drops the text of the round before, and binary mode
        // keeps the bytes as given.
        std::ofstream(folder / "salon.ini", std::ios::binary | std::ios::trunc) << text;
        engine::LogCapture log;
        std::string why;
        const std::optional<IniFile> file = IniFile::Load(folder / "salon.ini", why);
        ASSERT_TRUE(file) << why;
        SalonConfig config;
        config.Read(*file);
        // Each text tries to set just one of these three fields; checking them all also shows that
        // a refused line does not spill into another setting.
        EXPECT_TRUE(config.catalogueHost.empty());
        EXPECT_EQ(config.bundleID, SalonConfig{}.bundleID);
        EXPECT_EQ(config.gateAgeMin, 18);
        EXPECT_TRUE(log.Contains("salon.ini:2: the line holds the control byte 0x")) << log.Text();
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        // The newline is let through because it separates log lines. The cast matters where char
        // is signed: bytes from 0x80 up would be negative there and fail the comparison.
        for (const char c : log.Text()) {
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << "a raw control byte was logged";
        }
    }
}

TEST(SalonConfigTest, UnknownKeysAndSectionsAreNamedOnce) {
    engine::LogCapture log;
    const SalonConfig config = ReadConfig("[game]\ngrownup = no\nstoreid = x\n[gaet]\nage_min = 30\nage_max = 90\n");
    EXPECT_FALSE(config.isChild);
    EXPECT_EQ(config.gateAgeMin, 18) << "a misspelt section is not read";
    // The misspelt section costs one line although it holds two keys; the second line is for
    // "storeid".
    EXPECT_EQ(log.Lines(), 2) << log.Text();
    EXPECT_TRUE(log.Contains("unknown setting \"game.storeid\"")) << log.Text();
    EXPECT_TRUE(log.Contains("unknown section [gaet]")) << log.Text();
}

TEST(SalonConfigTest, ValuesOutOfRangeSayWhatIsUsedInstead) {
    struct Case {
        const char* text;
        const char* says;
    };
    // A number outside its range goes to the nearest bound, so 1.5 becomes 1 and -0.5 becomes 0.
    // The two ages are judged as a pair: 60 and 40 are not swapped, both fall back to 18 and 100.
    const Case cases[] = {
        {"[ads]\nfill_rate = 1.5\n", "ads.fill_rate must be from 0 to 1; using 1"},
        {"[ads]\nfill_rate = -0.5\n", "ads.fill_rate must be from 0 to 1; using 0"},
        {"[ads]\nload_delay = -2\n", "ads.load_delay cannot be negative; using 0"},
        {"[ads]\ninterstitial_gap = -30\n", "ads.interstitial_gap cannot be negative; using 0"},
        {"[gate]\nage_min = -5\n", "using 18 and 100"},
        {"[gate]\nage_min = 60\nage_max = 40\n", "using 18 and 100"},
        {"[content]\ncipher_key = abc\n", "4 characters; using the shipped key"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const SalonConfig config = ReadConfig(c.text);
        EXPECT_EQ(log.Lines(), 1) << c.text << log.Text();
        EXPECT_TRUE(log.Contains(c.says)) << c.text << log.Text();
        // These bounds are checked after each case, also for settings its text did not touch.
        EXPECT_GE(config.adFillRate, 0);
        EXPECT_LE(config.adFillRate, 1);
        EXPECT_GE(config.adLoadDelay, 0);
        EXPECT_GE(config.interstitialGap, 0);
        EXPECT_LE(config.gateAgeMin, config.gateAgeMax);
    }
}

TEST(SalonConfigTest, AGarbageFileGivesABoundedNumberOfWarnings) {
    std::string garbage;
    for (int i = 0; i < 500; ++i) garbage += "[s" + std::to_string(i) + "]\nk" + std::to_string(i) + " = v\nnoise\n";
    engine::LogCapture log;
    const IniFile file = IniFile::Parse(garbage, "salon.ini");
    // Parse keeps the unreadable lines in Problems(); they reach the log through this call, so it
    // must come after the capture is opened.
    engine::LogBounded(file.Problems(), "lines could not be read");
    SalonConfig config;
    config.Read(file);
    // Two kinds of trouble are counted, the 500 "noise" lines and the 500 unknown sections, each
    // giving 10 lines and one for the rest: 2 * 11 = 22. The rest is 500 - 10 = 490. Keys inside
    // an unknown section add no lines of their own.
    EXPECT_LE(log.Lines(), 22) << "ten lines a kind and one counting the rest";
    EXPECT_TRUE(log.Contains("... and 490 more")) << log.Text();
}

} // namespace
