/*
 * Finds font files by pattern and turns UTF-8 text into white textures, or measures it, through
 * SDL_ttf. A pattern goes through MatchFont to a file and face index, and Shared keeps one Font
 * for each such pair. A Font holds no open face: drawing and measuring ask the one FontLibrary for
 * the face at the wanted pixel size, which starts SDL_ttf and opens the file on first use. The
 * library takes no lock around its maps, and the reporting flags are plain too, so calls must not
 * overlap across threads.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/FontMatch.h"
#include "engine/render/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace engine {

struct Font::Impl {
    int faceIndex = 0;
    // Mutable because const methods set these flags; each holds its warning to one per Font, not
    // one per draw.
    mutable bool reportedBadText = false;
    mutable bool reportedNoFace = false;
};

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
// HasGlyphs asks a face of any size; glyph coverage does not depend on it.
constexpr int kProbeSize = 16;

// Size is part of the key because an SDL_ttf face is opened at one size: the same file at 16 and
// 24 pixels makes two entries.
struct FaceKey {
    std::string file;
    int index;
    int size;
    // By hand: the browser build's standard library has no <=> for strings.
    bool operator<(const FaceKey& other) const {
        return std::tie(file, index, size) < std::tie(other.file, other.index, other.size);
    }
};

// Open faces and resolved fonts live for the whole program: a text drawn
// once is usually drawn again, and opening a face costs more than drawing.
struct FontLibrary {
    // Both flags false means SDL_ttf has not been tried yet. A failed start stays failed, so it is
    // logged once and not retried.
    bool ttfStarted = false;
    bool ttfFailed = false;
    // A null value marks a face that did not open. Entries stay until exit, so each new pixel size
    // of a file adds one.
    std::map<FaceKey, TTF_Font*> faces;
    // Several patterns may share one Font, as those that fell back to the default do.
    std::map<std::string, std::shared_ptr<Font>> byPattern;
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> byFile;
    std::shared_ptr<Font> defaultFont;

    ~FontLibrary() {
        // Faces must be closed while SDL_ttf is still running, hence before TTF_Quit.
        for (auto& [key, face] : faces) {
            if (face != nullptr) TTF_CloseFont(face);
        }
        if (ttfStarted) TTF_Quit();
    }

    // The face stays the library's; callers must not close it. An empty file name, as the fallback
    // Font of Default has, gives null without touching SDL_ttf.
    TTF_Font* Face(const std::string& file, int index, int size) {
        if (file.empty()) return nullptr;
        if (!ttfStarted && !ttfFailed) {
            ttfStarted = TTF_Init() == 0;
            ttfFailed = !ttfStarted;
            if (ttfFailed) Log::Error(std::string("Font: the TrueType renderer did not start: ") + TTF_GetError());
        }
        if (!ttfStarted) return nullptr;
        const FaceKey key{file, index, size};
        auto it = faces.find(key);
        if (it != faces.end()) return it->second;
        // A failure is remembered too; the caller says what it means.
        TTF_Font* face = TTF_OpenFontIndex(file.c_str(), size, index);
        faces.emplace(key, face);
        return face;
    }
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

// Invalid bytes become U+FFFD; the first time a font meets them it says so.
std::string CleanText(std::string_view utf8, bool& reported, std::u32string* codePointsOut = nullptr) {
    std::u32string codePoints;
    const bool valid = DecodeUtf8(utf8, codePoints);
    if (!valid && !reported) {
        reported = true;
        Log::Warning("Font: text with invalid UTF-8 is drawn with replacement characters");
    }
    // Valid text is copied as it stands; otherwise the repaired code points are encoded again, so
    // SDL_ttf receives well-formed UTF-8.
    std::string text = valid ? std::string(utf8) : EncodeUtf8(codePoints);
    // Moved out last, since the encoding above still reads the code points.
    if (codePointsOut != nullptr) *codePointsOut = std::move(codePoints);
    return text;
}

// Where the wrapped renderer may start a new line.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scripts written without spaces between words, whose lines break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // ideographs beyond the basic plane
}

// Takes over the surface, which must not be null, and frees it on failure as well. Returns null
// when the conversion or the texture fails.
std::shared_ptr<Texture> SurfaceToTexture(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        Log::Error(std::string("Font: converting rendered text failed: ") + SDL_GetError());
        return nullptr;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Row by row, because SDL may pad its rows: a 3 pixel wide surface uses 12 bytes a row, but
    // its pitch can be larger, while the image is packed tight.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.pixels.data() + static_cast<size_t>(row) * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_FreeSurface(rgba);
    auto texture = Texture::FromImage("Text", std::move(image));
    if (texture) texture->HoldPixelsInRenderer(); // drawn, never painted on
    return texture;
}

} // namespace

// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    FontLibrary& library = Library();
    if (library.defaultFont != nullptr) return library.defaultFont;
    for (const char* candidate : {kDefaultFamily, "sans-serif"}) {
        const auto match = MatchFont(candidate, nullptr);
        // familyFound is not asked for: a substitute that opens is good enough as a default.
        if (match && library.Face(match->file, match->index, kProbeSize) != nullptr) {
            library.defaultFont = Shared(match->file, match->index, kDefaultFamily);
            return library.defaultFont;
        }
    }
    Log::Error("Font: no usable default font is installed; texts draw nothing");
    // Still a real object, so callers need no null check. Its empty filePath makes Face return
    // null, and with that texts give no texture and sizes come out zero. It needs an impl all the
    // same, because the methods read it unchecked.
    library.defaultFont = std::shared_ptr<Font>(new Font());
    library.defaultFont->pattern = kDefaultFamily;
    library.defaultFont->impl = std::make_unique<Impl>();
    return library.defaultFont;
}

std::shared_ptr<Font> Font::Shared(const std::string& file, int faceIndex, const std::string& pattern) {
    // Indexing inserts a null slot for a new pair, filled just below. An existing Font keeps the
    // pattern it was first made with.
    auto& font = Library().byFile[{file, faceIndex}];
    if (font == nullptr) {
        font = std::shared_ptr<Font>(new Font());
        font->pattern = pattern;
        font->filePath = file;
        font->impl = std::make_unique<Impl>();
        font->impl->faceIndex = faceIndex;
    }
    return font;
}

std::shared_ptr<Font> Font::Find(const std::string& pattern) {
    if (pattern.empty()) return Default();
    FontLibrary& library = Library();
    auto known = library.byPattern.find(pattern);
    if (known != library.byPattern.end()) return known->second;
    std::shared_ptr<Font> font;
    const auto match = MatchFont(pattern, nullptr);
    // The matcher may answer an unknown name with an unrelated font; familyFound rejects that, and
    // the probe rejects a file that does not open.
    if (match && match->familyFound && library.Face(match->file, match->index, kProbeSize) != nullptr) {
        font = Shared(match->file, match->index, pattern);
    } else {
        font = Default();
        Log::Warning("Font: no installed font that opens matches \"" + pattern + "\"; using the default font " +
                     font->filePath);
    }
    // Fallbacks are remembered too, which keeps the warning to one per pattern.
    library.byPattern.emplace(pattern, font);
    return font;
}

std::shared_ptr<Font> Font::FindCovering(const std::string& pattern, std::string_view utf8) {
    std::shared_ptr<Font> font = Find(pattern);
    if (font->HasGlyphs(utf8)) return font;
    std::u32string codePoints;
    DecodeUtf8(utf8, codePoints);
    FontLibrary& library = Library();
    // This match is not cached and runs at each call whose text the first font lacks. familyFound
    // is left aside, since here the characters matter more than the family; the result is not
    // checked for glyphs again.
    const auto match = MatchFont(pattern.empty() ? kDefaultFamily : pattern, &codePoints);
    if (!match || library.Face(match->file, match->index, kProbeSize) == nullptr) return font;
    return Shared(match->file, match->index, pattern);
}

std::shared_ptr<Texture> Font::RenderText(std::string_view utf8, int pixelSize, TextAlign align, int wrapWidth) const {
    if (pixelSize <= 0) {
        Log::Warning("Font::RenderText: the size must be positive");
        return nullptr;
    }
    TTF_Font* face = Library().Face(filePath, impl->faceIndex, pixelSize);
    if (face == nullptr) {
        if (!impl->reportedNoFace) Log::Warning("Font: cannot open \"" + filePath + "\"; its texts draw nothing");
        impl->reportedNoFace = true;
        return nullptr;
    }
    const std::string text = CleanText(utf8, impl->reportedBadText);
    if (text.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    // The plain renderer draws one line only, so a line break needs the wrapped one even without a
    // width.
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        const int wrapAlign = align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                              : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT;
        // The alignment is stored in the shared face, so it is set before each wrapped draw;
        // otherwise the last text's alignment would carry over.
        TTF_SetFontWrappedAlign(face, wrapAlign);
        // Width 0 breaks at newlines only. Negative widths are clamped first, as the unsigned cast
        // would make them huge.
        surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        surface = TTF_RenderUTF8_Blended(face, text.c_str(), white);
    }
    if (surface == nullptr) {
        Log::Warning(std::string("Font::RenderText: ") + TTF_GetError());
        return nullptr;
    }
    return SurfaceToTexture(surface);
}

Vec2 Font::MeasureText(std::string_view utf8, int pixelSize, int wrapWidth) const {
    if (pixelSize <= 0) return {};
    TTF_Font* face = Library().Face(filePath, impl->faceIndex, pixelSize);
    if (face == nullptr) return {};
    const std::string text = CleanText(utf8, impl->reportedBadText);
    if (text.empty()) return {};
    // Must stay the exact opposite of RenderText's test for wrapping, or the size would come from
    // the other layout.
    if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return {};
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Wrapping is laid out by the renderer itself; measuring it any other way could disagree.
    const auto texture = RenderText(text, pixelSize, TextAlign::Left, wrapWidth);
    if (texture == nullptr) return {};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

float Font::WidestUnbreakable(std::string_view utf8, int pixelSize) const {
    if (pixelSize <= 0) return 0;
    TTF_Font* face = Library().Face(filePath, impl->faceIndex, pixelSize);
    if (face == nullptr) return 0;
    std::u32string codePoints;
    // Only the code points are wanted here, along with the warning about invalid text.
    CleanText(utf8, impl->reportedBadText, &codePoints);
    int widest = 0;
    auto measure = [&](size_t begin, size_t end) {
        // Two separators in a row leave an empty piece between them.
        if (end <= begin) return;
        int w = 0, h = 0;
        const std::string piece = EncodeUtf8(std::u32string_view(codePoints).substr(begin, end - begin));
        if (TTF_SizeUTF8(face, piece.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    };
    size_t start = 0;
    // For "ab 中c" the pieces measured are "ab", "中" and "c": a space ends a piece and is dropped,
    // while a character that breaks anywhere ends the piece before it and is measured alone.
    for (size_t i = 0; i < codePoints.size(); ++i) {
        if (IsSpace(codePoints[i])) {
            measure(start, i);
            start = i + 1;
        } else if (BreaksAnywhere(codePoints[i])) {
            measure(start, i);
            measure(i, i + 1);
            start = i + 1;
        }
    }
    // The last piece has no separator after it to trigger its measuring.
    measure(start, codePoints.size());
    return static_cast<float>(widest);
}

int Font::LineHeight(int pixelSize) const {
    if (pixelSize <= 0) return 0;
    TTF_Font* face = Library().Face(filePath, impl->faceIndex, pixelSize);
    return face != nullptr ? TTF_FontHeight(face) : 0;
}

bool Font::HasGlyphs(std::string_view utf8) const {
    TTF_Font* face = Library().Face(filePath, impl->faceIndex, kProbeSize);
    if (face == nullptr) return false;
    std::u32string codePoints;
    // The result is ignored: invalid bytes are looked up as U+FFFD, without a warning. Empty text
    // counts as covered once the face opens.
    DecodeUtf8(utf8, codePoints);
    for (char32_t c : codePoints) {
        // Layout characters, which a font need not have glyphs for; counting them would send
        // multi-line text to another font.
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) == 0) return false;
    }
    return true;
}

std::string FamilyKey(const char* family) {
    std::string key;
    // "DejaVu Sans" becomes "dejavusans". The family must not be null. The unsigned cast keeps
    // bytes above 127 from reaching tolower as negative values, which is undefined.
    for (const char* c = family; *c != 0; ++c) {
        if (*c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return key;
}

// Expects a key already made by FamilyKey; "Sans" with a capital would not be recognised.
bool IsGenericFamily(const std::string& key) {
    return key == "sans-serif" || key == "sans" || key == "serif" || key == "monospace" || key == "mono" ||
           key == "emoji" || key == "system-ui";
}

} // namespace engine
