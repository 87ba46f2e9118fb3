// The spa's parts are found once, when the scene is composed: the shipped
// templates have every one its steps reach, and a template that lacks one is
// named in one content line and not offered to a child.
#include "SpaFixture.h"

#include "engine/content/Cipher.h"
#include "engine/content/ContentPackage.h"
#include "engine/content/PackageWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <filesystem>
#include <string_view>

namespace {

using namespace engine;
using salon_test::SpaTest;

TEST_F(SpaTest, TheShippedSpaHasEveryPartItsStepsReach) {
    LogCapture log;
    OpenSpa();
    EXPECT_EQ(Game()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(Panel()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(ResourcesManager::Instance()->composedSceneName, "spa");
    EXPECT_FALSE(log.Contains("Content:")) << log.Text();
    for (const SpaStep& step : SpaGame::Steps()) EXPECT_TRUE((Game()->*step.drag).IsAlive()) << step.tool;
}

// A step named by another row (opened, presented next, hidden after) is a row with an icon:
// a misspelt name would leave the child without a next step, and no content could show it.
TEST(SpaStepsTest, EveryStepARowNamesIsAStepOnTheShelf) {
    const auto onShelf = [](std::string_view name) {
        for (const SpaStep& step : SpaGame::Steps())
            if (name == step.tool) return step.touch != nullptr;
        return false;
    };
    for (const SpaStep& step : SpaGame::Steps()) {
        for (const char* named : {step.opens, step.next, step.hidesIcons[0], step.hidesIcons[1], step.hidesIcons[2]}) {
            if (named != nullptr) {
                EXPECT_TRUE(onShelf(named)) << step.tool << " names \"" << named << "\"";
            }
        }
        EXPECT_EQ(step.done == SpaStep::Done::WhenTargets, step.targets[0].path != nullptr) << step.tool;
    }
}

struct LackCase {
    const char* name;
    const char* root;      // the template: "Game" or "UI"
    const char* path;      // the object below its root that goes, or loses a component
    const char* component; // nullptr: the whole object goes
    const char* named;     // how the content line names it
    friend void PrintTo(const LackCase& c, std::ostream* out) { *out << c.name; }
};

class SpaLackingTest : public SpaTest, public testing::WithParamInterface<LackCase> {
protected:
    // The shipped packages, copied, with the spa's template package written again without the part.
    void ShipWithout(const LackCase& lack) {
        const std::filesystem::path shipped = demo.folder / "shipped";
        std::filesystem::copy(SALON_SHIPPED_FILES_DIR, shipped, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = shipped / "ContentPack" / "spamockups.ab";
        const std::string key = SalonConfig{}.cipherKey;
        const size_t prefix = PackagePrefixLength("spamockups.ab", key);
        const std::shared_ptr<ContentPackage> package = ContentPackage::OpenFile(file, prefix);
        ASSERT_NE(package, nullptr);
        ASSERT_TRUE(package->Names(EntryKind::Texture).empty() && package->Names(EntryKind::Sprite).empty());
        PackageWriter writer("spamockups.ab");
        for (const std::string& name : package->Names(EntryKind::Template)) {
            Json root = package->LoadTemplate(name)->Root();
            if (name == lack.root) Remove(root, lack.path, lack.component);
            writer.AddTemplate(name, root.dump());
        }
        package->Close();
        ASSERT_TRUE(writer.WriteFile(file, prefix));
        PlatformPaths paths;
        paths.persistent = demo.folder / "data";
        paths.cache = demo.folder / "cache";
        paths.shippedFiles = shipped;
        paths.resources = SALON_RESOURCES_DIR;
        Platform::Get().Configure(paths);
    }

    static void Remove(Json& root, std::string_view path, const char* component) {
        Json* node = &root;
        Json* parent = nullptr;
        size_t at = 0;
        for (size_t from = 0; from <= path.size();) {
            const size_t slash = std::min(path.find('/', from), path.size());
            const std::string_view name = path.substr(from, slash - from);
            parent = node;
            node = nullptr;
            for (size_t i = 0; i < (*parent)["children"].size(); ++i)
                if ((*parent)["children"][i]["name"] == name) node = &(*parent)["children"][at = i];
            ASSERT_NE(node, nullptr) << "the shipped template has no " << path;
            from = slash + 1;
        }
        if (component == nullptr) {
            (*parent)["children"].erase(at);
            return;
        }
        Json& components = (*node)["components"];
        for (size_t i = 0; i < components.size(); ++i) {
            if (components[i]["type"] != component) continue;
            components.erase(i);
            return;
        }
        FAIL() << path << " has no " << component;
    }
};

TEST_P(SpaLackingTest, ATemplateWithoutAPartOfTheStepsIsNamedAndTheSpaGivesWay) {
    ShipWithout(GetParam());
    if (HasFatalFailure()) return;
    LogCapture log;
    Launch();
    if (HasFatalFailure()) return;
    ResourcesManager::Instance()->ChangeScene("spa", false, false);
    for (int i = 0; i < 600 && ResourcesManager::Instance()->nextSceneName != "choosegame"; ++i) demo.Step(1.0 / 60);
    demo.Step(1);
    EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "choosegame");
    EXPECT_EQ(Game(), nullptr) << "no spa to play";
    // Named alone: every other part is there.
    const std::string said = std::string("its templates have no ") + GetParam().named +
                             ", so the game scene \"spa\" cannot be played; going back to \"choosegame\"";
    EXPECT_TRUE(log.Contains(said)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SpaLackingTest,
    testing::Values(LackCase{"ATool", "Game", "allFun/comb", nullptr, "\"Game/allFun/comb\""},
                    LackCase{"ACleaningTarget", "Game", "clean/blush2", nullptr, "\"Game/clean/blush2\""},
                    LackCase{"AnIconsTouch", "Game", "allchoose/condi/condi", "SpriteTouch",
                             "\"Game/allchoose/condi/condi (SpriteTouch)\""},
                    LackCase{"APerfumeSparkle", "Game", "clean/perfume/15", nullptr, "\"Game/clean/perfume/15\""},
                    LackCase{"APanelList", "UI", "choose/perfume", nullptr, "\"Canvas/UI/choose/perfume\""}),
    [](const testing::TestParamInfo<LackCase>& p) { return std::string(p.param.name); });

} // namespace
