#pragma once

#include "engine/platform/Environment.h"
#include "engine/render/Font.h"
#include "base/Singleton.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ResourceStore;
}

// The game's one text table, the current language and its font. Created on
// first use: it loads "Language/UI_Language" from the configured store and
// starts in the configured language, or in English when that is not one of
// the table's twelve languages. The choice is never stored.
class LanguageManager : public Singleton<LanguageManager> {
public:
    // Where the next instance loads from and which language it starts in;
    // the program calls it before the first lookup. The store must outlive the instance.
    static void Configure(engine::ResourceStore* store, std::string startLanguage);
    // The --lang value when one was given, else the system language.
    static std::string StartLanguage(const std::string& langOption,
                                     const engine::EnvironmentReader& environment = engine::SystemEnvironment());
    // The twelve language names the table holds, English first.
    static std::vector<std::string> LanguageNames();
    static bool IsKnownLanguage(const std::string& name);
    // The font resource and voice folder of a language; those of English for an unknown name.
    static std::string FontResourceOf(const std::string& name);
    static std::string VoiceFolderOf(const std::string& name);

    // Loads the table and sets the start language; the game uses Instance().
    LanguageManager();

    // Sets the language name; for a known language also its texts and font.
    void setLangeuage(const std::string& name);
    // The current language's text for key; a missing one gives the English
    // text, else the key itself, and is logged once.
    std::string GetTargetStr(const std::string& key);
    // The current language's font; none when its font resource is missing.
    std::shared_ptr<engine::Font> GetFont() const { return CurrentFont; }
    // The name last set, known or not.
    const std::string& GetLanguageName() const { return CurrentLanguageName; }
    // The current language's own folder ("Chinese/" for either Chinese); "English/" for a name not listed.
    std::string GetVoiceFolder() const { return VoiceFolderOf(CurrentLanguageName); }
    // The text for key in English or simplified Chinese, whatever the current language.
    std::string GetEnglishStr(const std::string& key);
    std::string GetChineseStr(const std::string& key);
    // The English key-to-text object (empty when the table has none).
    const nlohmann::ordered_json& GetEnglishLanguage() const { return englishLanguage; }
    // The current language's key-to-text object.
    const nlohmann::ordered_json& GetUILanguage() const { return currentUILanguage; }
    // Always false: no language of the table is written right to left.
    bool GetisArabic() const { return isArabic; }

    std::shared_ptr<engine::Font> CurrentFont;
    nlohmann::ordered_json UIjd;
    nlohmann::ordered_json currentUILanguage = nlohmann::ordered_json::object();
    bool isArabic = false;
    std::string CurrentLanguageName;

private:
    // The key-to-text object of a language in UIjd; nullptr when the table has none.
    const nlohmann::ordered_json* Section(const std::string& language) const;
    std::string Lookup(const nlohmann::ordered_json& section, const std::string& sectionName, const std::string& key);

    engine::ResourceStore* store = nullptr;
    nlohmann::ordered_json englishLanguage = nlohmann::ordered_json::object();
    std::string currentSectionName; // the language currentUILanguage belongs to
    bool tableLoaded = false;
    std::set<std::string, std::less<>> reportedKeys;
};
