// Fonts of the desktop build: the installed ones, found through fontconfig.
#include "engine/core/Log.h"
#include "engine/render/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// fontconfig keeps its configuration until told to let go.
struct Fontconfig {
    bool started = false;
    bool failed = false;
    ~Fontconfig() {
        if (started) FcFini();
    }
};

bool StartFontconfig() {
    // Started by the first match and shut down at program exit; a failed start is not tried again.
    static Fontconfig fontconfig;
    if (!fontconfig.started && !fontconfig.failed) {
        fontconfig.started = FcInit() == FcTrue;
        fontconfig.failed = !fontconfig.started;
        if (fontconfig.failed) Log::Error("Font: fontconfig did not start");
    }
    return fontconfig.started;
}

} // namespace

// fontconfig always answers with some font; whether it is one of the families
// asked for tells a real match from its own fallback.
std::optional<FontMatch> MatchFont(const std::string& pattern, const std::u32string* coverage) {
    if (!StartFontconfig()) return std::nullopt;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (query == nullptr) return std::nullopt;
    std::vector<std::string> asked;
    FcChar8* family = nullptr;
    // Read before the substitution below, which adds families of its own to the query; those would
    // make a fallback look asked for.
    for (int i = 0; FcPatternGetString(query, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        asked.push_back(FamilyKey(reinterpret_cast<const char*>(family)));
    }
    if (coverage != nullptr) {
        FcCharSet* characters = FcCharSetCreate();
        for (char32_t c : *coverage) FcCharSetAddChar(characters, static_cast<FcChar32>(c));
        // The pattern keeps its own reference to the set, so ours can be released at once.
        FcPatternAddCharSet(query, FC_CHARSET, characters);
        FcCharSetDestroy(characters);
    }
    // fontconfig expects both substitutions to be done before FcFontMatch.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    if (found == nullptr) return std::nullopt;
    FontMatch match;
    FcChar8* file = nullptr;
    // The string belongs to the found pattern, so it is copied before that is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) match.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
    // A pattern without a family, such as ":bold", accepts any font, as does one whose first
    // family is generic.
    match.familyFound = asked.empty() || IsGenericFamily(asked.front());
    // Any asked family will do: for "DejaVu Sans,Arial" a found Arial counts. A font can carry
    // several family names, so each is compared until one fits.
    for (int i = 0; !match.familyFound && FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        match.familyFound = std::find(asked.begin(), asked.end(), FamilyKey(reinterpret_cast<const char*>(family))) !=
                            asked.end();
    }
    FcPatternDestroy(found);
    // A match without a file cannot be opened, so it counts as none.
    if (match.file.empty()) return std::nullopt;
    return match;
}

} // namespace engine
