#pragma once

#include "engine/platform/Image.h"
#include "engine/platform/Png.h"
#include "engine/platform/WorkerSubsystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads and decodes PNG files on a worker thread, so a frame never waits for
// them. Each result comes back on the main thread, in the input phase of a
// later frame, in the order the reads were asked for. The engine going away
// drops the reads still queued and waits only for the one in hand.
class PngReader final : public WorkerSubsystem {
public:
    // The picture, or none and why it could not be read.
    using Done = std::function<void(std::optional<Image> image, const std::string& why)>;

    explicit PngReader(Engine&) {}
    static PngReader& Get() { return Engine::Current().Get<PngReader>(); }

    // Queues the read for `owner`: once owner has expired, the read is skipped
    // (or its result dropped) and done is never called, so whoever asked can go
    // at any time. A read never completes inside the call that queued it. With
    // a positive maxHeight, a taller picture comes back shrunk to that height
    // (its width in proportion), shrunk on the worker too.
    void Read(std::filesystem::path path, std::weak_ptr<const void> owner, Done done, int maxHeight = 0,
              PngLimits limits = {});
    // The same for a PNG already in memory (a download to check before it is stored).
    void Decode(std::vector<std::uint8_t> bytes, std::weak_ptr<const void> owner, Done done, int maxHeight = 0,
                PngLimits limits = {});
    // Waits for every queued read and reports them now (tests, and a game that must know).
    void Flush();

private:
    void Queue(std::function<std::optional<Image>(std::string& why)> decode, std::weak_ptr<const void> owner,
               Done done, int maxHeight);
};

} // namespace engine
