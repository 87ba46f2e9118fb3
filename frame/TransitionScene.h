#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "frame/base/LoadData.h"

#include <memory>

// The loading screen between two game scenes, in the engine scene
// "TransitionScene": it loads the next game scene's packages, prepares
// "GameScene" in the background, may show an interstitial, and lets
// "GameScene" in after at least 3 seconds on screen and not while an
// interstitial is in front.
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

    // The managers are persistent and outlive this screen.
    engine::EventToken loadEndedToken, loadFailedToken, adShowedToken, adClosedToken;
    bool goingBack = false;
};

// The loading screen as placed in "TransitionScene"; its look is the scene's own content.
class TransitionSceneExt : public TransitionScene {
protected:
    void InitScene() override {}
};
