/*
 * Asks for the storage permission and passes the answer on. RequestPermission may open the tip
 * page first; SendPermissionRequest then goes through RuntimePermission and AndroidHelper to the
 * plug-in. The reply arrives on a later frame as a message to this object and ends in
 * OnPermissionAction.
 */
#include "ads/native/PluginManager.h"

#include "ads/native/AndroidHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <memory>

using engine::Log;

namespace {
constexpr const char* kStorageTipKey = "StorageTip";
}

void PluginManager::RequestPermission() {
    engine::KeyValueStore& store = engine::Platform::Get().Store();
    if (store.GetInt(kStorageTipKey, 0) == 1) {
        SendPermissionRequest();
        return;
    }
    if (!showStorageTip) {
        Log::Warning("PluginManager: no storage tip page to show; asking for the permission at once");
        SendPermissionRequest();
        return;
    }
    // The tip page explains the request first, once in the life of the installation.
    engine::Ref<PluginManager> self = this;
    // Shared with the callback, which may run before showStorageTip returns. Without this flag the
    // pause below would then come after the resume, and time would stay stopped.
    auto answered = std::make_shared<bool>(false);
    const bool shown = showStorageTip([self, answered] {
        *answered = true;
        // Time resumes even when the manager is gone by now; only the request is dropped then.
        engine::Engine::Current().SetTimeScale(1);
        if (PluginManager* manager = self.Get()) manager->SendPermissionRequest();
    });
    if (!shown) {
        Log::Warning("PluginManager: the storage tip page did not open; asking for the permission at once");
        SendPermissionRequest();
        return;
    }
    store.SetInt(kStorageTipKey, 1);
    // Timers and tweens stand still while the page is open.
    if (!*answered) engine::Engine::Current().SetTimeScale(0);
}

void PluginManager::SendPermissionRequest() {
    auto* permission = GetComponent<RuntimePermission>();
    // Added at the first request and reused afterwards. Its OnCreated names this object as the
    // receiver, without which the plug-in ignores a request.
    if (permission == nullptr) permission = &Object().AddComponent<RuntimePermission>();
    permission->Request(kStorageRequestCode, kStoragePermission);
}

void PluginManager::QuitGame() { AndroidHelper::QuitGame(); }

void PluginManager::OnPermissionGranted(const std::string& requestCode) {
    Log::Info("PluginManager: onPermissionGranted " + requestCode);
    OnPermissionAction(true);
}

void PluginManager::OnPermissionDenied(const std::string& requestCode) {
    Log::Info("PluginManager: onPermissionDenied " + requestCode);
    OnPermissionAction(false);
}

void RuntimePermission::OnCreated() { AndroidHelper::SetPermissionReceiver(Object().Name()); }

void RuntimePermission::Request(std::int32_t requestCode, std::int64_t permissions) {
    AndroidHelper::RequestPermission(requestCode, permissions);
}
