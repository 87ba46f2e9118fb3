/*
 * Checks how MoreCatalogue::Read turns downloaded text into a list of games. The tests feed it
 * JSON literals or built strings and look at the result: no catalogue at all for text that is not
 * a list or is too large, otherwise the entries that passed the id check, with their texts
 * shortened. Nothing is shared between the tests.
 */
#include "more/MoreCatalogue.h"

#include <gtest/gtest.h>

#include <string>

// Numbers become their digits (7 gives "7", 12 gives "12"), while an array gives an empty text
// without losing the entry. The second entry's Version "8" is passed over.
TEST(MoreCatalogue, ReadsEveryMemberAsTextAndTheVersionFromTheFirstEntry) {
    auto catalogue = MoreCatalogue::Read(R"( [{"Version": 7, "mainID": "a1", "EnglishInfo": "Hi", "ChineseInfo": "你好",
        "DownLoadPath": "com.x.a"}, {"Version": "8", "mainID": 12, "EnglishInfo": ["not", "text"]}] )");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->Version, "7");
    ASSERT_EQ(catalogue->entries.size(), 2u);
    EXPECT_EQ(catalogue->entries[0].ChineseInfo, "你好");
    EXPECT_EQ(catalogue->entries[0].DownLoadPath, "com.x.a");
    EXPECT_EQ(catalogue->entries[1].mainID, "12");
    EXPECT_EQ(catalogue->entries[1].EnglishInfo, "");
}

TEST(MoreCatalogue, RefusesWhatIsNoListOfGames) {
    // In turn: empty text, a web page, an object instead of an array, an array that is not closed,
    // and plain words.
    for (const char* text : {"", "<html>404</html>", "{\"mainID\": \"a\"}", "[{\"mainID\": \"a\"}", "  nonsense"}) {
        EXPECT_FALSE(MoreCatalogue::Read(text)) << text;
    }
}

TEST(MoreCatalogue, SkipsEveryIdThatCouldNameMoreThanOnePlainFile) {
    const std::string longId(MoreCatalogue::kMaxIdLength + 1, 'a');
    const char* hostile[] = {"../../x", "..", ".", "a/b", "a\\\\b", "/etc/passwd", "a b", "a.png", "", "a%2F..",
                             "é", "a\\u0000b"};
    std::string text = "[";
    for (const char* id : hostile) text += std::string("{\"mainID\": \"") + id + "\"},";
    // Adds an id one character over the limit, a boolean id and a bare number, so one usable entry
    // remains.
    text += "{\"mainID\": \"" + longId + "\"}, {\"mainID\": true}, 5, {\"mainID\": \"Good_id-2\"}]";
    auto catalogue = MoreCatalogue::Read(text);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->entries.size(), 1u);
    EXPECT_EQ(catalogue->entries[0].mainID, "Good_id-2");
    EXPECT_TRUE(MoreCatalogue::IsSafeId(std::string(MoreCatalogue::kMaxIdLength, 'z')));
}

TEST(MoreCatalogue, KeepsOnlyThePageSizedHeadOfAHugeList) {
    std::string text = "[";
    for (int i = 0; i < 10000; ++i) text += (i ? "," : "") + std::string("{\"mainID\": \"g") + std::to_string(i) + "\"}";
    text += "]";
    auto catalogue = MoreCatalogue::Read(text);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->entries.size(), MoreCatalogue::kMaxEntries);
    EXPECT_EQ(catalogue->entries.back().mainID, "g" + std::to_string(MoreCatalogue::kMaxEntries - 1));
}

// No text of a cell is drawn huge: a description is cut to what a cell could
// show, between characters; a catalogue no real one reaches is not parsed at all.
TEST(MoreCatalogue, CutsLongDescriptionsAndRefusesAHugeCatalogue) {
    std::string longChinese;
    while (longChinese.size() < 3 * MoreCatalogue::kMaxInfoBytes) longChinese += "阳光";
    auto catalogue = MoreCatalogue::Read(R"([{"mainID": "a", "ChineseInfo": ")" + longChinese + R"(", "EnglishInfo": ")" +
                                         std::string(100000, 'e') + "\"}]");
    ASSERT_TRUE(catalogue);
    const MoreEntry& entry = catalogue->entries.at(0);
    EXPECT_EQ(entry.EnglishInfo, std::string(MoreCatalogue::kMaxInfoBytes, 'e'));
    EXPECT_LE(entry.ChineseInfo.size(), MoreCatalogue::kMaxInfoBytes);
    // Characters of three bytes leave at most two bytes of the limit unused: a limit of 100 would
    // keep 99.
    EXPECT_GT(entry.ChineseInfo.size(), MoreCatalogue::kMaxInfoBytes - 3);
    EXPECT_TRUE(longChinese.starts_with(entry.ChineseInfo));
    EXPECT_EQ(entry.ChineseInfo.size() % 3, 0u) << "cut between characters, each of three bytes";

    // The padding is spaces between two elements, which JSON allows, so size is the sole ground
    // for refusing this text.
    const std::string huge = "[{\"mainID\": \"a\"}," + std::string(MoreCatalogue::kMaxTextBytes, ' ') + "{}]";
    EXPECT_FALSE(MoreCatalogue::Read(huge));
}
