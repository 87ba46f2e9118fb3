#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "photo/PictureManager.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class SceneObject;
}

// Takes the play scenes' photos. It sits on "shotFun" of a play root and
// renders its camera "Cam" once into an off-screen target of the screen's
// size, copies a rectangle out as a new texture (owned by the caller), hands
// it to the picture store unless asked not to, and leaves the camera drawing
// to the screen again. The frame on show is not touched.
class ShotFun : public engine::Component {
public:
    engine::Ref<engine::Camera> shotCam;       // the camera on the child "Cam", found when the component starts
    engine::Ref<engine::SceneObject> shotTrans; // the sprite whose screen area a region capture takes (may be absent)

    // The whole screen through shotCam, or through cam.
    std::shared_ptr<engine::Texture> ShotFullScreen(SaveType type);
    std::shared_ptr<engine::Texture> ShotFullScreen(engine::Camera* cam, SaveType type);
    // The screen area of shotTrans's sprite through shotCam, or through tempCam
    // (measured with shotCam); none, with nothing rendered or saved, without a sprite.
    std::shared_ptr<engine::Texture> ShotScreen(SaveType type);
    std::shared_ptr<engine::Texture> ShotScreen(engine::Camera* tempCam, SaveType type);
    // shotRect (screen pixels, origin bottom-left) of what cam sees; none (logged) without a camera.
    std::shared_ptr<engine::Texture> GetCaptureTex(engine::Camera* cam, engine::ScreenRect shotRect, SaveType type);

    // The screen area of shotTrans's sprite as shotCam sees it; none without a sprite.
    std::optional<engine::ScreenRect> ShotRect() const;

protected:
    void OnFirstEnabled() override;
};

// A play scene's photo: the whole screen through the ShotFun on `holder` (its "shotFun"), not
// stored. Without one it warns in the name of `scene` and gives no photo.
std::shared_ptr<engine::Texture> FullScreenPhoto(engine::SceneObject* holder, std::string_view scene);
