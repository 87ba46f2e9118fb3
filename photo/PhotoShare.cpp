/*
 * Sends a photo out of the game, either by handing its file to the system or by opening the
 * gallery folder. Share picks the route first, then runs it at once or, for a child, leaves it to
 * the agree answer of a gate page. CanShare tests the same two routes, so a button can be hidden
 * where neither exists.
 */
#include "photo/PhotoShare.h"

#include "ads/GameManager.h"
#include "ads/native/AndroidHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "frame/UIManager.h"
#include "base/SalonConfig.h"
#include "pages/ParentalGate.h"

#include <filesystem>
#include <memory>
#include <system_error>

using namespace engine;

namespace {

std::filesystem::path GalleryRoot() { return AndroidHelper::CallInternal("getSdCardPath"); }

bool IsChild() {
    const GameManager* manager = GameManager::Instance();
    // The configuration's flag counts only while there is no manager.
    return manager != nullptr ? manager->isChild : SalonConfig::Current().isChild;
}

} // namespace

namespace PhotoShare {

bool CanShare() { return CanHandOverPictures() || (!GalleryRoot().empty() && CanOpenFolders()); }

bool OpenGallery() {
    const std::filesystem::path gallery = GalleryRoot();
    if (gallery.empty()) {
        Log::Warning("PhotoShare: there is no gallery to show");
        return false;
    }
    // A failure here is not reported by itself; the result of OpenFolder is what the caller gets.
    std::error_code error;
    std::filesystem::create_directories(gallery, error);
    return OpenFolder(gallery);
}

void Share(const std::filesystem::path& photo) {
    const bool handOver = CanHandOverPictures();
    // The folder route does not use the photo, so an empty path stops only the hand-over.
    if (handOver && photo.empty()) {
        // Nothing behind the gate yet: the photo is still on its way to the disk.
        Log::Info("PhotoShare: the photo is not saved yet, so there is nothing to share");
        return;
    }
    // Captured by value: the gate may answer after Share has returned and its photo reference has
    // gone.
    const auto deliver = [handOver, photo] {
        if (handOver) {
            HandOverPicture(photo);
        } else {
            OpenGallery();
        }
    };
    if (!IsChild()) {
        deliver();
        return;
    }
    ParentalGate* gate =
        UIManager::Instance().OpenPage<ParentalGate>(&UIManager::ShowParentalGate, Engine::Current().FindObject("Canvas"));
    if (gate == nullptr) {
        Log::Warning("PhotoShare: no grown-up gate could be shown, so the photo stays in the game");
        return;
    }
    // The opener closes the gate in both of its answers.
    Ref<ParentalGate> open = gate;
    const auto close = [open] {
        if (ParentalGate* shown = open.Get()) Destroy(&shown->Object());
    };
    gate->onParentAgree.Add([close, deliver] {
        close();
        deliver();
    });
    gate->onParentNotAgree.Add(close);
}

} // namespace PhotoShare
