/*
 * Puts a texture on a UI image and sizes it through the object's scale, keeping its proportions.
 */
#include "photo/PhotoView.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

using namespace engine;

bool ShowPhoto(SceneObject* at, const std::shared_ptr<Texture>& texture, PhotoFit fit, float length,
               const std::string& owner) {
    auto* image = at != nullptr ? at->GetComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
        Log::Warning(owner + ": no image to show the photo on");
        return false;
    }
    if (!texture) {
        // No texture clears the image and still counts as success.
        image->sprite = nullptr;
        return true;
    }
    image->sprite = Sprite::Create(texture->Name(), texture, {0, 0, texture->Width(), texture->Height()});
    image->SetNativeSize();
    const float side = static_cast<float>(fit == PhotoFit::Width ? texture->Width() : texture->Height());
    // With PhotoFit::Height and length 269, a 1024 x 768 texture gets 269 / 768, about 0.35, and
    // shows about 359 units wide.
    const float scale = length / side;
    at->SetLocalScale({scale, scale, 1});
    return true;
}
