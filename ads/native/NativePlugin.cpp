/*
 * Answers the game's native plug-in calls on the desktop. A caller finds a class by name, takes
 * its object through the static field and calls methods by their text names; the objects work from
 * SalonConfig, the gallery folder or the running engine. A permission answer does not return from
 * the call: it enters a queue and reaches a scene object by message on a later frame. The gallery
 * code works out its folder afresh on each use and copies files in without replacing what is
 * there.
 */
#include "ads/native/NativePlugin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "base/SalonConfig.h"

#include <fstream>
#include <iterator>
#include <system_error>

using engine::Log;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "Sunny Salon";
// The plug-in's code for the storage permission set.
constexpr const char* kStoragePermissionSet = "8388608";

// Messages for scene objects, handed over at the start of the frame after
// they were posted, as a device's plug-in answers on a later frame.
class NativeReplyQueue final : public engine::Subsystem {
public:
    explicit NativeReplyQueue(engine::Engine& owner) : engine(&owner) {}

    void Post(std::string objectName, std::string message, std::string argument) {
        // The frame number stamped here is what keeps a reply from going out in the frame that
        // asked for it.
        pending.push_back({std::move(objectName), std::move(message), std::move(argument), engine->Time().frameCount});
    }

    void OnPhase(engine::FramePhase phase) override {
        if (phase != engine::FramePhase::Input || pending.empty()) return;
        // Due replies leave the pending list before any is delivered, because a handler may ask
        // again at once: that Post would grow the list while it was being walked.
        std::vector<Reply> due;
        const uint64_t frame = engine->Time().frameCount;
        std::erase_if(pending, [&](Reply& r) {
            // A reply posted in frame 41 stays while the count is 41 and goes out at the first
            // Input phase that sees 42 or more.
            if (r.postedFrame >= frame) return false;
            due.push_back(std::move(r));
            return true;
        });
        for (const Reply& reply : due) Deliver(reply);
    }

private:
    struct Reply {
        std::string objectName, message, argument;
        uint64_t postedFrame;
    };

    void Deliver(const Reply& reply) {
        // The receiver is looked up by name at delivery, not when the request was made, so an
        // object gone by then loses its reply with a warning.
        engine::SceneObject* target = engine->FindObject(reply.objectName);
        if (target == nullptr) {
            Log::Warning("Native plug-in: no object \"" + reply.objectName + "\" for the reply " + reply.message);
            return;
        }
        engine::HandlerArgument argument;
        argument.text = reply.argument;
        if (engine::SendMessage(*target, reply.message, argument) == 0) {
            Log::Warning("Native plug-in: nothing on \"" + reply.objectName + "\" answers " + reply.message);
        }
    }

    engine::Engine* engine;
    std::vector<Reply> pending;
};

// Base of the plug-in's objects: it holds the name and id for log lines, and its own Call knows no
// method, so a class used as it stands warns and answers empty text to everything.
class StandInObject : public NativeObject {
public:
    StandInObject(std::string className, int classId) : name(std::move(className)), id(classId) {}
    std::string Describe() const override { return name + "@" + std::to_string(id); }
    std::string Call(std::string_view method, const std::vector<std::string>&) override { return Unknown(method); }

protected:
    std::string Unknown(std::string_view method) const {
        Log::Warning("Native plug-in: " + name + " has no method " + std::string(method));
        return {};
    }
    std::string name;
    int id;
};

// Ad unit ids, the shared-storage root and the gallery.
class InternalInterface final : public StandInObject {
public:
    // The plug-in is still inside its own constructor when it passes itself here, so only its
    // address is kept; it is first used in Call.
    InternalInterface(std::string className, int classId, const NativePlugin& owner)
        : StandInObject(std::move(className), classId), plugin(&owner) {}

    std::string Call(std::string_view method, const std::vector<std::string>& arguments) override {
        const SalonConfig& settings = SalonConfig::Current();
        if (method == "GetGoogleAppId") return settings.googleAppId;
        if (method == "GetGoogleBannerId") return settings.bannerId;
        if (method == "GetGoogleInterstitialId") return settings.interstitialId;
        if (method == "GetGoogleRewardId") return settings.rewardId;
        // Names must match letter for letter, including the endings: GetCSJBannerID but
        // GetVungleAppId. This branch gives the same empty text as Unknown, without the warning.
        if (method == "GetCSJBannerID" || method == "GetCSJInterstitialID" || method == "GetCSJRewardID" ||
            method == "GetCSJFullVedioID" || method == "GetCSJSplashID" || method == "GetVungleAppId" ||
            method == "GetVungleInterstitialId" || method == "GetVungleRewardId") {
            // Only one network is connected; the others have no units on this device.
            return {};
        }
        if (method == "getSdCardPath") return plugin->GalleryFolder().string();
        if (method == "refreshDCIM") {
            if (arguments.empty()) {
                Log::Warning("Native plug-in: refreshDCIM needs a file path");
                return {};
            }
            // The result is dropped: the caller gets empty text whether or not the file was added,
            // and only the log tells the difference.
            plugin->AddToGallery(arguments.front());
            return {};
        }
        return Unknown(method);
    }

private:
    const NativePlugin* plugin;
};

