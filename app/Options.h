#pragma once

#include <optional>
#include <string>
#include <vector>

namespace salon {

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
std::string HelpText();

} // namespace salon
