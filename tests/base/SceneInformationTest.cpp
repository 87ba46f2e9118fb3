/*
 * Checks how ParseSceneInfor splits a scene listing into the common lists and a table of scenes,
 * with the deciphering of entries passed in as a function. One test traces a small listing by
 * hand; the other replays a folder of files and checks only what must hold for whatever they
 * contain.
 */
#include "engine/content/Cipher.h"
#include "base/SceneInformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The key must be the one given to EncryptEntry below, or the spa atlas would not come back as its
// plain name.
std::string Decipher(const std::string& entry) { return engine::DecryptEntry(entry, "Rwmt"); }

TEST(SceneInformationTest, SortsEntriesAndDropsDuplicates) {
    const std::string text = "Common Atlas/commonatlas.ab commonmockups.ab readme.txt\n"
                             "spa " + engine::EncryptEntry("Atlas/spaatlas.ab", "Rwmt") + " spamockups.ab spamockups.ab x\n"
                             "\n"
                             " orphan\n";
    const SceneTable table = ParseSceneInfor(text, Decipher);
    EXPECT_EQ(table.commonAtlases, (std::vector<std::string>{"Atlas/commonatlas.ab"}));
    EXPECT_EQ(table.commonTemplates, (std::vector<std::string>{"commonmockups.ab"}));
    // One scene means that "Common" went to its own lists, and that neither the blank line nor "
    // orphan", which has no name before its space, made an entry.
    ASSERT_EQ(table.scenes.size(), 1u);
    EXPECT_EQ(table.scenes.at("spa").resName, (std::vector<std::string>{"Atlas/spaatlas.ab"}));
    EXPECT_EQ(table.scenes.at("spa").mockupsName, (std::vector<std::string>{"spamockups.ab"}));
}

// Inputs the fuzzer found interesting, replayed on every run.
TEST(SceneInformationTest, CorpusParsesWithoutTrouble) {
    // Counted because a loop over an empty folder would pass without having parsed anything.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SALON_SCENE_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        // An empty file sets the fail bit on text here, which does no harm: str() still gives the
        // empty string to parse.
        text << in.rdbuf();
        const SceneTable table = ParseSceneInfor(text.str(), Decipher);
        for (const auto& [name, info] : table.scenes) {
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name, "Common");
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
