/*
 * Registers one builder per engine scene, each filling the scene it is handed with the objects and
 * components that scene starts from. The two canvas scenes share a camera and canvas helper, while
 * the launch scene holds the managers and the caller's own additions.
 */
#include "frame/EngineScenes.h"

#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frame/BackKey.h"
#include "frame/LoadingScreen.h"
#include "frame/TransitionScene.h"
#include "frame/UIManager.h"
#include "base/GameController.h"
#include "base/ResourcesManager.h"

using namespace engine;

SceneObject& AddCameraAndCanvas(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    // 100 pixels a world unit on a 720-pixel-high screen.
    cameraObject.AddComponent<Camera>().orthographicSize = 3.6f;
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    return canvas;
}

void GiveTapSparkle(GameManager& manager) {
    // The panel manager is looked up at each tap, not when the hook is set, so setting it does not
    // touch UIManager.
    manager.showTapSparkle = [](Vec3 pos) { UIManager::Instance().ShowTapSparkle(pos); };
}

void RegisterEngineScenes(Engine& engine, std::function<void(Scene&)> launchContent) {
    // Captured by value, because the parameter ends with this function while the registered
    // builder is kept for later.
    engine.RegisterScene(kLaunchScene, [launchContent](Scene& s) {
        s.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
        GiveTapSparkle(s.CreateObject("GameManager").AddComponent<GameManager>());
        s.CreateObject("PluginManagerAD").AddComponent<PluginManagerAD>();
        // The default argument is an empty function, and calling an empty std::function throws.
        if (launchContent) launchContent(s);
    });
    engine.RegisterScene("TransitionScene", [](Scene& s) {
        SceneObject& canvas = AddCameraAndCanvas(s);
        canvas.AddComponent<TransitionSceneExt>();
        canvas.AddComponent<LoadingScreen>();
        canvas.AddComponent<BackKey>(); // an advert between scenes closes like a page
    });
    engine.RegisterScene("GameScene", [](Scene& s) {
        SceneObject& canvas = AddCameraAndCanvas(s);
        canvas.AddComponent<GameController>();
        canvas.AddComponent<BackKey>();
    });
}
