#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>
#include <string>

namespace engine {

// Where the program keeps and finds its files. The persistent and cache folders
// are created when missing; the two shipped folders sit next to the program.
class DataFolders {
public:
    // persistentOverride, when not empty, replaces the default persistent folder.
    explicit DataFolders(const std::string& appName, const std::filesystem::path& persistentOverride = {},
                         const EnvironmentReader& environment = SystemEnvironment());

    // Data kept across runs: $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>.
    const std::filesystem::path& Persistent() const { return persistent; }
    // Files that may be thrown away: $XDG_CACHE_HOME/<app>, else $HOME/.cache/<app>.
    const std::filesystem::path& Cache() const { return cache; }
    // The packaged-files folder next to the program.
    const std::filesystem::path& ShippedFiles() const { return shippedFiles; }
    // The built-in resource folder next to the program.
    const std::filesystem::path& Resources() const { return resources; }

    // The folder holding the running program (from /proc/self/exe).
    static std::filesystem::path ProgramFolder();

private:
    std::filesystem::path persistent;
    std::filesystem::path cache;
    std::filesystem::path shippedFiles;
    std::filesystem::path resources;
};

} // namespace engine
