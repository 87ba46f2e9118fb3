/*
 * Makes sure a game scene has both its panel and its play container, and tells each about the
 * other. One already in the scene is used as it stands; otherwise it is cloned from the template
 * named by UIName or GameName, with position and rotation cleared. A missing template leaves that
 * side null, and the rest still runs.
 */
#include "frame/base/GameController.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "frame/base/GameContainer.h"
#include "frame/base/ResourcesManager.h"
#include "frame/base/ResourecesSearcher.h"
#include "frame/base/UIContainer.h"

using namespace engine;

void GameController::OnCreated() {
    Engine& engine = Engine::Current();
    SearcherAssets assets;

    UIContainer* panel = engine.FindComponent<UIContainer>();
    if (panel == nullptr) {
        if (auto tmpl = ResourecesSearcher::Instance().GetObject(UIName, 1)) {
            if (auto tree = tmpl->Clone(assets)) {
                tree->SetName(UIName);
                tree->SetLocalPosition({});
                tree->SetLocalEulerAngles({});
                // The panel becomes a child of this controller, while the play container below
                // goes to the top level of the active scene. The move empties tree, so the
                // component is taken from the returned root.
                SceneObject& root = Object().AddChild(std::move(tree));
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
                SceneObject& root = engine.ActiveScene().Add(std::move(tree));
                play = root.GetComponent<GameContainer>();
            }
        }
    }
    if (play != nullptr) gameContainer = &play->Object();

    if (panel != nullptr && play != nullptr) {
        panel->SetGameContainer(&play->Object());
        play->SetUiContainer(&panel->Object());
    }
    if (ResourcesManager* resources = ResourcesManager::Instance()) resources->ReleaseMemory();
}
