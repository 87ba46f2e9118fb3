/*
 * Turns extensionless resource paths into files under one root folder and loads them as text,
 * bytes, textures, sprites, templates or fonts. Lookups go through FindFile, which refuses unsafe
 * paths and tries the given extensions in order; ReadFile then fetches the contents. Templates and
 * fonts are kept by strong pointers, while sprites and their textures are remembered only weakly,
 * so the sprite cache never keeps a picture alive. Failed loads are not remembered, so a later
 * call looks at the disk again.
 */
#include "engine/content/ResourceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Png.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// An empty file gives an empty vector, not none, so callers can tell it from a file that could not
// be opened.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

bool ResourceStore::IsSafe(const std::string& path) const {
    // Resource paths come from content; they may not climb out of the store.
    if (path.empty() || path.front() == '/') return false;
    // Compares whole path components, so "a..b" passes while "a/../b" is refused. The leading
    // slash is refused above because joining an absolute path to root would discard root.
    const std::filesystem::path p(path);
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::filesystem::path> ResourceStore::FindFile(const std::string& path,
                                                             const std::vector<std::string>& extensions) const {
    if (!IsSafe(path)) return std::nullopt;
    for (const std::string& ext : extensions) {
        // The extension is appended to the string, not swapped in, so a dot in the name survives:
        // "ui/v1.2" with ".png" looks for "ui/v1.2.png".
        std::filesystem::path candidate = root / (path + ext);
        // With an error code, a failed status query counts as no match and the next extension is
        // tried; the overload without it would throw.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& path) {
    auto file = FindFile(path, {".txt", ".json"});
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    if (!bytes) {
        Log::Warning("Resource not found: " + path);
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> ResourceStore::LoadBytes(const std::string& path) {
    // The empty extension comes first, so a path that already names a complete file wins over the
    // same path with something appended.
    auto file = FindFile(path, {"", ".bytes", ".bin", ".txt", ".json", ".png", ".wav", ".ogg"});
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    if (!bytes) Log::Warning("Resource not found: " + path);
    return bytes;
}

// The sprite made here may expire as soon as this returns. The caller's texture stays reachable
// through the weak pointer in the sprites map, so a later LoadSprite need not decode again.
std::shared_ptr<Texture> ResourceStore::LoadTexture(const std::string& path) {
    auto sprite = LoadSprite(path);
    return sprite ? sprite->GetTexture() : nullptr;
}

std::shared_ptr<Sprite> ResourceStore::LoadSprite(const std::string& path) {
    std::shared_ptr<Texture> texture;
    if (auto it = sprites.find(path); it != sprites.end()) {
        if (auto sprite = it->second.sprite.lock()) return sprite;
        // The texture may still be in use on its own (taken by LoadTexture): one decoded copy serves both.
        texture = it->second.texture.lock();
    }
    if (!texture) {
        auto file = FindFile(path, {".png"});
        auto bytes = file ? ReadFile(*file) : std::nullopt;
        if (!bytes) {
            Log::Warning("Resource not found: " + path);
            return nullptr;
        }
        auto image = DecodePng(*bytes);
        if (!image) {
            Log::Warning("Resource " + path + " is not a readable PNG");
            return nullptr;
        }
        texture = Texture::FromImage(std::filesystem::path(path).filename().string(), std::move(*image));
        if (!texture) return nullptr;
        texture->HoldPixelsInRenderer();
    }
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    if (auto side = FindFile(path, {".sprite.json"})) {
        auto text = ReadFile(*side);
        // Passing false makes a syntax error yield a discarded value instead of an exception. That
        // value, like the null used for an unreadable file, is not an object and ends in the
        // warning below.
        Json j = text ? Json::parse(text->begin(), text->end(), nullptr, false) : Json();
        if (j.is_object()) {
            if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2 && j["pivot"][0].is_number() &&
                j["pivot"][1].is_number()) {
                pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
            }
            // Each key is checked separately: a pixelsPerUnit of 0 keeps the default 100 without
            // undoing a pivot already read.
            if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0) {
                pixelsPerUnit = j["pixelsPerUnit"].get<float>();
            }
        } else {
            Log::Warning("Resource " + path + ": its .sprite.json is not a JSON object; using defaults");
        }
    }
    auto sprite = Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()}, pivot,
                                 pixelsPerUnit);
    // Overwrites on purpose: an entry whose pointers have expired may still sit under this path,
    // and emplace would leave it there.
    if (sprite) sprites.insert_or_assign(path, Held{sprite, texture});
    return sprite;
}

std::shared_ptr<ObjectTemplate> ResourceStore::LoadTemplate(const std::string& path) {
    if (auto it = templates.find(path); it != templates.end()) return it->second;
    auto file = FindFile(path, {".json"});
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    if (!bytes) {
        Log::Warning("Resource not found: " + path);
        return nullptr;
    }
    auto parsed = ObjectTemplate::Parse(path, std::string(bytes->begin(), bytes->end()));
    if (parsed) templates.emplace(path, parsed);
    return parsed;
}

std::shared_ptr<Font> ResourceStore::LoadFont(const std::string& path) {
    if (auto it = fonts.find(path); it != fonts.end()) return it->second;
    auto file = FindFile(path, {".font"});
    auto bytes = file ? ReadFile(*file) : std::nullopt;
    if (!bytes) {
        Log::Warning("Resource not found: " + path);
        return nullptr;
    }
    std::string pattern(bytes->begin(), bytes->end());
    // Strips the line ending and spaces an editor may leave, so "Sans \r\n" becomes "Sans" before
    // the lookup.
    while (!pattern.empty() && (pattern.back() == '\n' || pattern.back() == '\r' || pattern.back() == ' ')) {
        pattern.pop_back();
    }
    auto font = Font::Find(pattern);
    if (font) fonts.emplace(path, font);
    return font;
}

std::optional<std::filesystem::path> ResourceStore::FindSound(const std::string& path) const {
    return FindFile(path, {".wav", ".ogg"});
}

std::vector<std::string> ResourceStore::List(const std::string& folder) const {
    std::vector<std::string> out;
    // An empty folder means the root itself, so it has to bypass IsSafe, which refuses empty
    // paths.
    if (!folder.empty() && !IsSafe(folder)) return out;
    std::error_code error;
    const std::filesystem::path dir = root / folder;
    // A missing folder sets the error and gives an empty list; an error while advancing ends the
    // walk with the names gathered so far.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::string stem = it->path().filename().string();
        // The suffix is 12 characters long. Such a file only describes the picture beside it, so
        // it is not listed by itself.
        if (stem.size() > 12 && stem.ends_with(".sprite.json")) continue;
        const size_t dot = stem.find('.');
        if (dot != std::string::npos) stem.resize(dot);
        out.push_back(folder.empty() ? stem : folder + "/" + stem);
    }
    std::sort(out.begin(), out.end());
    // "button.wav" and "button.ogg" both become "button"; unique drops only adjacent repeats, so
    // it relies on the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

BuiltInResources::BuiltInResources(Engine& owner) : store(owner.Get<Platform>().Paths().resources) {}

} // namespace engine
