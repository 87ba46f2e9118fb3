#pragma once

#include "engine/core/Event.h"
#include "base/SelfManagedSingleton.h"

#include <cstdint>
#include <functional>
#include <string>

// The game's side of the native plug-in: the storage permission and its
// replies, and quitting. The plug-in answers by message to this object.
class PluginManager : public SelfManagedSingleton<PluginManager> {
public:
    static constexpr const char* kObjectName = "[PluginManager]";
    static constexpr std::int32_t kStorageRequestCode = 100;
    static constexpr std::int64_t kStoragePermission = 8388608;

    // Called with the answer to a permission request; set by the requester before each request.
    engine::Delegate<void(bool)> OnPermissionAction;
    // Opens the storage tip page and runs its argument when the child goes on;
    // false when no page could open. Set by whoever owns that page (the picture
    // store). Without it, or when it opens nothing, the request goes out at once
    // and the tip stays owed.
    std::function<bool(std::function<void()> onAskPermission)> showStorageTip;

    // Asks for the storage permission; the first time ever, after the tip page.
    void RequestPermission();
    // Closes the app (for a control).
    void QuitGame();
    // The plug-in's replies ("onPermissionGranted", "onPermissionDenied"), with the request code.
    void OnPermissionGranted(const std::string& requestCode);
    void OnPermissionDenied(const std::string& requestCode);

private:
    void SendPermissionRequest();
};

// Sends runtime-permission requests; made once on the plug-in manager's
// object, it first tells the plug-in where to send its replies.
class RuntimePermission : public engine::Component {
public:
    void Request(std::int32_t requestCode, std::int64_t permissions);

protected:
    void OnCreated() override;
};
