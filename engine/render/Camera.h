#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A rectangle in screen pixels; screen points have their origin at the
// bottom-left of the game's screen, y up, as the game's touch and capture
// code expects.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// An orthographic camera looking down the z axis from its object's position
// (its rotation and scale are not used). orthographicSize is half the height
// of the view in world units, on screens at least minimumAspect wide; on a
// narrower screen the view grows taller instead, so that the width of
// 2 * orthographicSize * minimumAspect stays in view (0: the height is kept
// on every screen). The play area is that view at minimumAspect: whole and
// centred on every screen shape.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float minimumAspect = 16.0f / 9.0f;
    Color backgroundColor = Color::FromBytes(255, 240, 245);
    // The main camera is the first enabled camera with this flag set.
    bool isMain = true;

    // The enabled main camera, or nullptr.
    static Camera* Main();

    // Screen pixel (origin bottom-left) ↔ world point; z is kept from the input.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // Half the height of the view on the current screen, and on a screen of that size.
    float HalfHeight() const;
    float HalfHeightFor(float screenWidth, float screenHeight) const;

    // Renders this camera's view (the world, then the canvas over it) into an
    // off-screen target of the screen's size and copies `rect` of it into a
    // new RGBA texture; the camera then draws to the screen again.
    // nullptr (logged) for an empty rect or when there is no renderer. Without
    // overlays only the world is drawn: a photo of the scene, not of its buttons.
    std::shared_ptr<Texture> Capture(ScreenRect rect, bool withOverlays = true);
    std::shared_ptr<Texture> CaptureFullScreen();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