// Runtime permissions, answered by message to a registered object.
class PermissionHelper final : public StandInObject {
public:
    using StandInObject::StandInObject;

    std::string Call(std::string_view method, const std::vector<std::string>& arguments) override {
        if (method == "setReceiver") {
            // A call without a name clears the receiver, and later permission requests are then
            // ignored with a warning.
            receiver = arguments.empty() ? std::string() : arguments.front();
            Log::Info("Native plug-in: permission replies go to \"" + receiver + "\"");
            return {};
        }
        if (method == "requestPermissions") {
            const std::string code = arguments.size() > 0 ? arguments[0] : std::string();
            // A missing argument becomes empty text, which matches no known permission set, so the
            // request is still answered, with a refusal.
            const std::string set = arguments.size() > 1 ? arguments[1] : std::string();
            Answer(code, set);
            return {};
        }
        return Unknown(method);
    }

private:
    void Answer(const std::string& code, const std::string& set) {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (receiver.empty() || engine == nullptr) {
            Log::Warning("Native plug-in: a permission request with no one to answer; ignored");
            return;
        }
        bool granted = false;
        // Sets are compared as text, so the caller must send the number in plain decimal, the same
        // value as PluginManager::kStoragePermission.
        if (set == kStoragePermissionSet) {
            granted = SalonConfig::Current().storagePermission;
            Log::Info(std::string("Native plug-in: storage permission ") + (granted ? "granted" : "refused") +
                      " (device.storage_permission in the settings); a device would ask the user now");
        } else {
            Log::Warning("Native plug-in: unknown permission set " + set + "; refused");
        }
        // The receiver's name is copied into the reply, so a later setReceiver does not redirect
        // it. The request code goes back unchanged: a request sent with "100" is answered with
        // "100".
        engine->Get<NativeReplyQueue>().Post(receiver, granted ? "onPermissionGranted" : "onPermissionDenied", code);
    }

    std::string receiver;
};

class Activity final : public StandInObject {
public:
    using StandInObject::StandInObject;

    std::string Call(std::string_view method, const std::vector<std::string>& arguments) override {
        if (method != "quitGame") return StandInObject::Call(method, arguments);
        Log::Info("Native plug-in: quitGame; the activity finishes");
        engine::Application::RequestQuit();
        // Without a running engine only the application is asked to quit.
        if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RequestQuit();
        return {};
    }
};

// XDG_PICTURES_DIR from the environment, else from the user's user-dirs.dirs file.
fs::path PicturesFolder(const engine::EnvironmentReader& environment) {
    // A variable that is set but empty counts as unset, and the search goes on to the user's file.
    if (auto value = environment("XDG_PICTURES_DIR"); value && !value->empty()) return *value;
    const auto home = environment("HOME");
    fs::path config;
    if (auto value = environment("XDG_CONFIG_HOME"); value && !value->empty()) config = *value;
    else if (home && !home->empty()) config = fs::path(*home) / ".config";
    else return {};
    // If the file cannot be opened, the first getline fails and the function ends with an empty
    // path.
    std::ifstream file(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(file, line)) {
        // The key must start the line, so commented-out or indented entries are passed over. The
        // first matching line decides the result.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The length test keeps a lone quote mark from being taken as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With HOME at /home/ana, "$HOME/Pictures/" loses its first five characters and becomes
        // /home/ana/Pictures/; the trailing slash goes next.
        if (value.rfind("$HOME", 0) == 0) {
            if (!home) return {};
            value = *home + value.substr(5);
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A pictures folder set to the home folder itself means the user switched it off.
        if (value.empty() || (home && fs::path(value) == fs::path(*home).lexically_normal())) return {};
        return value;
    }
    return {};
}

// Files of different sizes are told apart without being read; equal sizes lead to a byte
// comparison that stops at the first difference.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Compares whole path components, so /a/Pics holds /a/Pics/x.png but not /a/Pics2/x.png. Links and
// ".." are resolved first, and weakly_canonical accepts a folder that does not exist yet. A folder
// counts as inside itself.
bool IsInside(const fs::path& file, const fs::path& folder) {
    const fs::path f = fs::weakly_canonical(file), d = fs::weakly_canonical(folder);
    auto mismatch = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return mismatch.first == d.end();
}

} // namespace

