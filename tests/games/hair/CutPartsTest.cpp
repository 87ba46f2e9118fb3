// The salon's parts are found once, when the scene is composed: the shipped
// templates have every one, and a template without one of them makes the
// scene give way with a content line that names it.
#include "HairFixture.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <sstream>

using namespace engine;

namespace {

using salon_test::HairTest;

// The log is captured before the salon opens, so lines written while the scene is composed are
// seen too. Comparing Missing() with an empty list makes a failure print the names of the absent
// parts.
TEST_F(HairTest, TheShippedSalonHasEveryPartItsStepsReachFor) {
    LogCapture log;
    OpenSalon();
    EXPECT_EQ(Game()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(Panel()->Parts().Missing(), std::vector<std::string>{});
    EXPECT_EQ(ResourcesManager::Instance()->composedSceneName, "cutgame");
    EXPECT_FALSE(log.Contains("Content:")) << log.Text();
}

// One part to take out of a template. With `component` null the whole object goes; otherwise the
// object stays and loses only that component. `named` is written out in full because the content
// line puts "Canvas/" before paths under "UI".
struct DropCase {
    const char* name;
    const char* root;      // the template: "Game" or "UI"
    const char* path;      // the object below its root that is taken out
    const char* component; // or only this component of it
    const char* named;     // what the content line calls the missing part
    friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

class HairPartsTest : public HairTest, public testing::WithParamInterface<DropCase> {
protected:
    // The object at `path` below the template's root, or nullptr.
    static Json* At(Json& root, const std::string& path) {
        Json* at = &root;
        std::istringstream names(path);
        for (std::string name; std::getline(names, name, '/');) {
            if (!at->contains("children")) return nullptr;
            Json& children = (*at)["children"];
            const auto child = std::find_if(children.begin(), children.end(),
                                            [&name](const Json& c) { return c.value("name", "") == name; });
            if (child == children.end()) return nullptr;
            at = &*child;
        }
        return at;
    }

    // Puts the scene's template back without the case's object or component.
    static void Damage(ResourcesManager& rm, const DropCase& c) {
        // The entries are taken out before the map is cleared, then each goes back under its own
        // key, changed or not.
        const auto entries = rm.objectsMap.Entries();
        rm.objectsMap.Clear();
        for (auto [key, value] : entries) {
            if (value && value->Name() == c.root) {
                Json root = value->Root();
                Json* object = At(root, c.path);
                // An EXPECT, not an ASSERT: an ASSERT would return from here and leave the cleared
                // map only partly filled.
                EXPECT_NE(object, nullptr) << c.path << " is not in the shipped template";
                if (object != nullptr && c.component == nullptr) {
                    const std::string path = c.path;
                    const size_t slash = path.rfind('/');
                    // Erasing needs the array that holds the object: for "allfun/shear/shearCol"
                    // that is the children of "allfun/shear", while "SaveBtn" has no slash and
                    // lies in the root's own.
                    Json& parent = slash == std::string::npos ? root : *At(root, path.substr(0, slash));
                    Json& children = parent["children"];
                    children.erase(std::find(children.begin(), children.end(), *object));
                } else if (object != nullptr) {
                    Json& components = (*object)["components"];
                    const auto kind = std::find_if(components.begin(), components.end(),
                                                   [&c](const Json& k) { return k.value("type", "") == c.component; });
                    EXPECT_NE(kind, components.end()) << c.path << " has no " << c.component;
                    if (kind != components.end()) components.erase(kind);
                }
                value = ObjectTemplate::FromJson(value->Name(), root);
            }
            rm.objectsMap.Add(key, value);
        }
    }
};

TEST_P(HairPartsTest, ATemplateWithoutAPartOfTheStepsMakesTheSceneGiveWayNamingIt) {
    Launch();
    // An ASSERT that fails inside Launch returns only from Launch, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    ResourcesManager& rm = *ResourcesManager::Instance();
    const DropCase c = GetParam();
    // Added before ChangeScene, so the damage is done once loading ends and before the parts are
    // looked for. The case is captured by value because the handler runs later, during the steps
    // below.
    rm.OnLoadEnded.Add([&rm, c] { Damage(rm, c); });
    LogCapture log;
    rm.ChangeScene("cutgame", true, false);
    for (int i = 0; i < 900 && rm.nextSceneName != "choosegame"; ++i) demo.Step(1.0 / 60);
    EXPECT_EQ(rm.nextSceneName, "choosegame") << log.Text();
    const std::string said = "its templates have no \"" + std::string(c.named) +
                             "\", so the game scene \"cutgame\" cannot be played";
    const size_t at = log.Text().find(said);
    ASSERT_NE(at, std::string::npos) << log.Text();
    // Goes back to the start of the line holding the message and compares its first nine
    // characters. On the log's first line rfind gives npos, and adding 1 wraps to 0, the right
    // start.
    EXPECT_EQ(log.Text().compare(log.Text().rfind('\n', at) + 1, 9, "Content: "), 0) << log.Text();
}

// The cases cover both templates, each with whole objects and with a single component. A missing
// component is expected by its object's path with the type in brackets, as in "Game/allfun/hair
// (SpriteDrag)".
INSTANTIATE_TEST_SUITE_P(
    Parts, HairPartsTest,
    testing::Values(DropCase{"ScissorsArea", "Game", "allfun/shear/shearCol", nullptr, "Game/allfun/shear/shearCol"},
                    DropCase{"WandDrag", "Game", "allfun/hair", "SpriteDrag", "Game/allfun/hair (SpriteDrag)"},
                    DropCase{"MachineLight", "Game", "permroot/perm/light", nullptr, "Game/permroot/perm/light"},
                    DropCase{"WandHighlight", "UI", "funscroll/Content/hair4/main/choose", nullptr,
                             "Canvas/UI/funscroll/Content/hair4/main/choose"},
                    DropCase{"PageDot", "UI", "steps/3", "Toggle", "Canvas/UI/steps/3 (Toggle)"},
                    DropCase{"SaveButton", "UI", "SaveBtn", nullptr, "Canvas/UI/SaveBtn"}),
    [](const testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

} // namespace
