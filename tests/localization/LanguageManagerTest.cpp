/*
 * Checks the language table and the manager that serves it, first on the shipped resources and
 * then on small damaged tables written to a temporary folder. Manager tests go through Start,
 * which makes a new engine, configures the manager with a store and a language and only then asks
 * for the instance. Texts, fonts and voice folders are read from that instance, often next to a
 * log capture, so a fallback must give the right text and also be reported the expected number of
 * times. The tests of the start language need no engine, because they pass in a made-up
 * environment.
 */
#include "localization/LanguageManager.h"

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/content/ContentReport.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every key the game's pages show.
const std::vector<std::string> kKeys = {
    "Language", "Rate Us", "Service Terms", "Privacy Policy", "tipinfo", "Are you a grown-up?",
    "Please enter your year of birth.", "Message", "DailyBonus", "rewardmore", "rewardtoday", "Claim",
    "Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7",
    "notEnoughDiamonds", "rate", "rate1", "rate2", "spa", "hairstyle", "makeup", "dressup",
};

// Each language's name for itself, as the language button shows it.
const std::map<std::string, std::string> kOwnNames = {
    {"English", "English"},       {"German", "Deutsch"},           {"French", "Français"},
    {"Dutch", "Nederlands"},      {"Spanish", "Español"},          {"Portuguese", "Português"},
    {"Italian", "Italiano"},      {"ChineseSimplified", "简体中文"}, {"ChineseTraditional", "繁體中文"},
    {"Russian", "Русский"},       {"Japanese", "日本語"},           {"Korean", "한국어"},
};

// The parent folders come first, because an ofstream does not create them. Binary mode keeps the
// line ends as given, and the temporary stream closes at the end of its statement, so the file is
// complete on return.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The map moves into the lambda, so the reader owns its values. A variable that is not in the map
// reads as unset, which keeps the settings of the machine running the tests out of the result.
engine::EnvironmentReader Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

class LanguageManagerTest : public salon_test::EngineTest {
protected:
    // A member rather than a local, because Configure is given its address. Tests also load the
    // expected font from this same store.
    engine::ResourceStore shipped{SALON_RESOURCES_DIR};

    // A fresh manager on the shipped table, started in the given language: a new run, so a new engine.
    LanguageManager& Start(const std::string& language, engine::ResourceStore* store = nullptr) {
        // The order matters: store and language are set on the new engine before its manager is
        // asked for. A test may call Start several times, each call being a run of its own.
        NewEngine();
        LanguageManager::Configure(store != nullptr ? store : &shipped, language);
        return LanguageManager::Instance();
    }
};

TEST_F(LanguageManagerTest, TheTableHoldsEveryKeyInEveryLanguage) {
    EXPECT_EQ(LanguageManager::LanguageNames().size(), kOwnNames.size());
    LanguageManager& manager = Start("English");
    // The table is an object whose "Language" array holds one object, and that object maps each
    // language name to its section.
    const auto& sections = manager.UIjd["Language"][0];
    EXPECT_EQ(sections.size(), kOwnNames.size()) << "no language beyond the twelve";
    // Capturing starts after the first load, so only switching languages and looking up texts can
    // add lines.
    engine::LogCapture log;
    for (const std::string& language : LanguageManager::LanguageNames()) {
        SCOPED_TRACE(language);
        manager.setLangeuage(language);
        std::set<std::string> keysInTable;
        for (const auto& [key, value] : manager.GetUILanguage().items()) {
            keysInTable.insert(key);
            EXPECT_TRUE(value.is_string()) << key;
        }
        // Comparing sets finds a missing key as well as an extra one; equal counts alone would
        // accept one key swapped for another.
        EXPECT_EQ(keysInTable, std::set<std::string>(kKeys.begin(), kKeys.end())) << "exactly the game's keys";
        for (const std::string& key : kKeys) EXPECT_FALSE(manager.GetTargetStr(key).empty()) << key;
        // Catches a section stored under the wrong language name, which the key comparison would
        // accept.
        EXPECT_EQ(manager.GetTargetStr("Language"), kOwnNames.at(language));
        for (int day = 1; day <= 7; ++day) {
            const std::string text = manager.GetTargetStr("Day" + std::to_string(day));
            // The text for Day3 must contain a 3. The bare key "Day3" would pass here too, so the
            // log count after the loop is what rules out a fallback.
            EXPECT_NE(text.find(std::to_string(day)), std::string::npos) << text;
        }
    }
    EXPECT_EQ(log.Lines(), 0) << "no text fell back: " << log.Text();
}

