#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// A quad on the screen, corners in screen pixels (origin bottom-left, y up)
// in the order bottom-left, top-left, top-right, bottom-right.
struct ScreenQuad {
    Vec2 corners[4];
};

// What one frame put on the screen: the sprites, slices and fills drawn, and
// the screen pixels they cover (each counted once per draw, so overdraw adds up).
struct PaintStats {
    int draws = 0;
    double pixels = 0;
    int resizedCopies = 0; // sprites resampled to a new steady size in this paint
    // What the resized copies hold after it, those on their way included
    // (regions waiting for the resizer, copies not uploaded yet): at most 16 MB.
    size_t resizedBytes = 0;
};

// One copy or fill as the painter handed it to the renderer, in plain values:
// what a bare program needs to draw the same frame, and what tests compare
// when a change must not alter what a frame shows.
struct DrawCall {
    enum class Kind { Copy, Fill, TurnedFill };
    Kind kind = Kind::Copy;
    // Copy: the texture whose pixels are drawn, the part of it the drawn
    // picture holds (all of it, or the source of a resized copy) and the drawn
    // picture's size; in grey for a material between grey and colour.
    const Texture* texture = nullptr;
    PixelRect region;
    int pictureWidth = 0, pictureHeight = 0;
    bool grey = false;
    int mirrored = 0;                  // the drawn picture is the region mirrored: 1 left to right, 2 top to bottom
    PixelRect source;                  // in the drawn picture
    float x = 0, y = 0, width = 0, height = 0; // the target, in the viewport's pixels from the top-left
    double angle = 0;                  // clockwise degrees about (pivotX, pivotY) of the target
    float pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
    bool blended = true;               // false: the picture's pixels replace what lies under
    bool filtered = false;             // linear sampling (stretched or turned)
    uint8_t r = 255, g = 255, b = 255, a = 255; // the modulation (a fill's colour)
    bool clipped = false;
    PixelRect clip;                    // in the viewport's pixels, when clipped
    Vec2 corners[4];                   // TurnedFill: the quad, in the viewport's pixels from the top-left
};

// Draws in screen space; what the canvas (and anything else drawn over the
// world) uses. Only valid during a RenderSystem draw.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    // The game's screen in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // A sprite stretched over a quad (an axis-aligned quad draws fastest; a
    // rotated one goes through a rotated copy).
    virtual void DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, const Material* material = nullptr,
                            bool flipX = false, bool flipY = false) = 0;
    // A sprite drawn as nine slices: the border (in sprite pixels: left, bottom,
    // right, top) is drawn at borderScale screen pixels per sprite pixel and
    // the middle stretches. Where the quad is smaller than two borders, every
    // border shrinks by the same factor, so corners keep their shape and
    // opposite borders never overlap.
    virtual void DrawSliced(const Sprite& sprite, const ScreenQuad& quad, Vec2 borderLowerLeft, Vec2 borderUpperRight,
                            float borderScale, Color tint, const Material* material = nullptr) = 0;
    virtual void FillQuad(const ScreenQuad& quad, Color color) = 0;
    // Nested clipping to screen rectangles (x, y, width, height in screen pixels).
    virtual void PushClip(float x, float y, float width, float height) = 0;
    virtual void PopClip() = 0;
};

// How the world pass maps world points to screen points.
struct WorldView {
    float pixelsPerUnit = 100;
    Vec2 offset; // the screen point of the world origin
    Vec2 ToScreen(Vec3 world) const { return {world.x * pixelsPerUnit + offset.x, world.y * pixelsPerUnit + offset.y}; }
};

// Something other than a sprite renderer drawn in the world pass (particles,
// a fading animation frame): it goes among the renderers by sorting order,
// after the renderers of its own order.
class WorldDrawer {
public:
    virtual ~WorldDrawer() = default;
    virtual int WorldSortingOrder() const = 0;
    virtual void DrawWorld(DrawContext& context, const WorldView& view) = 0;
};

// Something drawn over the world in screen space, such as a canvas; lower
// orders first.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual int OverlayOrder() const = 0;
    virtual void DrawOverlay(DrawContext& context) = 0;
};

} // namespace engine
