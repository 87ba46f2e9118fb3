#include "tools/salon-pack/ContentBuilder.h"

#include "engine/content/Cipher.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/PackageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace salonpack {
namespace {

namespace fs = std::filesystem;

const fs::path ContentPack = fs::path(SALON_SHIPPED_DIR) / "ContentPack";

struct ScenePackages {
    std::vector<std::string> atlases;
    std::vector<std::string> templates;
};

// The scene-information file as the game reads it: scene → deciphered package paths.
std::map<std::string, ScenePackages> ReadSceneInformation() {
    std::ifstream in(ContentPack / "SceneInfor/SceneInfor.txt", std::ios::binary);
    std::map<std::string, ScenePackages> scenes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string scene;
        fields >> scene;
        for (std::string entry; fields >> entry;) {
            const std::string path = engine::DecryptEntry(entry, DefaultKey);
            (path.starts_with("Atlas/") ? scenes[scene].atlases : scenes[scene].templates).push_back(path);
        }
    }
    return scenes;
}

std::unique_ptr<engine::PackageFile> Open(const std::string& path) {
    const std::string fileName = fs::path(path).filename().string();
    return engine::PackageFile::OpenFile(ContentPack / path, engine::PackagePrefixLength(fileName, DefaultKey));
}

void CollectSpriteNames(const engine::Json& node, std::set<std::string>& names) {
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const engine::Json& component : *components) {
            if (const auto sprite = component.find("sprite"); sprite != component.end() && sprite->is_string()) {
                names.insert(sprite->get<std::string>());
            }
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const engine::Json& child : *children) CollectSpriteNames(child, names);
    }
}

bool HasComponent(const engine::Json& node, const std::string& type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    return std::any_of(components->begin(), components->end(),
                       [&](const engine::Json& c) { return c.is_object() && c.value("type", "") == type; });
}

// What the content build put into build/ShippedFiles, read the way the game reads it.
TEST(ShippedContent, EveryGameSceneHasItsRootsAndEverySpriteTheyName) {
    const auto scenes = ReadSceneInformation();
    ASSERT_TRUE(scenes.contains("Common"));
    const ScenePackages& common = scenes.at("Common");
    ASSERT_EQ(common.templates.size(), 1u);
    const auto commonTemplates = Open(common.templates.front());
    ASSERT_TRUE(commonTemplates);
    EXPECT_TRUE(commonTemplates->Find(engine::EntryKind::Template, "txt"));

    const auto spritesOf = [](const std::vector<std::string>& atlases, std::set<std::string>& names) {
        for (const std::string& path : atlases) {
            const auto package = Open(path);
            ASSERT_TRUE(package) << path;
            for (const engine::PackageEntry& entry : package->Entries()) {
                if (entry.kind == engine::EntryKind::Sprite) names.insert(std::string(entry.name));
            }
        }
    };
    std::set<std::string> commonSprites;
    spritesOf(common.atlases, commonSprites);

    for (const std::string scene : {"start", "choosegame", "spa", "cutgame", "makeup", "dressup"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(scenes.contains(scene));
        std::set<std::string> sprites = commonSprites;
        spritesOf(scenes.at(scene).atlases, sprites);
        std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> templates;
        for (const std::string& path : scenes.at(scene).templates) {
            const auto package = Open(path);
            ASSERT_TRUE(package) << path;
            for (const engine::PackageEntry& entry : package->Entries()) {
                auto parsed = engine::ObjectTemplate::Parse(std::string(entry.name), package->ReadText(entry));
                ASSERT_TRUE(parsed) << entry.name;
                templates.emplace(entry.name, std::move(parsed));
            }
        }
        ASSERT_TRUE(templates.contains("UI"));
        ASSERT_TRUE(templates.contains("Game"));
        EXPECT_TRUE(HasComponent(templates.at("UI")->Root(), "UIContainer"));
        EXPECT_TRUE(HasComponent(templates.at("Game")->Root(), "StartGame"));
        for (const auto& [name, objectTemplate] : templates) {
            std::set<std::string> named;
            CollectSpriteNames(objectTemplate->Root(), named);
            for (const std::string& sprite : named)
                EXPECT_TRUE(sprites.contains(sprite)) << name << " names " << sprite;
        }
    }
}

} // namespace
} // namespace salonpack
