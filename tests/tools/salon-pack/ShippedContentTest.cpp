/*
 * Reads the built content packages and holds them against the program's own tables. The scene
 * list, opened with the default key, gives each scene's template and atlas packages. Sprite names
 * and component types gathered from the template trees are then looked up in the atlases' entries
 * and in the component registry, while pixel totals and numbered item names are checked against
 * the shared budget and counts. The tests share no gathered data: each reads the packages again.
 * Registry lookups by type name need the game's components registered first, so the tests that
 * make them start with that call.
 */
#include "tools/salon-pack/ContentBuilder.h"

#include "bench/model/AtlasMemory.h"
#include "model/ItemCounts.h"

#include "app/GameSetup.h"
#include "engine/content/Cipher.h"
#include "engine/core/ComponentRegistry.h"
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

using salonbudget::ScenePackages;

std::map<std::string, ScenePackages> ReadSceneInformation() { return salonbudget::ReadSceneInformation(ContentPack, DefaultKey); }

// Gives null when the package can't be opened, so each caller tests the result before reading
// entries. The caller owns the package; names meant to outlive it are copied into strings.
std::unique_ptr<engine::PackageFile> Open(const std::string& path) {
    return salonbudget::OpenPackage(ContentPack, path, DefaultKey);
}

// Walks the tree depth first and adds to `names` without clearing it, so one set can gather from
// several calls. Only a string `sprite` directly on a component counts; nodes lacking either array
// simply add nothing from it.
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

// Every component type named in the tree, with the path of one object naming it.
void CollectComponentTypes(const engine::Json& node, const std::string& path,
                           std::map<std::string, std::string>& types) {
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const engine::Json& component : *components) {
            // emplace keeps the first path met for a type, and an object's own components come
            // before its children's: a type on both "UI" and "UI/Panel" is reported at "UI". The
            // object check comes first because value() throws on any other kind of JSON.
            if (component.is_object()) types.emplace(component.value("type", ""), path);
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const engine::Json& child : *children) {
            // The path grows by one name a level, with "?" for a nameless child, as in
            // "UI/Panel/?".
            CollectComponentTypes(child, path + "/" + child.value("name", "?"), types);
        }
    }
}

// Whether the object itself carries a component of a type registered as `base` or derived from it.
bool HasComponentOf(const engine::Json& node, const std::string& base) {
    // Both names go through the registry, so the answer depends on what has been registered: an
    // unknown `base` gives false, and a component of an unknown type counts as no match. Children
    // are not searched.
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    const engine::ComponentType* wanted = registry.Find(base);
    const auto components = node.find("components");
    if (wanted == nullptr || components == node.end() || !components->is_array()) return false;
    return std::any_of(components->begin(), components->end(), [&](const engine::Json& c) {
        const engine::ComponentType* type = c.is_object() ? registry.Find(c.value("type", "")) : nullptr;
        return type != nullptr && type->IsA(*wanted);
    });
}

