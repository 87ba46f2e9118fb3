#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace salon {

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    auto [wEnd, wErr] = std::from_chars(begin, begin + x, width);
    auto [hEnd, hErr] = std::from_chars(begin + x + 1, begin + text.size(), height);
    return wErr == std::errc{} && hErr == std::errc{} && wEnd == begin + x && hEnd == begin + text.size() &&
           width >= 320 && height >= 180 && width <= 16384 && height <= 16384;
}

bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        size_t used = 0;
        seconds = std::stod(text, &used);
        return used == text.size() && std::isfinite(seconds) && seconds >= 0;
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--fast") o.fast = true;
        else if (a == "--version") o.showVersion = true;
        else if (a == "--help" || a == "-h") o.showHelp = true;
        else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT, such as 1280x720, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, o.quitAfter)) {
                error = "--quit-after wants a number of seconds, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshots") {
            if (!value(o.screenshotDir)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.configFile)) return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (o.fast && !o.headless) {
        error = "--fast only works with --headless";
        return std::nullopt;
    }
    return o;
}

std::string HelpText() {
    return "Usage: salon [options]\n"
           "  --fullscreen          play full screen\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --headless            no window and no sound device\n"
           "  --autoplay            a built-in player plays the whole game\n"
           "  --fast                with --headless: run as fast as the machine allows\n"
           "  --screenshots DIR     write PNG screenshots at autoplay milestones (and on F12)\n"
           "  --quit-after SECONDS  stop after that much game time\n"
           "  --data-dir DIR        persistent data folder\n"
           "  --lang NAME           start in this language\n"
           "  --config FILE         settings file\n"
           "  --version, --help\n";
}

} // namespace salon
