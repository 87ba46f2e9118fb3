#pragma once

#include <optional>
#include <string>
#include <vector>

namespace salon {

// What the program's exit status says (the README lists them).
enum ExitCode : int {
    kExitPlayed = 0,          // played through, or quit normally
    kExitAutoplayStuck = 1,   // the autoplay player did not reach its goal
    kExitUsage = 2,           // the command line or the settings file is wrong, or there is no display
    kExitContentUnusable = 3, // the game's content is missing or cannot be used
    kExitNotKept = 4,         // a photo or a saved value of the run could not be kept on the disk
};

// The program's command line.
struct Options {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool autoplay = false;
    bool fast = false;
    std::string screenshotDir;
    double quitAfter = -1; // seconds of game time; negative: run until closed
    std::string dataDir;
    std::string language;
    std::string configFile;
    bool showVersion = false;
    bool showHelp = false;
};

// Parses the arguments (without the program name); on an error returns
// nothing and fills `error` with a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The usage text; `languages` are the names --lang takes.
std::string HelpText(const std::vector<std::string>& languages, const std::string& programName = "salon");

} // namespace salon
