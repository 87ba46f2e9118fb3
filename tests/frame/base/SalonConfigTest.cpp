/*
 * Feeds small settings texts through the ini parser into SalonConfig and checks both the values
 * that result and the warnings logged on the way. A LogCapture is opened before the reading so
 * that it catches the warnings, and the tests count its lines as well as search them, so an extra
 * or repeated warning also fails.
 */
#include "frame/base/SalonConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::IniFile;

namespace {

SalonConfig ReadConfig(const std::string& text) {
    // Reading starts from the defaults, so a key the text leaves out keeps its default value.
    SalonConfig config;
    config.Read(IniFile::Parse(text, "salon.ini"));
    return config;
}

TEST(SalonConfigTest, AByteOrderMarkDoesNotHideTheFirstSection) {
    engine::LogCapture log;
    // The three bytes are the UTF-8 byte order mark. Left in place, they would stand before the
    // bracket and the section would not be recognised.
    const SalonConfig config = ReadConfig("\xEF\xBB\xBF[gate]\nage_min = 21\n");
    EXPECT_EQ(config.gateAgeMin, 21);
    EXPECT_EQ(log.Lines(), 0) << log.Text();
}

TEST(SalonConfigTest, UnknownKeysAndSectionsAreNamedOnce) {
    engine::LogCapture log;
    const SalonConfig config = ReadConfig("[game]\ngrownup = no\nstoreid = x\n[gaet]\nage_min = 30\nage_max = 90\n");
    EXPECT_FALSE(config.isChild);
    EXPECT_EQ(config.gateAgeMin, 18) << "a misspelt section is not read";
    // One line for the unknown key and one for the unknown section; the two keys inside [gaet] get
    // none of their own.
    EXPECT_EQ(log.Lines(), 2) << log.Text();
    EXPECT_TRUE(log.Contains("unknown setting \"game.storeid\"")) << log.Text();
    EXPECT_TRUE(log.Contains("unknown section [gaet]")) << log.Text();
}

TEST(SalonConfigTest, ValuesOutOfRangeSayWhatIsUsedInstead) {
    struct Case {
        const char* text;
        const char* says;
    };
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
        EXPECT_GE(config.adFillRate, 0);
        EXPECT_LE(config.adFillRate, 1);
        EXPECT_GE(config.adLoadDelay, 0);
        EXPECT_GE(config.interstitialGap, 0);
        // A bad age pair is replaced as a whole: 60 and 40 become 18 and 100.
        EXPECT_LE(config.gateAgeMin, config.gateAgeMax);
    }
}

TEST(SalonConfigTest, AGarbageFileGivesABoundedNumberOfWarnings) {
    std::string garbage;
    for (int i = 0; i < 500; ++i) garbage += "[s" + std::to_string(i) + "]\nk" + std::to_string(i) + " = v\nnoise\n";
    engine::LogCapture log;
    const IniFile file = IniFile::Parse(garbage, "salon.ini");
    engine::LogBounded(file.Problems(), "lines could not be read");
    SalonConfig config;
    config.Read(file);
    // Two kinds of trouble occur 500 times each, unknown sections and unreadable lines. Each gives
    // ten lines and one for the other 490, so 2 x 11 = 22.
    EXPECT_LE(log.Lines(), 22) << "ten lines a kind and one counting the rest";
    EXPECT_TRUE(log.Contains("... and 490 more")) << log.Text();
}

} // namespace
