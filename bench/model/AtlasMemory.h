#pragma once

// What a built packaged-files folder costs each game scene in texture memory: the pixels of
// every atlas texture the scene loads, its own and the common ones, the backdrops apart. Read the way the game reads it.
#include "engine/content/Cipher.h"
#include "engine/content/PackageFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace salonbudget {

struct ScenePackages {
    std::vector<std::string> atlases;
    std::vector<std::string> templates;
};

// The scene-information file: scene → deciphered package paths.
inline std::map<std::string, ScenePackages> ReadSceneInformation(const std::filesystem::path& contentPack,
                                                                  std::string_view key) {
    std::ifstream in(contentPack / "SceneInfor/SceneInfor.txt", std::ios::binary);
    std::map<std::string, ScenePackages> scenes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string scene;
        fields >> scene;
        for (std::string entry; fields >> entry;) {
            const std::string path = engine::DecryptEntry(entry, key);
            (path.starts_with("Atlas/") ? scenes[scene].atlases : scenes[scene].templates).push_back(path);
        }
    }
    return scenes;
}

inline std::unique_ptr<engine::PackageFile> OpenPackage(const std::filesystem::path& contentPack, const std::string& path,
                                                        std::string_view key) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    return engine::PackageFile::OpenFile(contentPack / path, engine::PackagePrefixLength(fileName, key));
}

// Width times height of every texture in the package, from each PNG's header; 0 for a package that does not open.
inline std::uint64_t TexturePixels(const engine::PackageFile* package) {
    if (package == nullptr) return 0;
    std::uint64_t pixels = 0;
    for (const engine::PackageEntry& entry : package->Entries()) {
        if (entry.kind != engine::EntryKind::Texture) continue;
        const auto bytes = package->View(entry);
        if (bytes.size() < 24) continue;
        const auto word = [&](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
                   std::uint32_t{bytes[at + 3]};
        };
        pixels += std::uint64_t{word(16)} * word(20);
    }
    return pixels;
}

// A backdrop: an atlas of one picture on a texture of its own, named after it, shown alone.
inline bool IsBackdrop(const engine::PackageFile* package) {
    if (package == nullptr) return false;
    std::vector<std::string> textures, sprites;
    for (const engine::PackageEntry& entry : package->Entries()) {
        if (entry.kind == engine::EntryKind::Texture) textures.emplace_back(entry.name);
        if (entry.kind == engine::EntryKind::Sprite) sprites.emplace_back(entry.name);
    }
    return textures.size() == 1 && sprites.size() == 1 && package->Name() == sprites.front() + "atlas.ab";
}

// What one game scene loads with it, in pixels: its atlas sheets (the common ones included),
// which share the 16 MB, and the backdrops among its atlases, each a texture of its own.
struct SceneTextures {
    std::uint64_t sheets = 0;
    std::uint64_t backdrops = 0;
};

// Each game scene's textures ("Common" itself is not a scene).
inline std::map<std::string, SceneTextures> ScenePixels(const std::filesystem::path& contentPack, std::string_view key) {
    const auto scenes = ReadSceneInformation(contentPack, key);
    std::map<std::string, std::pair<std::uint64_t, bool>> byPath; // pixels, a backdrop
    const auto add = [&](const std::string& path, SceneTextures& into) {
        auto [it, added] = byPath.emplace(path, std::pair<std::uint64_t, bool>{0, false});
        if (added) {
            const auto package = OpenPackage(contentPack, path, key);
            it->second = {TexturePixels(package.get()), IsBackdrop(package.get())};
        }
        (it->second.second ? into.backdrops : into.sheets) += it->second.first;
    };
    SceneTextures common;
    if (const auto found = scenes.find("Common"); found != scenes.end())
        for (const std::string& path : found->second.atlases) add(path, common);
    std::map<std::string, SceneTextures> result;
    for (const auto& [scene, packages] : scenes) {
        if (scene == "Common") continue;
        SceneTextures textures = common;
        for (const std::string& path : packages.atlases) add(path, textures);
        result[scene] = textures;
    }
    return result;
}

// A backdrop a scene loads alone while it plays ("Atlas/<name>atlas.ab"): its package, or nullptr.
inline std::unique_ptr<engine::PackageFile> OpenBackdrop(const std::filesystem::path& contentPack, const std::string& name,
                                                         std::string_view key) {
    return OpenPackage(contentPack, "Atlas/" + name + "atlas.ab", key);
}

// 16 MB of texture memory at 4 bytes a pixel.
inline constexpr std::uint64_t SceneBudgetPixels = 16ull * 1024 * 1024 / 4;

} // namespace salonbudget
