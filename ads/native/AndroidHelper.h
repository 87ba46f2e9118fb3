#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NativeObject;

// Reaches the app's native plug-in. Each plug-in class's object is found once
// through its static "instance" field and kept.
class AndroidHelper {
public:
    static constexpr const char* kInternalInterface = "com.common.android.ext.InternalInterfaceManager";
    static constexpr const char* kPermissionHelper = "com.common.android.permission.PermissionHelper";
    static constexpr const char* kAdHelper = "com.common.android.ad.AdHelper";
    static constexpr const char* kAnalyticsHelper = "com.common.android.analyticscenter.AnalyHelper";
    static constexpr const char* kMoreGames = "com.common.android.moregame.MoreGames";

    // The plug-in's internal object (ad ids, shared storage, gallery), or nullptr.
    static NativeObject* GetInternalAndroidObject();
    static NativeObject* GetPermissionManagerAndroidObject();
    static NativeObject* GetAdAndroidObject();
    static NativeObject* GetAnalyticsAndroidObject();
    static NativeObject* GetMoreGamesAndroidObject();

    // Calls a method of the internal object; "" when the plug-in is missing.
    static std::string CallInternal(std::string_view method, const std::vector<std::string>& arguments = {});
    // Names the scene object that receives the permission replies.
    static void SetPermissionReceiver(const std::string& objectName);
    // Asks for a runtime permission; one reply comes to the receiver.
    static void RequestPermission(std::int32_t requestCode, std::int64_t permissions);
    // Closes the app through its activity.
    static void QuitGame();
    // Forgets the kept objects, so the next lookups are made (and logged) again; for tests.
    static void ForgetLookups();
};
