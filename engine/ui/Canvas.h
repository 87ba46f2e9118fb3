#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine::ui {

class Pressable;
class ScrollRect;

// The root of a widget tree, drawn over the world. By convention it sits on
// a root object named "Canvas". Its rectangle covers the game's screen at a
// size in canvas units derived from the reference resolution; its object
// follows the main camera and is scaled to world units per canvas unit
// (its local scale), so widgets live in the world like sprites and screen
// points map to them through the main camera. Without a main camera, world
// units are screen pixels with the origin at the screen's bottom-left.
//
// Scale factor (screen pixels per canvas unit), by screenMatchMode:
// Expand, the smaller of the width and height ratios to the reference
// resolution, so the canvas is never smaller than the reference in either
// direction: what is laid out for the reference stays whole, anchors to the
// edges follow the screen, and a canvas unit stays the same size in the world
// as the camera's play area (see Camera::minimumAspect); MatchWidthOrHeight, a
// blend, on a log scale, of the two ratios, match 0 following the width, 1
// the height. A canvas inside another canvas's tree is a plain part of that tree.
class Canvas final : public Component, public ScreenOverlay {
public:
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    // Canvases with higher orders draw later and take the pointer first.
    int sortingOrder = 0;

    // The canvas that draws an object (the outermost one in its parents), or nullptr.
    static Canvas* Of(const SceneObject& object);

    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor; }
    // The canvas's size in canvas units.
    Vec2 Size() const;
    // The game's screen in pixels.
    Vec2 ScreenSize() const;
    // The camera the canvas is seen through, or nullptr.
    Camera* GetCamera() const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // A rectangle in an object's local units, as a quad on the screen.
    ScreenQuad ProjectRect(const SceneObject& object, const UiRect& local) const;

    // Follows the camera and the screen, then settles rectangles, size fitters
    // and layouts; runs before hit tests and before drawing.
    void UpdateLayout();
    // Live scroll rects and pressables found by the last UpdateLayout, in hierarchy order.
    const std::vector<ScrollRect*>& ScrollRects() const { return scrollRects; }
    const std::vector<Pressable*>& Pressables() const { return pressables; }

    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(DrawContext& context) override;
    // Lays the canvas out and asks for the resized copies the object and what
    // is under it will be drawn from (RenderSystem::PrepareCopies): for a page
    // about to open, at the size it opens to. Nothing for an object no canvas draws.
    static void PrepareCopiesOf(SceneObject& object);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Clip {
        float minX, minY, maxX, maxY;
        bool IsEmpty() const { return !(maxX > minX) || !(maxY > minY); }
    };
    bool IsNested() const;
    void UpdateScale();
    void FitSizes(SceneObject& node);
    void Arrange(SceneObject& node);
    void DrawNode(DrawContext& context, SceneObject& node, float alpha, Clip clip);

    float scaleFactor = 1;
    // World to screen, kept from the last UpdateLayout: screen = origin + x * axisX + y * axisY.
    Vec2 screenOrigin, screenAxisX{1, 0}, screenAxisY{0, 1};
    std::vector<ScrollRect*> scrollRects;
    std::vector<Pressable*> pressables;
};

} // namespace engine::ui
