// Handing URLs to the browser the game runs in: a link opens in a new tab,
// with no way back to the game's page. There is no file manager to show a folder in.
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

bool LaunchDetached(const std::vector<std::string>& arguments) {
    Log::Warning("launch: a page starts no programs" + (arguments.empty() ? std::string() : " (" + arguments.front() + ")"));
    return false;
}

} // namespace engine
