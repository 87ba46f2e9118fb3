// Handing URLs and folders to the Linux desktop: xdg-open, started without a shell.
#include "engine/core/Log.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/UrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace engine {

namespace {

// The desktop's opener, found the way posix_spawnp will look for it.
bool DesktopOpenerOnPath() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/xdg-open";
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

// Everything the child needs is built before fork: after fork only
// async-signal-safe calls may run in a process that had other threads.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // The program must not inherit our sockets, store file or blocked signals.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

bool OpenInSystemBrowser(const std::string& url) { return LaunchDetached({"xdg-open", url}); }

bool SystemShowsFolders() { return DesktopOpenerOnPath(); }

bool ShowFolderInSystem(const std::filesystem::path& folder) {
    if (!DesktopOpenerOnPath()) {
        Log::Warning("cannot show the folder \"" + folder.string() + "\": this desktop has no xdg-open");
        return false;
    }
    Log::Info("showing the folder " + folder.string());
    // An absolute path starts with "/", so the opener never reads it as an option.
    return LaunchDetached({"xdg-open", folder.string()});
}

// The desktop keeps photos in its gallery folder, shown by the file manager: nothing takes a picture itself.
bool SystemTakesPictures() { return false; }

bool HandPictureToSystem(const std::filesystem::path& picture) {
    Log::Warning("cannot hand over \"" + picture.string() + "\": the desktop shows its gallery folder instead");
    return false;
}

bool LaunchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        Log::Warning("launch: no program named");
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    SpawnSetup setup;

    // The go-between child starts the program and leaves at once, so the program
    // is adopted by init and we only ever wait for a process that is already ending.
    const pid_t goBetween = ::fork();
    if (goBetween < 0) {
        Log::Error("launch: cannot start " + arguments.front() + ": " + std::strerror(errno));
        return false;
    }
    if (goBetween == 0) {
        pid_t program = 0;
        const int code = posix_spawnp(&program, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
        ::_exit(code == 0 ? 0 : 127);
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(goBetween, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // With SIGCHLD ignored the kernel reaps on its own and waitpid cannot tell.
    if (waited < 0) return errno == ECHILD;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning("launch: cannot start " + arguments.front());
        return false;
    }
    return true;
}

} // namespace engine
