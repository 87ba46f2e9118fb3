#pragma once

#include "engine/platform/Image.h"
#include "engine/platform/WorkerSubsystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decodes PNG pictures held in memory on a worker thread and bleeds them there
// (BleedIntoTransparent), so neither costs a frame. The results come back on
// the main thread, in the input phase of a later frame, in the order asked
// for. The engine going away drops the decodes still queued and waits only
// for the one in hand.
class TextureDecoder final : public WorkerSubsystem {
public:
    // One picture: decoded and bled, or none and why.
    struct Decoded {
        std::optional<Image> image;
        std::string why;
    };
    using Done = std::function<void(std::vector<Decoded> pictures)>;

    explicit TextureDecoder(Engine&) {}
    static TextureDecoder& Get() { return Engine::Current().Get<TextureDecoder>(); }

    // Queues the decode of each PNG for `owner`: once owner has expired the
    // decode is skipped (or its results dropped) and done is never called. The
    // bytes must stay as they are while `bytes` is held; it is let go on the
    // worker thread, so it may hold plain data only. Never done inside the call.
    void Decode(std::vector<std::span<const std::uint8_t>> pngs, std::shared_ptr<const void> bytes,
                std::weak_ptr<const void> owner, Done done);
};

} // namespace engine