TEST_F(LanguageManagerTest, EachLanguageRendersWithItsFontWithoutMissingGlyphs) {
    engine::LogCapture log; // a font pattern that resolves to no installed font would log its fallback
    LanguageManager& manager = Start("English");
    for (const std::string& language : LanguageManager::LanguageNames()) {
        SCOPED_TRACE(language);
        manager.setLangeuage(language);
        const auto font = manager.GetFont();
        // Fatal, because the lines below dereference the font.
        ASSERT_NE(font, nullptr);
        for (const std::string& key : kKeys) {
            const std::string text = manager.GetTargetStr(key);
            EXPECT_TRUE(font->HasGlyphs(text)) << key << ": " << text << " in " << font->FilePath();
            EXPECT_NE(font->RenderText(text, 24, engine::TextAlign::Center, 400), nullptr) << key;
        }
    }
    EXPECT_EQ(log.Lines(), 0) << log.Text();
}

// One start of the game and what must follow from it. Font and voices are given apart from the
// name because languages share them: German has its own texts but uses the English font and the
// English voices.
struct StartCase {
    std::string deviceLanguage;
    std::string name;        // what GetLanguageName reports
    std::string dailyBonus;  // the text shown for "DailyBonus"
    std::string fontOf;      // the language whose font resource is used
    std::string voices;
};

