/*
 * Serves interface texts, fonts and voice folders from one fixed list of languages and one JSON
 * table. Configure leaves the store and start language in process-wide state, which the
 * constructor reads once; it then parses the table, copies out the English section and selects the
 * start language. Selecting a known language copies its section and loads its font, and lookups
 * read that copy. A key it lacks falls back to the English copy and then to the key itself, so a
 * damaged or absent table still yields displayable strings.
 */
#include "localization/LanguageManager.h"

#include "engine/content/ContentReport.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTablePath = "Language/UI_Language";

struct LanguageInfo {
    std::string_view name;
    std::string_view font;
    std::string_view voices;
};

// The first entry must stay English: FontResourceOf and VoiceFolderOf take index 0 for a name they
// don't find.
constexpr LanguageInfo kLanguages[] = {
    {"English", "Font/English", "English/"},
    {"German", "Font/English", "German/"},
    {"French", "Font/English", "French/"},
    {"Dutch", "Font/English", "Dutch/"},
    {"Spanish", "Font/English", "Spanish/"},
    {"Portuguese", "Font/English", "Portuguese/"},
    {"Italian", "Font/English", "Italian/"},
    {"ChineseSimplified", "Font/ChineseSimplified", "Chinese/"},
    {"ChineseTraditional", "Font/ChineseSimplified", "Chinese/"},
    {"Russian", "Font/Russian", "Russian/"},
    {"Japanese", "Font/Japanese", "Japanese/"},
    {"Korean", "Font/Korean", "Korean/"},
};

// The match is exact, including case. The pointer refers to the constant array, so it stays valid
// for the whole run.
const LanguageInfo* FindLanguage(std::string_view name) {
    const auto it = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                 [&](const LanguageInfo& info) { return info.name == name; });
    return it == std::end(kLanguages) ? nullptr : &*it;
}

// Set by Configure, read when an instance is made. Process-wide: the program
// configures it once, before it makes any engine; each run's instance starts from it.
struct Configuration {
    engine::ResourceStore* store = nullptr;
    std::string startLanguage;
    // Tells a null store passed to Configure from Configure never having been called; the
    // constructor logs the two differently.
    bool configured = false;
};

Configuration& Config() {
    static Configuration config;
    return config;
}

// The first element of j[name] when it is an object.
const Json* FirstObjectOf(const Json& j, const std::string& name) {
    // The table nests arrays of one object, as in {"Language":[{"English":[{"key":"text"}]}]}, so
    // Section calls this twice. The result points into j and is valid only while j is unchanged.
    if (!j.is_object()) return nullptr;
    const auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->empty() || !it->front().is_object()) return nullptr;
    return &it->front();
}

} // namespace

void LanguageManager::Configure(engine::ResourceStore* store, std::string startLanguage) {
    // An existing instance keeps the store pointer and language it started with; only one
    // constructed later sees these values.
    Config() = {store, std::move(startLanguage), true};
}

