#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One object of the app's native plug-in, called by method name with text
// arguments and answering text (empty for none).
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // "ClassName@id", for log lines.
    virtual std::string Describe() const = 0;
    // Runs a method; an unknown one logs and answers "".
    virtual std::string Call(std::string_view method, const std::vector<std::string>& arguments) = 0;
};

// A class of the plug-in, found by its full name.
struct NativeClass {
    std::string name;
    int id = 0;
    // "class ClassName#id", for log lines.
    std::string Describe() const;
};

// The native plug-in the game talks to. On the desktop it is this stand-in,
// which does what a device would and logs it: ad unit ids from the settings
// file, the gallery as a folder ($XDG_PICTURES_DIR/Sunny Salon, else Gallery
// under the persistent data folder), the storage permission granted or refused
// by the settings file and answered on the next frame, and quitting.
class NativePlugin {
public:
    static NativePlugin& Instance();

    // The class of this name, or nullptr.
    const NativeClass* FindClass(std::string_view className) const;
    // A class's static object field ("instance"), or nullptr.
    NativeObject* GetStaticObject(const NativeClass& type, std::string_view field) const;
    // The app's running activity.
    NativeObject* CurrentActivity() const;

    // Where the folders are looked up; tests hand in their own environment.
    void SetEnvironment(engine::EnvironmentReader reader);
    // The gallery's root folder; empty when there is none yet.
    std::filesystem::path GalleryFolder() const;
    // Adds a file to the gallery by copying it there; false (logged) when it cannot.
    bool AddToGallery(const std::filesystem::path& file) const;

private:
    NativePlugin();
    std::vector<NativeClass> classes;
    std::map<int, std::unique_ptr<NativeObject>> instances;
    std::unique_ptr<NativeObject> activity;
    engine::EnvironmentReader environment;
};
