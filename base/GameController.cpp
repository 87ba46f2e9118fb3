/*
 * Composes a game scene from a panel and a play root, taking each from the loaded scene or cloning
 * it from a template, and links the two. OnCreated then checks for missing halves, missing parts
 * and damaged packages, in that order. A failure is reported through CannotCompose or GoBack,
 * which leads back to a menu scene when there is one to return to.
 */
#include "base/GameController.h"

#include "engine/content/ContentReport.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "base/GameContainer.h"
#include "base/ResourcesManager.h"
#include "base/ResourecesSearcher.h"
#include "base/UIContainer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// "a, b, c", each under `folder` when one is given.
std::string ListOf(const std::vector<std::string>& paths, const std::string& folder = {}) {
    // Paths "a" and "b" under folder "f" give "f/a, f/b". No paths give an empty string, which
    // CannotCompose tests for.
    std::string list;
    for (const std::string& path : paths) list += (list.empty() ? "" : ", ") + (folder.empty() ? "" : folder + "/") + path;
    return list;
}

} // namespace

void GameController::OnCreated() {
    Engine& engine = Engine::Current();
    SearcherAssets assets;

    UIContainer* panel = engine.FindComponent<UIContainer>();
    // One already in the scene is used as it is; the template is cloned only when there is none.
    if (panel == nullptr) {
        if (auto tmpl = ResourecesSearcher::Instance().GetObject(UIName, 1)) {
            if (auto tree = tmpl->Clone(assets)) {
                tree->SetName(UIName);
                tree->SetLocalPosition({});
                tree->SetLocalEulerAngles({});
                SceneObject& root = Object().AddChild(std::move(tree));
                // Stays null if the clone's root lacks the component, which is then handled like a
                // missing template.
                panel = root.GetComponent<UIContainer>();
            }
        }
    }
    if (panel != nullptr) uiContainer = &panel->Object();

    GameContainer* play = engine.FindComponent<GameContainer>();
    if (play == nullptr) {
        if (auto tmpl = ResourecesSearcher::Instance().GetObject(GameName, 1)) {
            if (auto tree = tmpl->Clone(assets)) {
                tree->SetName(GameName);
                tree->SetLocalPosition({});
                tree->SetLocalEulerAngles({});
                // Goes into the active scene itself, while the panel became a child of this
                // object.
                SceneObject& root = engine.ActiveScene().Add(std::move(tree));
                play = root.GetComponent<GameContainer>();
            }
        }
    }
    if (play != nullptr) gameContainer = &play->Object();

    // Each half needs the other's object, so linking waits until both exist.
    if (panel != nullptr && play != nullptr) {
        panel->SetGameContainer(&play->Object());
        play->SetUiContainer(&panel->Object());
    }
    ResourcesManager* resources = ResourcesManager::Instance();
    if (resources != nullptr) resources->ReleaseMemory();
    const std::string scene = resources != nullptr ? resources->nextSceneName : std::string();
    // When both halves are missing, the message names only the panel's template.
    if (panel == nullptr || play == nullptr) {
        CannotCompose("there is no template \"" + (panel == nullptr ? UIName : GameName) + "\", so the game scene \"" +
                      scene + "\" cannot be composed");
    } else if (const std::string missing = MissingParts(*panel, *play); !missing.empty()) {
        // A tool or a page the scene reaches would do nothing: better not to offer the scene.
        CannotCompose("its templates have no " + missing + ", so the game scene \"" + scene + "\" cannot be played");
    } else if (resources != nullptr && !resources->damagedScenePackages.empty() && scene != "start") {
        // Without its pictures or templates a scene shows nothing a child could play.
        GoBack(ListOf(resources->damagedScenePackages), "could not be read, so the game scene \"" + scene + "\" cannot be played");
    } else if (resources != nullptr) {
        // Reached only when every check has passed, so the name recorded is that of a scene that
        // was fully composed.
        resources->composedSceneName = scene;
    }
}

std::string GameController::MissingParts(const UIContainer& panel, const GameContainer& play) {
    // A copy, so adding the panel's parts leaves the play root's own list unchanged.
    std::vector<std::string> missing = play.Parts().Missing();
    const std::vector<std::string>& panelMissing = panel.Parts().Missing();
    missing.insert(missing.end(), panelMissing.begin(), panelMissing.end());
    std::string list;
    // Gives "a", "b" with the quotes included, or an empty string when nothing is missing, which
    // OnCreated takes as success.
    for (const std::string& part : missing) list += (list.empty() ? "\"" : ", \"") + part + "\"";
    return list;
}

void GameController::CannotCompose(const std::string& what) {
    ResourcesManager* resources = ResourcesManager::Instance();
    const std::string scene = resources != nullptr ? resources->nextSceneName : std::string();
    std::string packages;
    if (resources != nullptr) {
        // Uses find so that an unknown scene name is not added to the map; packages then stays
        // empty and gets the general wording below.
        if (auto info = resources->sceneMap.find(scene); info != resources->sceneMap.end()) {
            packages = ListOf(info->second.mockupsName, ResourcesManager::ContentpackPath());
        }
    }
    if (packages.empty()) packages = "the packages of the game scene \"" + scene + "\"";
    // Without the start page there is nowhere to go back to.
    if (resources == nullptr || scene == "start") {
        // Only reports and changes no scene, which also ends the steps back: a game leads to
        // "choosegame", that to "start", and "start" stops here.
        ContentReport::Unusable(packages + ": " + what + "; build the content again with scripts/build");
        return;
    }
    GoBack(packages, what);
}

// Needs a live ResourcesManager, which both callers have checked for.
void GameController::GoBack(const std::string& packages, const std::string& what) {
    ResourcesManager* resources = ResourcesManager::Instance();
    // A child is never left in front of a screen that does nothing.
    const std::string back = resources->nextSceneName == "choosegame" ? "start" : "choosegame";
    // Reported before the scene change, naming the scene returned to: "start" if "choosegame"
    // itself failed, otherwise "choosegame".
    ContentReport::Damaged(packages, what + "; going back to \"" + back + "\"");
    resources->ChangeScene(back, true, false);
}
