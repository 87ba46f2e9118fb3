/*
 * Hands URLs, folders and pictures to whatever can show or take them. Each request is checked
 * first and refused with a warning if it does not qualify; then a replacement handler gets it if
 * one is set, otherwise the system's own function does. The handlers live in function-local
 * statics that the setters overwrite.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/Url.h"

#include <system_error>

namespace engine {

namespace {

// Built on first use, so a setter may run even during static initialisation.
UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

FolderOpener& CurrentFolderOpener() {
    static FolderOpener opener;
    return opener;
}

PictureTaker& CurrentPictureTaker() {
    static PictureTaker taker;
    return taker;
}

} // namespace

bool OpenUrl(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    const bool web = (scheme == "http" || scheme == "https") && url.substr(scheme.size()).starts_with("://");
    if (!web) {
        Log::Warning("refused to open \"" + std::string(url) + "\": only http and https URLs open in the browser");
        return false;
    }
    Log::Info("opening " + std::string(url) + " in the browser");
    const std::string text(url);
    return CurrentOpener() ? CurrentOpener()(text) : OpenInSystemBrowser(text);
}

void SetUrlOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }

bool OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code overload, a lookup that fails counts as no folder instead of throwing.
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        Log::Warning("refused to open \"" + folder.string() + "\": only an existing folder, named in full, opens");
        return false;
    }
    if (CurrentFolderOpener()) return CurrentFolderOpener()(folder);
    return ShowFolderInSystem(folder);
}

// Makes the same choice as OpenFolder: a replacement counts even where the system has no way to
// show folders.
bool CanOpenFolders() { return static_cast<bool>(CurrentFolderOpener()) || SystemShowsFolders(); }

void SetFolderOpener(FolderOpener opener) { CurrentFolderOpener() = std::move(opener); }

bool HandOverPicture(const std::filesystem::path& picture) {
    std::error_code error;
    if (!picture.is_absolute() || !std::filesystem::is_regular_file(picture, error)) {
        Log::Warning("refused to hand over \"" + picture.string() + "\": only an existing file, named in full, goes");
        return false;
    }
    if (CurrentPictureTaker()) return CurrentPictureTaker()(picture);
    return HandPictureToSystem(picture);
}

bool CanHandOverPictures() { return static_cast<bool>(CurrentPictureTaker()) || SystemTakesPictures(); }

void SetPictureTaker(PictureTaker taker) { CurrentPictureTaker() = std::move(taker); }

} // namespace engine
