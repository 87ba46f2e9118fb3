/*
 * Builds sprites and works out their corners. FromTexture goes through Create, so both give a
 * sprite with a texture, a rectangle inside it and a positive scale, or nullptr.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (texture == nullptr) {
        Log::Warning("Sprite \"" + name + "\": there is no texture");
        return nullptr;
    }
    // The far edges may touch the texture's: 64 pixels wide, x = 32 with width 32 passes, x = 33
    // does not.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > texture->Width() ||
        rect.y + rect.height > texture->Height()) {
        Log::Warning("Sprite \"" + name + "\": its rectangle is empty or leaves the texture \"" + texture->Name() + "\"");
        return nullptr;
    }
    // Negated so that NaN is caught too; WorldSize divides by this value.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("Sprite \"" + name + "\": pixels per unit must be positive; using 100");
        pixelsPerUnit = 100;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name = std::move(name);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::array<Vec3, 4> Sprite::LocalCorners() const {
    const Vec2 size = WorldSize();
    // 200x100 pixels at 100 per unit with pivot (0.5, 0) span x -1..1 and y 0..1.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    return {Vec3(x0, y0), Vec3(x0, y1), Vec3(x1, y1), Vec3(x1, y0)};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (texture == nullptr) {
        Log::Warning("Sprite::FromTexture: there is no texture");
        return nullptr;
    }
    const PixelRect whole{0, 0, texture->Width(), texture->Height()};
    // Copied before the call, whose arguments may be evaluated in any order, moving the texture
    // away first.
    std::string name = texture->Name();
    return Create(std::move(name), std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

} // namespace engine
