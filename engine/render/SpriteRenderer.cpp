/*
 * Keeps a sprite component registered with the render system while it is enabled, and measures its
 * box in the world. Numbers rising with construction tell apart renderers of equal sorting order.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlAccess.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
uint64_t nextCreationIndex = 1;
} // namespace

SpriteRenderer::SpriteRenderer() : creationIndex(nextCreationIndex++) {}

Bounds SpriteRenderer::GetBounds() const {
    const Vec3 position = Object().Position();
    if (sprite == nullptr) return {position, {}};
    const Affine& toWorld = Object().LocalToWorld();
    // Starts inside out, so the first corner replaces both ends.
    Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 high = -low;
    for (Vec3 corner : sprite->LocalCorners()) {
        const Vec3 w = toWorld.TransformPoint(corner);
        low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
    }
    // A 1x1 sprite turned by 45 degrees gives a box about 1.41 wide and high.
    return {(low + high) * 0.5f, high - low};
}

void SpriteRenderer::OnEnabled() {
    if (RenderSystem* system = RenderSystemOf(*this, true)) system->AddRenderer(this);
}

void SpriteRenderer::OnDisabled() {
    // Nothing is created here: without a render system there is no registration to undo.
    if (RenderSystem* system = RenderSystemOf(*this, false)) system->RemoveRenderer(this);
}

} // namespace engine
