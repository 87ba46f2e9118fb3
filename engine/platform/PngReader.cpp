/*
 * Turns PNG files and PNG bytes into images away from the main thread. Both entry points wrap
 * their input in a decode closure and give it to Queue, which posts two steps: one that decodes
 * and shrinks, one that reports. The steps share a single Found, filled by the first and emptied
 * by the second.
 */
#include "engine/platform/PngReader.h"

#include <utility>

namespace engine {

namespace {

// What the worker found, for the report to hand on.
struct Found {
    std::optional<Image> image;
    std::string why;
};

} // namespace

void PngReader::Read(std::filesystem::path path, std::weak_ptr<const void> owner, Done done, int maxHeight,
                     PngLimits limits) {
    Queue(
        [path = std::move(path), limits](std::string& why) { return ReadPngFile(path, why, limits); },
        std::move(owner), std::move(done), maxHeight);
}

void PngReader::Decode(std::vector<std::uint8_t> bytes, std::weak_ptr<const void> owner, Done done, int maxHeight,
                       PngLimits limits) {
    Queue(
        [bytes = std::move(bytes), limits](std::string& why) { return DecodePng(bytes, limits, why); },
        std::move(owner), std::move(done), maxHeight);
}

void PngReader::Queue(std::function<std::optional<Image>(std::string& why)> decode, std::weak_ptr<const void> owner,
                      Done done, int maxHeight) {
    auto found = std::make_shared<Found>();
    worker.Post(
        [found, owner, decode = std::move(decode), maxHeight] {
            // Checked again before reporting, since the owner may expire between the two steps.
            if (owner.expired()) return;
            found->image = decode(found->why);
            if (found->image) found->image = ShrunkToHeight(std::move(*found->image), maxHeight);
        },
        [found, owner, done = std::move(done)] {
            // An empty done is allowed: the picture is still decoded, then dropped.
            if (owner.expired() || !done) return;
            done(std::move(found->image), found->why);
        });
}

void PngReader::Flush() { worker.Flush(); }

} // namespace engine
