/*
 * Turns what a camera sees into a photo texture and, if asked, passes it to the picture store. The
 * ShotFullScreen and ShotScreen overloads only choose a camera and a rectangle; GetCaptureTex does
 * the capture and the saving for them all. A missing camera falls back to the main one, both for
 * measuring and for capturing.
 */
#include "photo/ShotFun.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

using namespace engine;

void ShotFun::OnFirstEnabled() {
    if (shotCam) return; // set by the content
    SceneObject* cam = Object().Find("Cam");
    shotCam = cam != nullptr ? cam->GetComponent<Camera>() : nullptr;
    if (!shotCam) Log::Warning("ShotFun: \"" + Object().Path() + "\" has no camera \"Cam\"; photos use the main camera");
}

std::shared_ptr<Texture> ShotFun::ShotFullScreen(SaveType type) { return ShotFullScreen(shotCam.Get(), type); }

std::shared_ptr<Texture> ShotFun::ShotFullScreen(Camera* cam, SaveType type) {
    RenderSystem& render = RenderSystem::Get();
    return GetCaptureTex(cam, {0, 0, static_cast<float>(render.ScreenWidth()), static_cast<float>(render.ScreenHeight())},
                         type);
}

std::shared_ptr<Texture> ShotFun::ShotScreen(SaveType type) { return ShotScreen(shotCam.Get(), type); }

std::shared_ptr<Texture> ShotFun::ShotScreen(Camera* tempCam, SaveType type) {
    const std::optional<ScreenRect> rect = ShotRect();
    // Without an area the capture is skipped, so nothing reaches the store either.
    if (!rect) return nullptr;
    return GetCaptureTex(tempCam, *rect, type);
}

std::optional<ScreenRect> ShotFun::ShotRect() const {
    SceneObject* target = shotTrans.Get();
    auto* renderer = target != nullptr ? target->GetComponent<SpriteRenderer>() : nullptr;
    if (renderer == nullptr || !renderer->sprite) return std::nullopt;
    // Measures with shotCam even when ShotScreen was given another camera to render with, so the
    // rectangle fits the picture only if both frame the scene alike.
    const Camera* measure = shotCam ? shotCam.Get() : Camera::Main();
    if (measure == nullptr) {
        Log::Warning("ShotFun: no camera to measure the photo's area with");
        return std::nullopt;
    }
    // Only the size of the bounds is used, centred on the object's position, so the sprite's pivot
    // is taken to be its middle. At (1, 2) with size 4 x 2 the corners are (-1, 1) and (3, 3),
    // each then projected to screen pixels.
    const Vec3 p = target->Position();
    const Vec3 s = renderer->GetBounds().size;
    const Vec3 low = measure->WorldToScreenPoint({p.x - s.x / 2, p.y - s.y / 2, p.z});
    const Vec3 high = measure->WorldToScreenPoint({p.x + s.x / 2, p.y + s.y / 2, p.z});
    return ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::shared_ptr<Texture> ShotFun::GetCaptureTex(Camera* cam, ScreenRect shotRect, SaveType type) {
    if (cam == nullptr) cam = Camera::Main();
    if (cam == nullptr) {
        Log::Warning("ShotFun: no camera to take the photo with");
        return nullptr;
    }
    // The engine renders into its own off-screen target and gives the camera back
    // to the screen. A photo is of the scene the camera sees: the canvas (the
    // panel's buttons, the shutter flash, the photo page itself) stays out of it.
    std::shared_ptr<Texture> texture = cam->Capture(shotRect, false);
    // The path Save returns is not looked at: the caller gets the texture even when the photo
    // could not be stored.
    if (texture && type != SaveType::NotSave) PictureManager::Instance().Save(*texture, type);
    return texture;
}

std::shared_ptr<Texture> FullScreenPhoto(SceneObject* holder, std::string_view scene) {
    ShotFun* shot = holder != nullptr ? holder->GetComponent<ShotFun>() : nullptr;
    if (shot == nullptr) {
        Log::Warning(std::string(scene) + ": no ShotFun on \"shotFun\", so no photo");
        return nullptr;
    }
    // NotSave leaves storing to the caller, who holds the only result of the shot.
    return shot->ShotFullScreen(SaveType::NotSave);
}