// What the content build put into build/ShippedFiles, read the way the game reads it.
TEST(ShippedContent, EveryGameSceneHasItsRootsAndEverySpriteTheyName) {
    salon::RegisterGameComponents();
    const auto scenes = ReadSceneInformation();
    // Asserted, not just expected, because at() below would throw on a missing scene.
    ASSERT_TRUE(scenes.contains("Common"));
    const ScenePackages& common = scenes.at("Common");
    // Exactly one package is required, so front() stands for all the common templates.
    ASSERT_EQ(common.templates.size(), 1u);
    const auto commonTemplates = Open(common.templates.front());
    ASSERT_TRUE(commonTemplates);
    EXPECT_TRUE(commonTemplates->Find(engine::EntryKind::Template, "txt"));

    // Returns nothing, as ASSERT_TRUE needs inside a function. A failed assertion leaves only this
    // call: the failure is recorded and the test goes on with the sprites gathered so far.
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
        // Starts afresh from the common sprites for each scene, so a template naming a sprite that
        // only another scene loads fails here.
        std::set<std::string> sprites = commonSprites;
        spritesOf(scenes.at(scene).atlases, sprites);
        std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> templates;
        for (const std::string& path : scenes.at(scene).templates) {
            const auto package = Open(path);
            ASSERT_TRUE(package) << path;
            for (const engine::PackageEntry& entry : package->Entries()) {
                // Each entry of a scene's template package has to parse, whatever its kind; the
                // entry's name becomes the key looked up below.
                auto parsed = engine::ObjectTemplate::Parse(std::string(entry.name), package->ReadText(entry));
                ASSERT_TRUE(parsed) << entry.name;
                templates.emplace(entry.name, std::move(parsed));
            }
        }
        ASSERT_TRUE(templates.contains("UI"));
        ASSERT_TRUE(templates.contains("Game"));
        EXPECT_TRUE(HasComponentOf(templates.at("UI")->Root(), "UIContainer"));
        EXPECT_TRUE(HasComponentOf(templates.at("Game")->Root(), "GameContainer"));
        for (const auto& [name, objectTemplate] : templates) {
            // A new set for each template, so the failure message names the template that really
            // holds the sprite.
            std::set<std::string> named;
            CollectSpriteNames(objectTemplate->Root(), named);
            for (const std::string& sprite : named)
                EXPECT_TRUE(sprites.contains(sprite)) << name << " names " << sprite;
        }
    }
}

// A type the program does not register would be dropped, with a log line, when the template is cloned.
TEST(ShippedContent, TheProgramRegistersEveryComponentTypeTheContentNames) {
    salon::RegisterGameComponents();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // Goes over every listed scene, "Common" included, not just the six playable ones.
    for (const auto& [scene, packages] : ReadSceneInformation()) {
        for (const std::string& path : packages.templates) {
            const auto package = Open(path);
            ASSERT_TRUE(package) << path;
            for (const engine::PackageEntry& entry : package->Entries()) {
                if (entry.kind != engine::EntryKind::Template) continue;
                const auto text = package->ReadText(entry);
                // With exceptions turned off, bad text comes back as a discarded value, which the
                // next line reports under the entry's name.
                const engine::Json tree = engine::Json::parse(text, nullptr, false);
                ASSERT_FALSE(tree.is_discarded()) << entry.name;
                // Fresh for each entry, so an unregistered type is reported once per template that
                // names it, with one place to look.
                std::map<std::string, std::string> types;
                CollectComponentTypes(tree, std::string(entry.name), types);
                for (const auto& [type, where] : types) {
                    EXPECT_NE(registry.Find(type), nullptr) << scene << ": " << where << " names \"" << type << "\"";
                }
            }
        }
    }
}

