#pragma once

// The progress of loading a game scene's packages, for the loading screen.
struct LoadData {
    float progress = 0;
    // The change cannot happen (the game scene is not in the scene-information
    // file); the loading screen goes back instead of waiting for ever.
    bool failed = false;
};
