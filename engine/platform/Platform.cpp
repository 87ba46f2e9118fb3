#include "engine/platform/Platform.h"

#include "engine/platform/Files.h"

namespace engine {

Platform::Platform(Engine&) : store(std::make_unique<KeyValueStore>()), web(std::make_unique<WebClient>()) {}

Platform::~Platform() = default;

void Platform::Configure(PlatformPaths newPaths, WebSettings webSettings) {
    paths = std::move(newPaths);
    // A run killed in the middle of a write left its temporary file; nothing will finish it.
    if (!paths.persistent.empty()) RemoveUnfinishedWrites(paths.persistent);
    store = paths.persistent.empty() ? std::make_unique<KeyValueStore>()
                                     : std::make_unique<KeyValueStore>(paths.persistent);
    web->SetSettings(webSettings);
}

void Platform::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) web->Poll();
}

} // namespace engine