// Each game scene loads the common atlases and its own; their sheets must fit in 16 MB of texture
// memory. A backdrop is a texture of its own, drawn as big as it is shown: the whole stage (the
// 1280x720 play area and what a 4:3 or a 21:9 screen shows past it) at 100 pixels a unit.
TEST(ShippedContent, EveryGameSceneFitsItsAtlasMemoryAndItsBackdropsAreDrawnAsBigAsShown) {
    const auto scenes = salonbudget::ScenePixels(ContentPack, DefaultKey);
    for (const std::string scene : {"start", "choosegame", "spa", "cutgame", "makeup", "dressup"}) {
        ASSERT_TRUE(scenes.contains(scene)) << scene;
        // Sheets are counted apart from backdrops, and the limit is strict: a scene exactly at the
        // budget fails.
        EXPECT_LT(scenes.at(scene).sheets, salonbudget::SceneBudgetPixels)
            << scene << " loads " << scenes.at(scene).sheets << " atlas pixels";
    }
    // Each scene's backdrop is among its atlases; the dressing room loads the photo set's places one at a time.
    std::vector<std::string> backdrops;
    for (const std::string scene : {"start", "choosegame", "spa", "cutgame", "makeup", "dressup"}) {
        // 1736 + 2 by 960 + 2 makes 1,671,956 pixels. Equality also catches a second backdrop,
        // which would double the figure, and a missing one, which would leave none.
        EXPECT_EQ(scenes.at(scene).backdrops, 1738u * 962) << scene << ": one backdrop, with its 2-pixel edge";
        backdrops.push_back("bg_" + scene);
    }
    // Photo places are numbered from 1 up to and including the count.
    for (int i = 1; i <= salonitems::Photos; ++i) backdrops.push_back("photo_" + std::to_string(i));
    for (const std::string& name : backdrops) {
        const auto backdrop = salonbudget::OpenBackdrop(ContentPack, name, DefaultKey);
        ASSERT_NE(backdrop, nullptr) << name;
        EXPECT_TRUE(salonbudget::IsBackdrop(backdrop.get())) << name;
        const engine::PackageEntry* sprite = backdrop->Find(engine::EntryKind::Sprite, name);
        ASSERT_NE(sprite, nullptr) << name;
        const auto info = backdrop->ReadSprite(*sprite);
        ASSERT_TRUE(info) << name;
        // At 100 pixels a unit this is 17.36 by 9.6 units. A 4:3 screen 1280 wide shows 1280 * 3 /
        // 4 = 960 rows, and a 21:9 screen 720 high shows 720 * 21 / 9 = 1680 columns, which 1736
        // covers.
        EXPECT_EQ(info->width, 1736) << name;
        EXPECT_EQ(info->height, 960) << name;
        EXPECT_FLOAT_EQ(info->pixelsPerUnit, 100) << name;
    }
    // One past the count must not open, so adding a photo without raising the count fails too.
    EXPECT_EQ(salonbudget::OpenBackdrop(ContentPack, "photo_" + std::to_string(salonitems::Photos + 1), DefaultKey), nullptr);
}

// Sprite names by atlas ("model", "dressup", ...), over every atlas package the scenes name.
std::map<std::string, std::set<std::string>> SpritesByAtlas() {
    std::map<std::string, std::set<std::string>> atlases;
    for (const auto& [scene, packages] : ReadSceneInformation())
        for (const std::string& path : packages.atlases) {
            std::string name = fs::path(path).stem().string();
            // Drops the last five characters, so a stem "modelatlas" becomes "model". The stem
            // must be at least that long, or the size would wrap round.
            name.resize(name.size() - std::string_view("atlas").size());
            // Scenes may share an atlas; its sprites are read just once.
            if (atlases.contains(name)) continue;
            const auto package = Open(path);
            // An atlas that can't be opened, or holds no sprites, gets no key at all, which is why
            // the test below asserts a key before using at().
            if (!package) continue;
            for (const engine::PackageEntry& entry : package->Entries())
                if (entry.kind == engine::EntryKind::Sprite) atlases[name].insert(std::string(entry.name));
        }
    return atlases;
}

