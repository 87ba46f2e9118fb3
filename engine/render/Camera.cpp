/*
 * Converts between screen pixels and world units for an orthographic view, and passes captures and
 * registration on to the render system. The conversions take the screen size from that system and
 * the scale from HalfHeightFor, so a point taken to the world and back uses the same view height.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlAccess.h"

#include <algorithm>

namespace engine {

namespace {

Vec2 ScreenSize(const Camera& camera) {
    if (RenderSystem* system = RenderSystemOf(camera, true)) {
        return {static_cast<float>(system->ScreenWidth()), static_cast<float>(system->ScreenHeight())};
    }
    // With no render system a fixed size stands in, which keeps the divisions by width and height
    // below defined.
    return {1280, 720};
}

} // namespace

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    RenderSystem* system = engine != nullptr ? engine->Find<RenderSystem>() : nullptr;
    return system != nullptr ? system->MainCamera() : nullptr;
}

float Camera::HalfHeightFor(float screenWidth, float screenHeight) const {
    // Written as negated comparisons so that NaN also falls back to the plain size. Otherwise,
    // with size 5 and aspect 16:9, a 1024 x 768 screen gives 5 * 1.778 * 768 / 1024, about 6.67,
    // while a 1920 x 1080 one stays at 5.
    if (!(minimumAspect > 0) || !(screenWidth > 0) || !(screenHeight > 0)) return orthographicSize;
    return std::max(orthographicSize, orthographicSize * minimumAspect * screenHeight / screenWidth);
}

float Camera::HalfHeight() const {
    const Vec2 size = ScreenSize(*this);
    return HalfHeightFor(size.x, size.y);
}

float Camera::UnitsPerPixel() const { return 2 * HalfHeight() / ScreenSize(*this).y; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = ScreenSize(*this);
    // At 1280 x 720 with size 5 this is 10 / 720, so the top-right corner lies about 8.89 right of
    // and 5 above the eye.
    const float unitsPerPixel = 2 * HalfHeightFor(size.x, size.y) / size.y;
    const Vec3 eye = Object().Position();
    return {eye.x + (screen.x - size.x * 0.5f) * unitsPerPixel, eye.y + (screen.y - size.y * 0.5f) * unitsPerPixel,
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = ScreenSize(*this);
    const float pixelsPerUnit = size.y / (2 * HalfHeightFor(size.x, size.y));
    const Vec3 eye = Object().Position();
    return {(world.x - eye.x) * pixelsPerUnit + size.x * 0.5f, (world.y - eye.y) * pixelsPerUnit + size.y * 0.5f,
            world.z};
}

std::shared_ptr<Texture> Camera::Capture(ScreenRect rect, bool withOverlays) {
    RenderSystem* system = RenderSystemOf(*this, true);
    return system != nullptr ? system->CaptureCamera(*this, rect, withOverlays) : nullptr;
}

std::shared_ptr<Texture> Camera::CaptureFullScreen() {
    const Vec2 size = ScreenSize(*this);
    return Capture({0, 0, size.x, size.y});
}

void Camera::OnEnabled() {
    if (RenderSystem* system = RenderSystemOf(*this, true)) system->AddCamera(this);
}

void Camera::OnDisabled() {
    if (RenderSystem* system = RenderSystemOf(*this, false)) system->RemoveCamera(this);
}

} // namespace engine
