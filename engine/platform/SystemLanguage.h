#pragma once

#include "engine/platform/Environment.h"

#include <string>
#include <string_view>

namespace engine {

// The English name of a locale's language: "de_DE.UTF-8" gives "German",
// "zh_TW" "ChineseTraditional", "zh_CN" "ChineseSimplified", "C" "English";
// "Unknown" when the language is not known. The caller picks the fallback.
std::string LanguageFromLocale(std::string_view locale);

// The locale that decides the message language: the first entry of LANGUAGE
// (unless the locale is C or POSIX), else LC_ALL, LC_MESSAGES, LANG; empty if none.
std::string MessagesLocale(const EnvironmentReader& environment = SystemEnvironment());

// LanguageFromLocale(MessagesLocale()).
std::string SystemLanguage(const EnvironmentReader& environment = SystemEnvironment());

} // namespace engine
