// Handing URLs and pictures to the browser the game runs in: a link opens in
// a new tab, with no way back to the game's page; a photo goes to the share
// sheet or downloads. There is no file manager to show a folder in.
#include "engine/core/Log.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/UrlOpener.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(int, salon_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

// The picture as a PNG file for the browser: to its share sheet where it
// takes files (a tablet's), else as a download. Called in the frame after the
// grown-up's tap, still within the browser's allowance for a gesture. 1 when
// the browser took it on.
EM_JS(int, salon_hand_over_picture, (const char* path), {
    let file;
    try {
        const name = UTF8ToString(path);
        const bytes = FS.readFile(name);
        file = new File([bytes], "Sunny Salon " + name.split("/").pop(), {type : "image/png"});
    } catch (e) {
        return 0;
    }
    const download = function() {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    };
    if (navigator.canShare && navigator.share && navigator.canShare({files : [file]})) {
        // A share closed by the grown-up is an answer; one the browser refuses becomes a download.
        navigator.share({files : [file]}).catch(function(e) {
            if (!e || e.name !== "AbortError") download();
        });
    } else {
        download();
    }
    return 1;
});

} // namespace

bool OpenInSystemBrowser(const std::string& url) {
    if (salon_open_tab(url.c_str()) != 0) return true;
    Log::Warning("the browser did not open " + url + " in a new tab (a pop-up blocker?)");
    return false;
}

bool SystemShowsFolders() { return false; }

bool ShowFolderInSystem(const std::filesystem::path& folder) {
    Log::Warning("cannot show the folder \"" + folder.string() + "\": a browser has no file manager");
    return false;
}

bool SystemTakesPictures() { return true; }

bool HandPictureToSystem(const std::filesystem::path& picture) {
    if (salon_hand_over_picture(picture.string().c_str()) != 0) {
        Log::Info("handed the picture " + picture.filename().string() + " to the browser");
        return true;
    }
    Log::Warning("the browser could not take the picture " + picture.string());
    return false;
}

bool LaunchDetached(const std::vector<std::string>& arguments) {
    Log::Warning("launch: a page starts no programs" + (arguments.empty() ? std::string() : " (" + arguments.front() + ")"));
    return false;
}

} // namespace engine
