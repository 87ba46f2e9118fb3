#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture, drawn around its pivot at a size of
// (pixels / pixelsPerUnit) world units.
class Sprite {
public:
    // nullptr (logged) when there is no texture or the rectangle leaves it.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, PixelRect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    const std::string& Name() const { return name; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    PixelRect Rect() const { return rect; }
    // Normalized, (0, 0) the bottom-left corner and (1, 1) the top-right.
    Vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in pixels, the "native size" of an image showing it.
    Vec2 PixelSize() const { return {static_cast<float>(rect.width), static_cast<float>(rect.height)}; }
    // Size in world units.
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
    // The corners around the pivot in world units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> LocalCorners() const;

private:
    Sprite() = default;
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

} // namespace engine
