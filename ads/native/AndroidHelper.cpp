/*
 * Finds the plug-in's objects by class name and sends them calls made of text. The five object
 * getters share Cached, which asks NativePlugin for the class and then for its static instance,
 * and keeps the result until ForgetLookups. The methods that call the plug-in do nothing when the
 * object is null. QuitGame bypasses the cache and asks for the current activity each time.
 */
#include "ads/native/AndroidHelper.h"

#include "ads/native/NativePlugin.h"
#include "engine/core/Log.h"

#include <map>

using engine::Log;

namespace {

// Lookups that found nothing are kept too, so a missing class is reported once.
std::map<std::string, NativeObject*, std::less<>>& Cache() {
    // The pointers are borrowed: NativePlugin owns the objects, and clearing this map destroys
    // none of them. std::less<> lets find compare a const char* without building a string first.
    static std::map<std::string, NativeObject*, std::less<>> cache;
    return cache;
}

NativeObject* Cached(const char* className, bool logSteps) {
    auto& cache = Cache();
    // A stored null is a hit as well, so a class that was absent at its first lookup stays absent
    // until the cache is cleared.
    if (auto it = cache.find(className); it != cache.end()) return it->second;
    NativePlugin& plugin = NativePlugin::Instance();
    if (logSteps) Log::Info(std::string("getInternalAndroidObject1: ") + className);
    const NativeClass* type = plugin.FindClass(className);
    if (logSteps) Log::Info("getInternalAndroidObject2: " + (type != nullptr ? type->Describe() : std::string("null")));
    NativeObject* instance = type != nullptr ? plugin.GetStaticObject(*type, "instance") : nullptr;
    if (logSteps) Log::Info("getInternalAndroidObject3: " + (instance != nullptr ? instance->Describe() : std::string("null")));
    if (instance == nullptr) Log::Warning(std::string("AndroidHelper: the plug-in has no ") + className);
    cache.emplace(className, instance);
    return instance;
}

} // namespace

NativeObject* AndroidHelper::GetInternalAndroidObject() { return Cached(kInternalInterface, true); }
NativeObject* AndroidHelper::GetPermissionManagerAndroidObject() { return Cached(kPermissionHelper, false); }
NativeObject* AndroidHelper::GetAdAndroidObject() { return Cached(kAdHelper, false); }
NativeObject* AndroidHelper::GetAnalyticsAndroidObject() { return Cached(kAnalyticsHelper, false); }
NativeObject* AndroidHelper::GetMoreGamesAndroidObject() { return Cached(kMoreGames, false); }

void AndroidHelper::ForgetLookups() { Cache().clear(); }

std::string AndroidHelper::CallInternal(std::string_view method, const std::vector<std::string>& arguments) {
    NativeObject* internal = GetInternalAndroidObject();
    return internal != nullptr ? internal->Call(method, arguments) : std::string();
}

void AndroidHelper::SetPermissionReceiver(const std::string& objectName) {
    if (NativeObject* helper = GetPermissionManagerAndroidObject()) helper->Call("setReceiver", {objectName});
}

void AndroidHelper::RequestPermission(std::int32_t requestCode, std::int64_t permissions) {
    Log::Info("AndroidHelper.getPermissionManagerAndroidObject");
    if (NativeObject* helper = GetPermissionManagerAndroidObject()) {
        // Both numbers travel as decimal text, so code 100 and set 8388608 arrive as "100" and
        // "8388608", and PermissionHelper compares the set as text.
        helper->Call("requestPermissions", {std::to_string(requestCode), std::to_string(permissions)});
    }
}

void AndroidHelper::QuitGame() {
    if (NativeObject* activity = NativePlugin::Instance().CurrentActivity()) activity->Call("quitGame", {});
}
