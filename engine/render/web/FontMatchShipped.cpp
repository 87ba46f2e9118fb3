// Fonts of the browser build: the page ships a few face files (scripts/web
// copies them beside the content into /fonts), since a browser lends a page
// none of its own. The first face of the list is the default one.
#include "engine/render/FontMatch.h"

#include <SDL_ttf.h>

#include <array>
#include <cctype>
#include <map>

namespace engine {

namespace {

struct ShippedFace {
    const char* family; // as FamilyKey makes it
    bool bold;
    const char* file;
};

constexpr std::array<ShippedFace, 3> kFaces{{
    {"dejavusans", false, "/fonts/DejaVuSans.ttf"},
    {"dejavusans", true, "/fonts/DejaVuSans-Bold.ttf"},
    {"wenquanyimicrohei", false, "/fonts/wqy-microhei.ttf"},
}};

// Whether a face has every character, each face opened once to ask.
bool Covers(const char* file, const std::u32string& characters) {
    static std::map<std::string, TTF_Font*> probes;
    auto [it, fresh] = probes.emplace(file, nullptr);
    if (fresh && (TTF_WasInit() != 0 || TTF_Init() == 0)) it->second = TTF_OpenFont(file, 16);
    if (it->second == nullptr) return false;
    for (char32_t c : characters) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (TTF_GlyphIsProvided32(it->second, static_cast<Uint32>(c)) == 0) return false;
    }
    return true;
}

} // namespace

std::optional<FontMatch> MatchFont(const std::string& pattern, const std::u32string* coverage) {
    const std::size_t colon = pattern.find(':');
    const std::string family = FamilyKey(pattern.substr(0, colon).c_str());
    std::string style = colon == std::string::npos ? std::string() : pattern.substr(colon + 1);
    for (char& c : style) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bold = style.find("bold") != std::string::npos;
    const bool generic = family.empty() || IsGenericFamily(family);

    const ShippedFace* best = nullptr;
    for (const ShippedFace& face : kFaces) {
        if (face.family != family) continue;
        if (best == nullptr || face.bold == bold) best = &face;
    }
    if (coverage != nullptr && (best == nullptr || !Covers(best->file, *coverage))) {
        // The same weight if one covers the text, else any face that does.
        best = nullptr;
        for (const ShippedFace& face : kFaces) {
            if (!Covers(face.file, *coverage)) continue;
            if (best == nullptr || (face.bold == bold && best->bold != bold)) best = &face;
        }
    }
    if (best == nullptr) {
        // A pattern of no shipped family gets the default face, marked as no real match.
        return FontMatch{kFaces.front().file, 0, generic};
    }
    return FontMatch{best->file, 0, true};
}

} // namespace engine
