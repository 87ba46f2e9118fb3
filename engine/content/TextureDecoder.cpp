/*
 * Turns a list of in-memory PNGs into images on the worker and hands them back through one shared
 * vector, which the work step fills and the completion step empties.
 */
#include "engine/content/TextureDecoder.h"

#include "engine/platform/Png.h"
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

void TextureDecoder::Decode(std::vector<std::span<const std::uint8_t>> pngs, std::shared_ptr<const void> bytes,
                            std::weak_ptr<const void> owner, Done done) {
    auto found = std::make_shared<std::vector<Decoded>>();
    worker.Post(
        [found, owner, pngs = std::move(pngs), bytes = std::move(bytes)] {
            for (const auto& png : pngs) {
                // Asked before each picture, so an owner that goes away midway costs at most the
                // decode in hand.
                if (owner.expired()) return;
                Decoded& picture = found->emplace_back();
                picture.image = DecodePng(png, {}, picture.why);
                if (picture.image) BleedIntoTransparent(*picture.image);
            }
        },
        [found, owner, done = std::move(done)] {
            if (owner.expired() || !done) return;
            done(std::move(*found));
        });
}

} // namespace engine
