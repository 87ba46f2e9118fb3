#pragma once

// The progress of loading a game scene's packages, for the loading screen.
struct LoadData {
    float progress = 0;
    // The change cannot happen (the game scene is not in the scene-information
    // file); the loading screen goes back instead of waiting for ever.
    bool failed = false;
};

// The loading screen's class-wide setting, read as TransitionScene::withAds.
// It lives down here so that ResourcesManager::ChangeScene can set it without
// depending on the loading screen, which sits above the adverts it shows.
struct TransitionSettings {
    // Show an interstitial during the next transition; set by ResourcesManager::ChangeScene.
    static inline bool withAds = true;
};
