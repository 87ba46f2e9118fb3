/*
 * Parses settings text into an IniFile and reads it back through typed getters that take a
 * fallback. Lines that make no sense are collected while parsing, whereas a value of the wrong
 * kind comes to light only when a getter asks for it.
 */
#include "engine/platform/IniFile.h"

#include "TempFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::IniFile;

namespace {

// Keys are looked up as "section.key", or bare when they stand above the first section. The
// fallbacks differ from the stored values, so a lookup that misses cannot pass.
TEST(IniFileTest, ReadsSectionsValuesAndComments) {
    const IniFile f = IniFile::Parse("# settings\n"
                                     "top = 1\n"
                                     "[game]\n"
                                     "grownup = no   # a child plays\n"
                                     "store_id = \"com.example.salon\"\n"
                                     "  [ ads ]  \n"
                                     "fill_rate=0.25\n"
                                     "; nothing\n");
    EXPECT_TRUE(f.Problems().empty());
    EXPECT_EQ(f.GetInt("top", 0), 1);
    EXPECT_FALSE(f.GetBool("game.grownup", true));
    EXPECT_EQ(f.GetString("game.store_id"), "com.example.salon");
    EXPECT_DOUBLE_EQ(f.GetDouble("ads.fill_rate", 1), 0.25);
    EXPECT_EQ(f.GetString("game.missing", "fallback"), "fallback");
}

TEST(IniFileTest, BadLinesAndBadValuesAreReportedAndFallBack) {
    // Three lines are problems: the unclosed "[game", "novalue" without an equals sign, and "= 3"
    // without a key. The two bad values under [gate] are not counted here.
    const IniFile f = IniFile::Parse("[game\nnovalue\n= 3\n[gate]\nage_min = eighteen\nflag = maybe\n");
    EXPECT_EQ(f.Problems().size(), 3u);
    engine::LogCapture log;
    EXPECT_EQ(f.GetInt("gate.age_min", 18), 18);
    EXPECT_TRUE(f.GetBool("gate.flag", true));
    EXPECT_EQ(log.Lines(), 2);
}

TEST(IniFileTest, LoadSaysWhyAFileCannotBeRead) {
    const test::TempFolder folder;
    std::string why;
    EXPECT_FALSE(IniFile::Load(folder.Path(), why));
    EXPECT_NE(why.find("is a folder, not a settings file"), std::string::npos) << why;
    EXPECT_FALSE(IniFile::Load(folder / "missing.ini", why));
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
}

} // namespace
