#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenTargets.h"

#include <memory>

namespace engine {

// World-space bounds, centre and size in world units.
struct Bounds {
    Vec3 center;
    Vec3 size;
};

// Draws a sprite at its object's place in the world, tinted, in the order of
// its sorting order (lower first; equal orders keep the order they were made in).
class SpriteRenderer : public Component, public ColorTweenTarget {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // nullptr draws plainly; a material with "_Gray" draws grey to colour.
    std::shared_ptr<Material> material;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    // The sprite's world-space box (axis-aligned around the rotated sprite); zero size without a sprite.
    Bounds GetBounds() const;
    // Order in which renderers with the same sorting order were made.
    uint64_t CreationIndex() const { return creationIndex; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    uint64_t creationIndex = 0;
};

} // namespace engine
