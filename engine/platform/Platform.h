#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/WebClient.h"

#include <filesystem>
#include <memory>

namespace engine {

// The folders the program works with (see DataFolders for the defaults).
struct PlatformPaths {
    std::filesystem::path persistent;
    std::filesystem::path cache;
    std::filesystem::path shippedFiles;
    std::filesystem::path resources;
};

// The platform services of one run: its folders, the key-value store in the
// persistent folder, and web requests, polled at the start of every frame.
class Platform final : public Subsystem {
public:
    int Order() const override { return SubsystemOrder::Loading; }
    explicit Platform(Engine& owner);
    ~Platform() override;
    static Platform& Get() { return Engine::Current().Get<Platform>(); }

    // Sets the folders and opens the store in the persistent one; until then
    // the store lives in memory and the folders are empty.
    void Configure(PlatformPaths paths, WebSettings web = {});
    const PlatformPaths& Paths() const { return paths; }
    KeyValueStore& Store() { return *store; }
    WebClient& Web() { return *web; }

    void OnPhase(FramePhase phase) override;

private:
    PlatformPaths paths;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<WebClient> web;
};

} // namespace engine
