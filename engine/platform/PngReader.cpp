/*
 * Splits each read into a worker job that loads, decodes and shrinks the picture and a report that
 * hands it to the caller, the two sharing one result object.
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
    auto found = std::make_shared<Found>();
    worker.Post(
        [found, owner, path = std::move(path), maxHeight, limits] {
            // Saves the decoding when nobody waits any more; the report checks again, since the
            // owner may go in between.
            if (owner.expired()) return;
            found->image = ReadPngFile(path, found->why, limits);
            if (found->image) found->image = ShrunkToHeight(std::move(*found->image), maxHeight);
        },
        [found, owner, done = std::move(done)] {
            if (owner.expired() || !done) return;
            done(std::move(found->image), found->why);
        });
}

void PngReader::Flush() { worker.Flush(); }

} // namespace engine
