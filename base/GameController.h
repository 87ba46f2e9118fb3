#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>

class GameContainer;
class UIContainer;

// Composes a game scene when "GameScene" loads: takes the panel root and the
// play root that exist, clones the missing ones from the scene's templates,
// links them, and lets ResourcesManager close the scene's packages.
class GameController : public engine::Component {
public:
    std::string UIName = "UI";
    std::string GameName = "Game";
    engine::Ref<engine::SceneObject> uiContainer;
    engine::Ref<engine::SceneObject> gameContainer;

protected:
    void OnCreated() override;

private:
    // The scene cannot be composed (`what` says why): back to the game choice (or the start page),
    // or stop when it is the start page.
    void CannotCompose(const std::string& what);
    // The parts the play root and the panel asked for and did not find, quoted, "" when none.
    static std::string MissingParts(const UIContainer& panel, const GameContainer& play);
    // The scene cannot be played: says so of `packages` and goes back to the game choice (or the start page).
    void GoBack(const std::string& packages, const std::string& what);
};
