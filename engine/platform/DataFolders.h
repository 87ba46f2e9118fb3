#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>
#include <string>

namespace engine {

// Where the program keeps and finds its files. The persistent and cache folders
// are created when missing; the two shipped folders sit next to the program in a
// build, or in <prefix>/share/<app> beside the <prefix>/bin it was installed into.
class DataFolders {
public:
    // persistentOverride, when not empty, replaces the default persistent folder.
    explicit DataFolders(const std::string& appName, const std::filesystem::path& persistentOverride = {},
                         const EnvironmentReader& environment = SystemEnvironment());

    // Data kept across runs: $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>.
    const std::filesystem::path& Persistent() const { return persistent; }
    // Files that may be thrown away: $XDG_CACHE_HOME/<app>, else $HOME/.cache/<app>.
    const std::filesystem::path& Cache() const { return cache; }
    // The packaged-files folder of the content folder.
    const std::filesystem::path& ShippedFiles() const { return shippedFiles; }
    // The built-in resource folder of the content folder.
    const std::filesystem::path& Resources() const { return resources; }

    // The folder holding the running program (from /proc/self/exe).
    static std::filesystem::path ProgramFolder();
    // The folder holding ShippedFiles and Resources for a program in `programFolder`: that folder
    // itself when it holds them (a build), else ../share/<app> when that does (an install, at any
    // prefix), else the program's folder, where their absence is then reported.
    static std::filesystem::path ContentFolder(const std::filesystem::path& programFolder, const std::string& appName);

private:
    std::filesystem::path persistent;
    std::filesystem::path cache;
    std::filesystem::path shippedFiles;
    std::filesystem::path resources;
};

} // namespace engine
