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
// of the view in world units.
class Camera : public Component {
public:
    float orthographicSize = 5;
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
