#pragma once

// How Font finds a face file for a pattern; each target has its own way
// (installed fonts through fontconfig, or the files the page ships).
#include <optional>
#include <string>

namespace engine {

struct FontMatch {
    std::string file;
    int index = 0;
    bool familyFound = false; // the font is of a family the pattern asked for
};

// The face for a pattern such as "DejaVu Sans:bold"; with coverage, one that
// has those characters. Nothing when no font is to be had at all.
std::optional<FontMatch> MatchFont(const std::string& pattern, const std::u32string* coverage);

// A family name as the matchers compare it: lower case, without spaces.
std::string FamilyKey(const char* family);
// Generic family names ("sans-serif") that any face answers.
bool IsGenericFamily(const std::string& key);

} // namespace engine
