#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "base/LoadData.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

// The loading screen between two game scenes, in the engine scene
// "TransitionScene": it loads the next game scene's packages, prepares
// "GameScene" in the background, may show an interstitial, and lets
// "GameScene" in after at least 3 seconds on screen and not while an
// interstitial is in front. While it waits it uploads the loaded scene's
// sheets, one a frame, so the scene's first frame has none left to upload.
class TransitionScene : public engine::Component, public TransitionSettings {
public:
    // The least time the screen stays, so it never flickers past.
    static constexpr double kMinimumSeconds = 3;

    bool isLoadEnded = false;
    bool canJump = true;
    engine::DateTime curTime;
    double deltaTime = 0;
    std::shared_ptr<LoadData> data;

protected:
    // Run first when the screen is enabled.
    virtual void InitScene() = 0;

    void OnCreated() override;
    void OnFirstEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Switch();
    void LoadEnded() { isLoadEnded = true; }
    void LoadFailed();
    void InterstitialShowed() { canJump = false; }
    void InterstitialClosed() { canJump = true; }
    // Uploads the next of the loaded scene's sheets that the renderer lacks: one a frame.
    void PrepareOneSheet();

    // The managers are persistent and outlive this screen.
    engine::EventToken loadEndedToken, loadFailedToken, adShowedToken, adClosedToken;
    bool goingBack = false;
    std::vector<std::shared_ptr<engine::Texture>> sheetsToPrepare;
    std::size_t sheetsPrepared = 0;
};

// The loading screen as placed in "TransitionScene"; its look is the scene's own content.
class TransitionSceneExt : public TransitionScene {
protected:
    void InitScene() override {}
};
