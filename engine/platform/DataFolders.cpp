/*
 * Works out where the program keeps its persistent data and cache, and where its shipped content
 * is read from. The constructor settles these paths in one pass: environment variables come before
 * the home folder for the writable ones, and the program's own folder before an installed share
 * folder for content. Trouble along the way is logged as a warning and a fallback or the uncreated
 * path is used.
 */
#include "engine/platform/DataFolders.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace engine {

namespace {

// XDG base folders count only when absolute; a relative one is to be ignored.
std::filesystem::path AbsoluteVariable(const EnvironmentReader& environment, const char* name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty() || value->front() != '/') return {};
    return *value;
}

std::filesystem::path HomeFolder(const EnvironmentReader& environment) {
    std::filesystem::path home = AbsoluteVariable(environment, "HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings live in `buffer`; returning pw_dir as a path copies the text before the
    // buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    std::error_code error;
    home = std::filesystem::temp_directory_path(error);
    Log::Warning("data folders: no home folder known; using " + home.string());
    return home;
}

void Create(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) Log::Warning("data folders: cannot create " + folder.string() + ": " + error.message());
}

} // namespace

DataFolders::DataFolders(const std::string& appName, const std::filesystem::path& persistentOverride,
                         const EnvironmentReader& environment) {
    std::filesystem::path home;
    // Looked up on first need and then kept, so with both XDG variables set neither the lookup nor
    // its warning happens.
    const auto homeFolder = [&]() -> const std::filesystem::path& {
        if (home.empty()) home = HomeFolder(environment);
        return home;
    };
    if (!persistentOverride.empty()) {
        // Taken as it is, without the app name that the other choices append.
        persistent = persistentOverride;
    } else if (std::filesystem::path xdg = AbsoluteVariable(environment, "XDG_DATA_HOME"); !xdg.empty()) {
        persistent = xdg / appName;
    } else {
        persistent = homeFolder() / ".local" / "share" / appName;
    }
    if (std::filesystem::path xdg = AbsoluteVariable(environment, "XDG_CACHE_HOME"); !xdg.empty()) {
        cache = xdg / appName;
    } else {
        cache = homeFolder() / ".cache" / appName;
    }
    Create(persistent);
    Create(cache);
    const std::filesystem::path content = ContentFolder(ProgramFolder(), appName);
    shippedFiles = content / "ShippedFiles";
    resources = content / "Resources";
}

std::filesystem::path DataFolders::ContentFolder(const std::filesystem::path& programFolder,
                                                 const std::string& appName) {
    std::error_code error;
    if (std::filesystem::is_directory(programFolder / "ShippedFiles", error)) return programFolder;
    // For a program in /usr/bin and the app name "demo" this is /usr/share/demo. If neither place
    // has ShippedFiles, the program folder is returned all the same.
    const std::filesystem::path installed = (programFolder.parent_path() / "share" / appName).lexically_normal();
    if (std::filesystem::is_directory(installed / "ShippedFiles", error)) return installed;
    return programFolder;
}

std::filesystem::path DataFolders::ProgramFolder() {
#if defined(__EMSCRIPTEN__)
    // The page lays the program's files out at the root of its file system.
    return "/";
#endif
    std::error_code error;
    // On Linux this link names the running executable, whatever the current folder is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return program.parent_path();
    const std::filesystem::path current = std::filesystem::current_path(error);
    Log::Warning("data folders: cannot tell where the program is; using " + current.string());
    return current;
}

} // namespace engine
