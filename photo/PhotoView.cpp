/*
 * Puts a texture on an object's image and scales the object so that the photo fits a 16:9 box, or
 * clears the image when there is no texture.
 */
#include "photo/PhotoView.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <algorithm>

using namespace engine;

bool ShowPhoto(SceneObject* at, const std::shared_ptr<Texture>& texture, PhotoFit fit, float length,
               const std::string& owner) {
    auto* image = at != nullptr ? at->GetComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
        Log::Warning(owner + ": no image to show the photo on");
        return false;
    }
    if (!texture) {
        image->sprite = nullptr;
        return true;
    }
    image->sprite = Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()});
    image->SetNativeSize();
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    constexpr float kWide = 16.0f / 9.0f;
    // The smaller ratio wins. Fitting a height of 538, a 2400x1080 photo gets min(0.498, 956.4 /
    // 2400 = 0.399), so it shows about 956 by 430 instead of 1196 wide.
    const float scale = fit == PhotoFit::Width ? std::min(length / width, length / kWide / height)
                                               : std::min(length / height, length * kWide / width);
    at->SetLocalScale({scale, scale, 1});
    return true;
}