// What the model wears travels between scenes, so it sits in the atlas every scene loads;
// what only the dressing room or the spa shows sits in theirs. Each list gets exactly its count.
TEST(ShippedContent, EveryItemFamilyHasItsCountInItsAtlas) {
    namespace n = salonitems;
    // A sprite's full name is pattern, number, suffix: "hair", 2 and "_q_d" give "hair2_q_d".
    // `atlas` is a key of SpritesByAtlas.
    struct Family {
        std::string pattern;
        int count;
        const char* atlas;
        const char* suffix = "";
    };
    // "haircolor_" stands twice because each colour needs two pictures, such as "haircolor_1" and
    // "haircolor_1_h".
    std::vector<Family> families = {
        {"eye_", n::Eyes, "model"},           {"eyebrow_", n::Eyebrows, "model"},
        {"eyelash_", n::Eyelashes, "model"},  {"eyeshadow_", n::Eyeshadows, "model"},
        {"eyeliner_", n::Eyeliners, "model"}, {"blusher_", n::Blushers, "model"},
        {"jembrush_", n::Jembrushes, "model"}, {"lipstick_", n::Lipsticks, "model"},
        {"blinglip_", n::Blinglips, "model"}, {"earring_", n::Earrings, "model"},
        {"neck_", n::Necklaces, "model"},     {"hairtop_", n::HairTops, "model"},
        {"hairbang_", n::HairBangs, "model"}, {"haircolor_", n::HairColours, "model"},
        {"haircolor_", n::HairColours, "model", "_h"},
        {"skirt_", n::Skirts, "dressup"},     {"shoes_", n::Shoes, "dressup"},
        {"wing_", n::Wings, "dressup"},       {"crown_", n::Crowns, "dressup"},
        {"stick_", n::Sticks, "dressup"},
        {"pet_", n::Pets, "dressup"},         {"effect_", n::Effects, "dressup"},
    };
    // The strand styles count from the plain one, which has no number.
    for (const char* segment : {"_q", "_z", "_h", "_q_d", "_z_d", "_h_d"})
        families.push_back({"hair", n::HairStyles, "model", segment});
    const auto atlases = SpritesByAtlas();
    // The table names only these two atlases; a row for another one needs its own assertion here,
    // or at() in the loop throws.
    ASSERT_TRUE(atlases.contains("model"));
    ASSERT_TRUE(atlases.contains("dressup"));
    for (const Family& family : families) {
        SCOPED_TRACE(family.pattern + "<n>" + family.suffix);
        const std::set<std::string>& sprites = atlases.at(family.atlas);
        for (int i = 1; i <= family.count; ++i)
            EXPECT_TRUE(sprites.contains(family.pattern + std::to_string(i) + family.suffix)) << i;
        // The number after the last must be missing, so a count that lags behind the art fails as
        // surely as one that runs ahead. Numbering starts at 1, hence the check on 0.
        EXPECT_FALSE(sprites.contains(family.pattern + std::to_string(family.count + 1) + family.suffix));
        EXPECT_FALSE(sprites.contains(family.pattern + "0" + family.suffix));
    }
    // Names outside the numbered families, which the loop above doesn't reach, the plain strands
    // among them.
    for (const char* strand : {"hair_q", "hair_z", "hair_h", "hair_q_d", "hair_z_d", "hair_h_d", "model_head",
                               "model_body", "hand_normal", "hand_dress", "eyebrow1", "eyebrow2", "mouth1", "mouth2"})
        EXPECT_TRUE(atlases.at("model").contains(strand)) << strand;
    ASSERT_TRUE(atlases.contains("spa"));
    for (const char* spaHair : {"hair_water", "hair4", "hair4_back"})
        EXPECT_TRUE(atlases.at("spa").contains(spaHair)) << spaHair;

    // The model template is common, so every scene clones it: it may name only what every scene loads.
    const auto scenes = ReadSceneInformation();
    const auto commonTemplates = Open(scenes.at("Common").templates.front());
    ASSERT_TRUE(commonTemplates);
    const engine::PackageEntry* model = commonTemplates->Find(engine::EntryKind::Template, "Model");
    ASSERT_NE(model, nullptr);
    // The model tests read the template salon-art wrote into the build; the game must ship that same one.
    std::ifstream made(SALON_MODEL_TEMPLATE, std::ios::binary);
    // Compared byte for byte; the file is opened as binary so that no line ending is translated on
    // the way in. A file that can't be opened reads as empty text and fails the comparison against
    // a real template.
    EXPECT_EQ(commonTemplates->ReadText(*model), std::string(std::istreambuf_iterator<char>(made), {}));
    const auto parsed = engine::ObjectTemplate::Parse("Model", commonTemplates->ReadText(*model));
    ASSERT_TRUE(parsed);
    std::set<std::string> named;
    CollectSpriteNames(parsed->Root(), named);
    // Without this, a template yielding no sprite names would pass the loop below with nothing
    // checked.
    EXPECT_FALSE(named.empty());
    for (const std::string& sprite : named) EXPECT_TRUE(atlases.at("model").contains(sprite)) << sprite;
}

} // namespace
} // namespace salonpack