std::string LanguageManager::StartLanguage(const std::string& langOption,
                                           const engine::EnvironmentReader& environment) {
    if (langOption.empty()) return engine::SystemLanguage(environment);
    auto lower = [](std::string_view text) {
        std::string out(text);
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which non-ASCII bytes can be as plain char.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (const LanguageInfo& info : kLanguages) {
        // Returns the list's own spelling, so "german" becomes "German"; the exact-case lookups
        // elsewhere depend on that.
        if (lower(info.name) == lower(langOption)) return std::string(info.name);
    }
    // A code as a locale would name it: "de", "zh-CN", "zh-Hant", "pt_BR".
    const std::string byCode = engine::LanguageFromLocale(langOption);
    // An option longer than ten characters is refused here even if byCode is a known language.
    if (langOption.size() <= 10 && IsKnownLanguage(byCode)) return byCode;
    std::string names;
    for (const LanguageInfo& info : kLanguages) names += (names.empty() ? "" : ", ") + std::string(info.name);
    const std::string system = engine::SystemLanguage(environment);
    engine::Log::Warning("--lang " + langOption + " is not a language of the game; it speaks " + names +
                         " (or their codes, such as en or zh-CN); using " +
                         (IsKnownLanguage(system) ? system : std::string("English")));
    // May be a name outside the list; the constructor is what turns that into English, as the
    // warning announces.
    return system;
}

std::vector<std::string> LanguageManager::LanguageNames() {
    std::vector<std::string> names;
    for (const LanguageInfo& info : kLanguages) names.emplace_back(info.name);
    return names;
}

bool LanguageManager::IsKnownLanguage(const std::string& name) { return FindLanguage(name) != nullptr; }

std::string LanguageManager::FontResourceOf(const std::string& name) {
    const LanguageInfo* info = FindLanguage(name);
    return std::string(info != nullptr ? info->font : kLanguages[0].font);
}

std::string LanguageManager::VoiceFolderOf(const std::string& name) {
    const LanguageInfo* info = FindLanguage(name);
    return std::string(info != nullptr ? info->voices : kLanguages[0].voices);
}

LanguageManager::LanguageManager() : store(Config().store) {
    const Configuration& config = Config();
    if (!config.configured) engine::Log::Warning("Language: used before it was configured; texts show their keys");
    // A missing table is said once, below, with its file.
    const bool present = store != nullptr && store->FindFile(kTablePath, {".txt", ".json"}).has_value();
    std::optional<std::string> text = present ? store->LoadText(kTablePath) : std::nullopt;
    const std::string file =
        store != nullptr ? (store->Root() / kTablePath).string() + ".json" : std::string(kTablePath);
    if (text) {
        // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing
        // out of the constructor.
        UIjd = Json::parse(*text, nullptr, false);
        if (UIjd.is_discarded()) {
            engine::ContentReport::Damaged(file, "the file is not valid JSON; texts show their keys");
            // A null value makes Section return nullptr for every language.
            UIjd = Json();
        } else if (FirstObjectOf(UIjd, "Language") == nullptr) {
            engine::ContentReport::Damaged(file,
                                           "has no \"Language\" array of language sections; texts show their keys");
        } else {
            // Promises only that "Language" starts with an object; a given language's section may
            // still be absent.
            tableLoaded = true;
        }
    } else if (store != nullptr) {
        engine::ContentReport::Damaged(file, "the file is missing; texts show their keys");
    } else if (config.configured) {
        engine::Log::Error("Language: no resource store was configured; texts show their keys");
    }
    if (const Json* english = Section("English")) englishLanguage = *english;

    const std::string start = config.configured ? config.startLanguage : engine::SystemLanguage();
    // The check has to come first, since setLangeuage with an unknown name would leave no texts
    // and no font.
    setLangeuage(IsKnownLanguage(start) ? start : "English");
}

const Json* LanguageManager::Section(const std::string& language) const {
    const Json* languages = FirstObjectOf(UIjd, "Language");
    return languages != nullptr ? FirstObjectOf(*languages, language) : nullptr;
}

void LanguageManager::setLangeuage(const std::string& name) {
    // Stored even when unknown: going from German to an unlisted name keeps German texts and font,
    // while GetVoiceFolder changes to "English/".
    CurrentLanguageName = name;
    if (!IsKnownLanguage(name)) return;
    const Json* section = Section(name);
    if (section == nullptr && tableLoaded) {
        engine::Log::Warning("Language: the text table has no section \"" + name + "\"; its texts are English");
    }
    // An empty object makes every lookup miss and so take the English text.
    currentUILanguage = section != nullptr ? *section : Json::object();
    currentSectionName = name;
    CurrentFont = store != nullptr ? store->LoadFont(FontResourceOf(name)) : nullptr;
}

std::string LanguageManager::Lookup(const Json& section, const std::string& sectionName, const std::string& key) {
    // A value that isn't a string counts as missing, but an empty string is returned as it is.
    if (const auto it = section.find(key); it != section.end() && it->is_string()) return it->get<std::string>();
    engine::ContentReport::Missing(engine::ContentReport::Kind::Text, key);
    const auto english = englishLanguage.find(key);
    const bool hasEnglish = english != englishLanguage.end() && english->is_string();
    // Without a table every lookup misses; that was said once already.
    if (tableLoaded && reportedKeys.insert(key).second) {
        engine::Log::Warning("Language: no text for key \"" + key + "\" in " + sectionName +
                             (hasEnglish ? "; showing the English text" : "; showing the key"));
    }
    return hasEnglish ? english->get<std::string>() : key;
}

std::string LanguageManager::GetTargetStr(const std::string& key) {
    return Lookup(currentUILanguage, currentSectionName, key);
}

// Section and fallback are the same object here, so a miss returns the key.
std::string LanguageManager::GetEnglishStr(const std::string& key) { return Lookup(englishLanguage, "English", key); }

std::string LanguageManager::GetChineseStr(const std::string& key) {
    // Stands in for an absent Chinese section, so the lookup falls through to English.
    static const Json none = Json::object();
    const Json* chinese = Section("ChineseSimplified");
    return Lookup(chinese != nullptr ? *chinese : none, "ChineseSimplified", key);
}
