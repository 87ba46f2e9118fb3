#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

// What the canvas hands a widget when it draws it.
struct WidgetPaint {
    const Canvas* canvas = nullptr;
    ScreenQuad quad;   // the widget's rectangle on the screen
    float alpha = 1;   // product of the enclosing canvas groups' alphas
};

// Something the canvas draws in its rectangle: the base of images and texts.
// The canvas draws widgets in hierarchy order (later siblings and children
// on top) and hit tests those that are raycast targets.
class Widget : public Component, public ColorTweenTarget {
public:
    Color color = Color::White();
    // Whether the widget catches the pointer (and so hides what lies under it).
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    // The widget's rectangle, added when missing.
    RectTransform& GetRectTransform() const { return RectTransform::On(Object()); }
    // Multiplies the colour when drawing; buttons and toggles show their state through it.
    void SetStateTint(Color tint) { stateTint = tint; }
    Color StateTint() const { return stateTint; }
    // Colour times state tint, with the inherited alpha.
    Color DrawColor(float inheritedAlpha) const;
    // Draws the widget; called by its canvas with a non-empty rectangle.
    virtual void Draw(DrawContext& context, const WidgetPaint& paint) = 0;

private:
    Color stateTint = Color::White();
};

} // namespace engine::ui
