/*
 * Keeps one process-wide quit flag; repeated requests change nothing and are not logged until the
 * flag is cleared.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool quitRequested = false;
}

void Application::RequestQuit() {
    if (quitRequested) return;
    quitRequested = true;
    Log::Info("quit requested");
}

bool Application::QuitRequested() { return quitRequested; }

void Application::ClearQuitRequest() { quitRequested = false; }

} // namespace engine