std::string NativeClass::Describe() const { return "class " + name + "#" + std::to_string(id); }

// Built at the first call and kept until the program ends; the lists are filled only in the
// constructor, so the pointers that the lookups hand out stay valid meanwhile.
NativePlugin& NativePlugin::Instance() {
    static NativePlugin plugin;
    return plugin;
}

NativePlugin::NativePlugin() : environment(engine::SystemEnvironment()) {
    const char* names[] = {
        "com.common.android.ext.InternalInterfaceManager", "com.common.android.permission.PermissionHelper",
        "com.common.android.ad.AdHelper", "com.common.android.analyticscenter.AnalyHelper",
        "com.common.android.moregame.MoreGames",
    };
    for (const char* name : names) {
        // Ids follow the order of the names, from 1, and the tests below choose the object type by
        // id. Reordering the list would give a class the wrong behaviour. Id 0 is the activity's.
        const int id = static_cast<int>(classes.size()) + 1;
        classes.push_back({name, id});
        std::unique_ptr<NativeObject> object;
        if (id == 1) object = std::make_unique<InternalInterface>(name, id, *this);
        else if (id == 2) object = std::make_unique<PermissionHelper>(name, id);
        else object = std::make_unique<StandInObject>(name, id); // looked up, never called
        instances.emplace(id, std::move(object));
    }
    activity = std::make_unique<Activity>("activity", 0);
}

const NativeClass* NativePlugin::FindClass(std::string_view className) const {
    for (const NativeClass& c : classes) {
        if (c.name == className) return &c;
    }
    return nullptr;
}

NativeObject* NativePlugin::GetStaticObject(const NativeClass& type, std::string_view field) const {
    if (field != "instance") return nullptr;
    // Only the id is used, so a NativeClass built elsewhere with an id not in the map gets
    // nullptr.
    auto it = instances.find(type.id);
    return it == instances.end() ? nullptr : it->second.get();
}

NativeObject* NativePlugin::CurrentActivity() const { return activity.get(); }

void NativePlugin::SetEnvironment(engine::EnvironmentReader reader) {
    // An empty reader brings back the system environment, so the folder search has one to call.
    environment = reader ? std::move(reader) : engine::SystemEnvironment();
}

fs::path NativePlugin::GalleryFolder() const {
    if (fs::path pictures = PicturesFolder(environment); !pictures.empty()) return pictures / kAppFolder;
    // The fallback needs a running engine for its paths; without one, or without a persistent
    // folder, the empty path tells callers there is no gallery.
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (engine == nullptr) return {};
    const fs::path& persistent = engine->Get<engine::Platform>().Paths().persistent;
    return persistent.empty() ? fs::path() : persistent / "Gallery";
}

bool NativePlugin::AddToGallery(const fs::path& file) const {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error)) {
        Log::Warning("Native plug-in: refreshDCIM: no file at \"" + file.string() + "\"");
        return false;
    }
    const fs::path gallery = GalleryFolder();
    if (gallery.empty()) {
        Log::Warning("Native plug-in: refreshDCIM: there is no gallery folder");
        return false;
    }
    // Without this test, a picture kept in a subfolder of the gallery would get a second copy at
    // the top level.
    if (IsInside(file, gallery)) {
        Log::Info("Native plug-in: \"" + file.string() + "\" is in the gallery already");
        return true;
    }
    // A failure here is not tested on its own; with no folder to copy into, the copy below fails
    // and is logged.
    fs::create_directories(gallery, error);
    // Never overwrite a different picture: the gallery keeps every photo.
    fs::path target = gallery / file.filename();
    // If look.png is taken by a different picture, look-2.png is tried, then look-3.png, each
    // built from the original name. A taken name with the same bytes ends the search, so adding
    // the same file twice leaves one copy.
    for (int n = 2; fs::exists(target, error); ++n) {
        if (SameBytes(file, target)) {
            Log::Info("Native plug-in: \"" + file.string() + "\" is in the gallery already");
            return true;
        }
        target = gallery / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
    }
    // With no overwrite option, copy_file reports an error for an existing target, so a file that
    // appears after the loop's check is not replaced.
    if (!fs::copy_file(file, target, error) || error) {
        Log::Warning("Native plug-in: refreshDCIM: cannot copy to \"" + target.string() + "\": " + error.message());
        return false;
    }
    Log::Info("Native plug-in: added \"" + file.filename().string() + "\" to the gallery at \"" + target.string() +
              "\"; a device would rescan its media now");
    return true;
}
