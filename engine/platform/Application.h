#pragma once

namespace engine {

// The quit request, set from anywhere and read by the frame loop between frames.
class Application {
public:
    // Asks the frame loop to stop after the current frame; logged once.
    static void RequestQuit();
    // True once RequestQuit has been called.
    static bool QuitRequested();
    // Forgets the request, for a fresh start of the loop.
    static void ClearQuitRequest();
};

} // namespace engine