TEST_F(LanguageManagerTest, StartsInTheDeviceLanguageOrInEnglish) {
    // Both Chinese variants share the Simplified font and the Chinese voices, but differ in their
    // texts. "Chinese" alone names neither variant and ends in English, as do unlisted names and
    // an empty one.
    const StartCase cases[] = {
        {"ChineseTraditional", "ChineseTraditional", "每日獎勵", "ChineseSimplified", "Chinese/"},
        {"ChineseSimplified", "ChineseSimplified", "每日奖励", "ChineseSimplified", "Chinese/"},
        {"German", "German", "Tagesbonus", "English", "English/"},
        {"Japanese", "Japanese", "デイリーボーナス", "Japanese", "English/"},
        {"Chinese", "English", "Daily Bonus", "English", "English/"},
        {"Arabic", "English", "Daily Bonus", "English", "English/"},
        {"Klingon", "English", "Daily Bonus", "English", "English/"},
        {"english", "English", "Daily Bonus", "English", "English/"},
        {"", "English", "Daily Bonus", "English", "English/"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE("device language \"" + c.deviceLanguage + "\"");
        LanguageManager& manager = Start(c.deviceLanguage);
        EXPECT_EQ(manager.GetLanguageName(), c.name);
        EXPECT_EQ(manager.GetTargetStr("DailyBonus"), c.dailyBonus);
        // Fonts are compared as pointers, so the store has to hand out the same object each time a
        // font resource is loaded.
        EXPECT_EQ(manager.GetFont(), shipped.LoadFont(LanguageManager::FontResourceOf(c.fontOf)));
        EXPECT_EQ(manager.GetVoiceFolder(), c.voices);
        EXPECT_FALSE(manager.GetisArabic());
    }
    // The font is kept in a variable because the next Start replaces the engine. Comparing file
    // paths shows which font was really found: one file for both Chinese variants, and another for
    // English.
    const auto traditional = Start("ChineseTraditional").GetFont();
    EXPECT_EQ(traditional->FilePath(), Start("ChineseSimplified").GetFont()->FilePath());
    EXPECT_NE(traditional->FilePath(), Start("English").GetFont()->FilePath());
}

TEST_F(LanguageManagerTest, AnUnlistedNameChangesOnlyTheReportedName) {
    LanguageManager& manager = Start("ChineseSimplified");
    const auto font = manager.GetFont();
    const std::string claim = manager.GetTargetStr("Claim");
    manager.setLangeuage("Arabic");
    EXPECT_EQ(manager.GetLanguageName(), "Arabic");
    // The voice folder follows the reported name, so it leaves "Chinese/" here, while texts and
    // font stay with the last listed language.
    EXPECT_EQ(manager.GetVoiceFolder(), "English/");
    EXPECT_EQ(manager.GetTargetStr("Claim"), claim);
    // Pins the actual text, since the comparison above would also hold if both lookups had
    // returned the same wrong one.
    EXPECT_EQ(manager.GetTargetStr("Claim"), "领取");
    EXPECT_EQ(manager.GetFont(), font);
    // A listed name still takes effect after an unlisted one.
    manager.setLangeuage("Korean");
    EXPECT_EQ(manager.GetTargetStr("Claim"), "받기");
    EXPECT_NE(manager.GetFont(), nullptr);
}

TEST_F(LanguageManagerTest, EnglishAndChineseTextsWhateverTheLanguage) {
    LanguageManager& manager = Start("Russian");
    EXPECT_EQ(manager.GetTargetStr("Claim"), "Забрать");
    EXPECT_EQ(manager.GetEnglishStr("Claim"), "Claim");
    // The Chinese text is the Simplified one, even though the running language is Russian.
    EXPECT_EQ(manager.GetChineseStr("Claim"), "领取");
    // Reads the section directly, with an empty default, so a missing key would show as an empty
    // string instead of a fallback text.
    EXPECT_EQ(manager.GetEnglishLanguage().value("spa", ""), "Spa");
    EXPECT_EQ(manager.GetUILanguage().value("spa", ""), "Спа");
}

TEST(LanguageStartTest, TheLangOptionOverridesTheSystemLanguage) {
    const auto german = Environment({{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(LanguageManager::StartLanguage("French", german), "French");
    // An empty option counts as no option, so the system's LANG decides.
    EXPECT_EQ(LanguageManager::StartLanguage("", german), "German");
    // For Chinese the region has to count: zh_TW gives the Traditional variant.
    EXPECT_EQ(LanguageManager::StartLanguage("", Environment({{"LANG", "zh_TW.UTF-8"}})), "ChineseTraditional");
}

TEST(LanguageStartTest, TheLangOptionTakesNamesInAnyCaseAndTheUsualCodes) {
    // With a German system, an option that was ignored would come out as German, so every row
    // except "de" proves that the option itself was understood.
    const auto german = Environment({{"LANG", "de_DE.UTF-8"}});
    const std::pair<const char*, const char*> cases[] = {
        {"japanese", "Japanese"}, {"KOREAN", "Korean"},          {"en", "English"},
        {"de", "German"},         {"fr", "French"},              {"nl", "Dutch"},
        {"es", "Spanish"},        {"pt", "Portuguese"},          {"it", "Italian"},
        {"ru", "Russian"},        {"ja", "Japanese"},            {"ko", "Korean"},
        {"zh-CN", "ChineseSimplified"}, {"zh-Hans", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"}, {"zh-Hant", "ChineseTraditional"},
    };
    for (const auto& [option, language] : cases) EXPECT_EQ(LanguageManager::StartLanguage(option, german), language) << option;

    engine::LogCapture log;
    EXPECT_EQ(LanguageManager::StartLanguage("Klingon", german), "German") << "an unknown value keeps the system's";
    // Fatal, so the text is examined only when there is exactly one message. That message has to
    // list the names the option accepts.
    ASSERT_EQ(log.Lines(), 1);
    EXPECT_NE(log.Text().find("English, German, French"), std::string::npos) << log.Text();
    EXPECT_EQ(LanguageManager::StartLanguage("sv", german), "German") << "a real language the game does not speak";
}

// A store of the test's own: fonts for every language and the given table.
class BrokenTableTest : public LanguageManagerTest {
protected:
    test::TempFolder folder;
    // Declared after the folder, because its initializer needs the folder's path; members are also
    // destroyed in reverse, so the store goes before the folder.
    engine::ResourceStore own{folder.Path()};

    void SetUp() override {
        // Fonts are in place so that only the table can be at fault, and the tests can count log
        // lines about the table alone.
        for (const char* font : {"English", "ChineseSimplified", "Russian", "Japanese", "Korean"}) {
            WriteFile(folder.Path() / "Font" / (std::string(font) + ".font"), "DejaVu Sans\n");
        }
    }
    void WriteTable(const std::string& text) { WriteFile(folder.Path() / "Language/UI_Language.json", text); }
};

TEST_F(BrokenTableTest, AMissingOrUnreadableTableLogsOnceAndShowsKeys) {
    struct Case {
        const char* what;
        const char* table; // nullptr: no file
    };
    // Each row fails at a different depth: no file, text that does not parse, an object where the
    // array belongs, an array without its one element, and a list at the top level.
    const Case cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"Language\": [ {\"English\": [ {\"Claim\": "},
        {"no language array", "{\"Language\": {\"English\": [{\"Claim\": \"Claim\"}]}}"},
        {"empty array", "{\"Language\": []}"},
        {"a JSON list", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder, so the table of the case before has to go. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(folder.Path() / "Language/UI_Language.json");
        if (c.table != nullptr) WriteTable(c.table);
        engine::ContentReport::Reset(); // each case is a fresh start of the program
        // Capturing starts before the manager does, because the line about the broken table is the
        // one to be counted.
        engine::LogCapture log;
        LanguageManager& manager = Start("German", &own);
        EXPECT_EQ(manager.GetTargetStr("Claim"), "Claim");
        EXPECT_EQ(manager.GetTargetStr("Day3"), "Day3");
        EXPECT_EQ(manager.GetEnglishStr("rate"), "rate");
        EXPECT_EQ(manager.GetChineseStr("rate1"), "rate1");
        EXPECT_TRUE(manager.GetEnglishLanguage().empty());
        EXPECT_EQ(manager.GetLanguageName(), "German");
        EXPECT_NE(manager.GetFont(), nullptr);
        manager.setLangeuage("Japanese");
        EXPECT_EQ(manager.GetTargetStr("Claim"), "Claim");
        // Five lookups and a change of language still make one line: the table is reported, not
        // each text that it lacks.
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("Language/UI_Language")) << log.Text();
    }
}

TEST_F(BrokenTableTest, AMissingTextFallsBackToEnglishThenToTheKeyLoggedOnce) {
    // "Day1" is a number on purpose, "spa" exists only in English, and neither Chinese nor Korean
    // has a section.
    WriteTable(R"({"Language": [ {
        "English": [ {"Claim": "Claim", "spa": "Spa", "Day1": 1} ],
        "German": [ {"Claim": "Abholen"} ]
    } ]})");
    LanguageManager& manager = Start("German", &own);
    engine::LogCapture log;
    EXPECT_EQ(manager.GetTargetStr("Claim"), "Abholen");
    EXPECT_EQ(log.Lines(), 0);
    EXPECT_EQ(manager.GetTargetStr("spa"), "Spa");
    EXPECT_EQ(manager.GetTargetStr("spa"), "Spa");
    // The second request for the same missing text adds no line.
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_EQ(manager.GetTargetStr("makeup"), "makeup");
    EXPECT_EQ(manager.GetTargetStr("Day1"), "Day1") << "a text that is not a string is missing";
    // One line each for "spa", "makeup" and "Day1" makes three.
    EXPECT_EQ(log.Lines(), 3) << log.Text();
    EXPECT_EQ(manager.GetChineseStr("Claim"), "Claim") << "no Chinese section: the English text";

    log.Clear();
    manager.setLangeuage("Korean");
    EXPECT_EQ(log.Lines(), 1) << "a listed language without a section: " << log.Text();
    EXPECT_EQ(manager.GetLanguageName(), "Korean");
    // The name changes although there is no section: the section reads as empty, and lookups go on
    // to the English texts.
    EXPECT_TRUE(manager.GetUILanguage().empty());
    EXPECT_EQ(manager.GetTargetStr("Claim"), "Claim");
}

} // namespace
