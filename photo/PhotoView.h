#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

// How a photo is sized on a page: its native size scaled so that its width or its height is given.
enum class PhotoFit { Width, Height };

// Shows the whole texture on the image at `at` at its native size, scaled to
// `length` canvas units along `fit`; a photo of a wider (fitting the height) or a
// taller (fitting the width) shape than 16:9, taken on such a screen, is scaled
// down to keep within the 16:9 box of that length, so its page's frame holds it
// whole. False (logged for `owner`) when there is no image there.
bool ShowPhoto(engine::SceneObject* at, const std::shared_ptr<engine::Texture>& texture, PhotoFit fit, float length,
               const std::string& owner);
