/*
 * Turns the platform's folders into the strings that files are read by, building each on its first
 * call and keeping it in one shared record, so later calls return a reference to the same string.
 */
#include "base/PathUtil.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Url.h"
#include "base/Singleton.h"

#include <optional>

namespace {

// Fixed for the run: a new engine may be given other folders.
struct Fixed {
    std::optional<std::string> shipped, shippedFolder, persistent, cache;
};

Fixed& Values() { return EngineOwned<Fixed>(); }

// The added slash lets a caller append a relative path directly, as ResManager::FetchUrl does.
std::string FolderUrl(const std::filesystem::path& folder) { return engine::FileUrl(folder.string()) + "/"; }

} // namespace

const std::string& PathUtil::shippedFilePath() {
    auto& v = Values().shipped;
    if (!v) v = FolderUrl(engine::Platform::Get().Paths().shippedFiles);
    return *v;
}

const std::string& PathUtil::persistentDataPath() {
    auto& v = Values().persistent;
    if (!v) v = FolderUrl(engine::Platform::Get().Paths().persistent);
    return *v;
}

const std::string& PathUtil::temporaryCachePath() {
    auto& v = Values().cache;
    if (!v) v = FolderUrl(engine::Platform::Get().Paths().cache);
    return *v;
}

const std::string& PathUtil::shippedFileFolder() {
    auto& v = Values().shippedFolder;
    if (!v) v = engine::Platform::Get().Paths().shippedFiles.string();
    return *v;
}
