/*
 * Checks how the system language is found, in two steps and then together. MessagesLocale picks a
 * locale from environment variables, LanguageFromLocale turns a locale into a language name, and
 * SystemLanguage goes from one to the other. The variables come from a FakeEnvironment, so the
 * results do not depend on the machine's own settings.
 */
#include "engine/platform/SystemLanguage.h"

#include "FakeEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLanguage, LocalesMapToLanguageNames) {
    // Encoding and modifier are ignored, as is letter case. For Chinese the script outranks the
    // region: zh_SG is simplified, but zh_Hant_SG is traditional. A three-letter code such as deu
    // is not cut down to de.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"de_DE.UTF-8", "German"},
        {"de_AT@euro", "German"},
        {"fr_CA", "French"},
        {"nl_BE.UTF-8", "Dutch"},
        {"es_MX", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"it_IT", "Italian"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_MO.UTF-8", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_Hant_SG", "ChineseTraditional"},
        {"ZH_tw", "ChineseTraditional"},
        {"DE_de", "German"},
        {"sv_SE.UTF-8", "Swedish"},
        {"ar_EG", "Arabic"},
        {"nb_NO", "Norwegian"},
        {"tr_TR", "Turkish"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
        {"de", "German"},
        {"deu_DE", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
    }
}

TEST(SystemLanguage, EnvironmentPriority) {
    // LC_ALL beats LC_MESSAGES, which beats LANG, and an empty value counts as unset. LANGUAGE
    // then overrides the result with its first non-empty entry, so ":de" gives de, unless the
    // chosen locale is C or C.UTF-8.
    const struct {
        std::map<std::string, std::string> variables;
        const char* locale;
    } cases[] = {
        {{}, ""},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, "it_IT"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "ja_JP"}}, "ja_JP"},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, "fr_FR"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", "pt_BR:pt:en"}}, "pt_BR"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", ":de"}}, "de"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", ""}}, "fr_FR"},
        {{{"LANGUAGE", "ko"}}, "ko"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "C"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "C.UTF-8"},
    };
    for (const auto& [variables, locale] : cases) {
        EXPECT_EQ(engine::MessagesLocale(test::FakeEnvironment(variables)), locale);
    }
    EXPECT_EQ(engine::SystemLanguage(test::FakeEnvironment({{"LANG", "zh_TW.UTF-8"}})), "ChineseTraditional");
}

} // namespace
