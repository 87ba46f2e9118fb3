/*
 * Works out the user's language name from environment variables. MessagesLocale picks the deciding
 * locale text, LanguageFromLocale cuts the language code from it and looks up its English name,
 * and SystemLanguage chains the two. Chinese is handled apart from the table, because its name
 * depends on the region or script as well as the code.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Codes must be in lower case, as the lookup lowers only the locale's side. Several codes may
// share a name: the older "iw" and "in" give the same results as "he" and "id".
constexpr std::pair<std::string_view, std::string_view> languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"bn", "Bengali"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},
    {"fi", "Finnish"},    {"fil", "Filipino"},  {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},
    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"in", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ka", "Georgian"},   {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"mk", "Macedonian"}, {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},
    {"sw", "Swahili"},    {"ta", "Tamil"},      {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"ur", "Urdu"},       {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The dot or at sign is part of the test, so "C.UTF-8" counts. The match is case-sensitive.
bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@");
}

// Chinese is written in traditional characters in these regions, or when the script says so.
bool IsTraditionalChinese(std::string_view rest) {
    // Checks one part at a time, so "Hant_HK" matches at "hant", while "CN.UTF-8" runs through
    // "cn", "utf" and "8" and gives false.
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("_-.@");
        const std::string part = Lower(rest.substr(0, end));
        if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

std::string LanguageFromLocale(std::string_view locale) {
    if (IsCLocale(locale)) return "English";
    // For "de_DE.UTF-8" the first separator is at 2, leaving "de". Without a separator the whole
    // text is the code. An empty locale matches no entry and ends as "Unknown".
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string code = Lower(locale.substr(0, end));
    if (code == "zh") {
        // A bare "zh" has nothing after the code to inspect and counts as simplified.
        return end != std::string_view::npos && IsTraditionalChinese(locale.substr(end + 1)) ? "ChineseTraditional"
                                                                                              : "ChineseSimplified";
    }
    for (const auto& [known, name] : languages) {
        if (code == known) return std::string(name);
    }
    return "Unknown";
}

std::string MessagesLocale(const EnvironmentReader& environment) {
    std::string locale;
    // The order is the precedence POSIX gives these variables; one that is set but empty counts as
    // unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(name);
        if (value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    // LANGUAGE is a gettext list of preferences, honoured unless the locale is C.
    const std::optional<std::string> preferences = environment("LANGUAGE");
    // An empty locale is not a C locale, so LANGUAGE still decides when none of the three
    // variables is set.
    if (preferences && !IsCLocale(locale)) {
        std::string_view list = *preferences;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view first = list.substr(0, colon);
            // Empty entries are skipped: ":de:en" first yields an empty piece, then "de", which is
            // returned.
            if (!first.empty()) return std::string(first);
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return locale;
}

std::string SystemLanguage(const EnvironmentReader& environment) {
    return LanguageFromLocale(MessagesLocale(environment));
}

} // namespace engine
