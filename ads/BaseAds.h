#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The base of the advert network adapters: starts the network when created
// and drops every handler of its callbacks when destroyed.
class BaseAds : public engine::Component {
public:
    // Set once the network side is ready.
    bool IsInited = false;

    engine::Event<> OnRewardClosed;
    engine::Event<> OnRewardRewarded;
    engine::Event<> OnInterstitialClosed;
    engine::Event<> OnInterstitialShowed;
    engine::Event<> OnRewardShowed;

    // Starts the network; called when the component is created.
    virtual void Init() {}

protected:
    // Lets go of the network's objects; called when the component is destroyed.
    virtual void Release() {}

    void OnCreated() final { Init(); }
    void OnDestroyed() final;
};
