/*
 * Projects a screen point through the main camera, then sets z to 0.
 */
#include "frame/PlayPlane.h"

#include "engine/render/Camera.h"

using namespace engine;

Vec3 ScreenToPlayPlane(Vec3 screen) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return {};
    Vec3 world = camera->ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}
