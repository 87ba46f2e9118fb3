#pragma once

// The loading screen between two game scenes. Its class-wide setting is set
// by ResourcesManager::ChangeScene before the screen is loaded; the screen
// itself lives in the engine scene "TransitionScene".
class TransitionScene {
public:
    // Show an interstitial during this transition.
    static inline bool withAds = true;
};
