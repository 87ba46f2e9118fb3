/*
 * Checks how settings text becomes typed values, and what is told when it cannot. Parse keeps its
 * complaints about malformed lines in Problems, while a value of the wrong type is noticed only
 * when a getter asks for it, which logs a line and returns the caller's fallback. Load first
 * checks what kind of file the path names and how large it is, and explains a refusal through its
 * second argument.
 */
#include "engine/platform/IniFile.h"

#include "TempFolder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::IniFile;

namespace {

// A key above the first section is looked up by its bare name, the others as section.key.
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
    // Three lines are malformed: an unclosed bracket, no equals sign, and no key before one. The
    // two under [gate] are well formed, so they fail only when read as a number or a flag.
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

// Only a regular file of a settings file's size is read: a device would never
// end, a pipe with no writer would hold the start for ever.
TEST(IniFileTest, OnlyARegularFileUpToTheCapIsRead) {
    const test::TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Comment characters fill the file, so its size, 8 bytes over the cap, is the one ground for
    // refusal.
    std::ofstream(folder / "huge.ini") << "[game]\n" << std::string(IniFile::kMaxFileBytes, '#') << "\n";
    const std::string settings = "[gate]\nage_min = 21\n";
    // The settings take 20 bytes, so 65516 semicolons bring the file to exactly 65536, which must
    // still load.
    std::ofstream(folder / "at-the-cap.ini") << settings << std::string(IniFile::kMaxFileBytes - settings.size(), ';');
    ASSERT_EQ(std::filesystem::file_size(folder / "at-the-cap.ini"), IniFile::kMaxFileBytes);
    const std::pair<std::filesystem::path, const char*> refused[] = {
        {"/dev/zero", "/dev/zero is a device, not a settings file"},
        {folder / "pipe", "pipe is a pipe, not a settings file"},
        {folder / "huge.ini", "larger than a settings file may be (65536)"},
    };
    for (const auto& [path, says] : refused) {
        std::string why;
        EXPECT_FALSE(IniFile::Load(path, why)) << path;
        EXPECT_NE(why.find(says), std::string::npos) << why;
    }
    std::string why;
    const std::optional<IniFile> file = IniFile::Load(folder / "at-the-cap.ini", why);
    ASSERT_TRUE(file) << why;
    EXPECT_EQ(file->GetInt("gate.age_min", 0), 21);
}

} // namespace
