/*
 * Turns the argument list into an Options, or into one error line, and builds the usage text.
 * ParseOptions walks the arguments once, starting from the defaults in Options, and stops at the
 * first argument it cannot accept, so a caller gets either a complete result or none. Sizes and
 * times pass through ParseNumber, which takes a text only as a whole; the range checks come after
 * it. The rule that ties two options together is checked once the walk is over.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace salon {

namespace {

// Both ends are allowed: 320x180 and 16384x16384 pass, 319x180 does not.
constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;
// A year of game time: more than any run needs, and far from where seconds lose their precision.
constexpr double kMaxQuitAfter = 365.0 * 24 * 60 * 60;

// Whole numbers and seconds are read strictly: digits (and one point for
// seconds), nothing before or after, no sign, no exponent.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars itself would take a leading minus, and "inf" or "nan" for a double; asking for a
    // digit first turns these away, and ".5" too.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    // The integer overload of from_chars has no format argument, so the call is chosen at compile
    // time; both branches return the same result type.
    auto [end, error] = [&] {
        if constexpr (std::is_floating_point_v<T>) {
            return std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
        } else {
            return std::from_chars(text.data(), text.data() + text.size(), out);
        }
    }();
    // Parsing stops quietly at the first character that does not fit, so the end must be checked
    // too: "90s" and "1e3" both leave a rest and fail. A number too big for T fails through the
    // error code.
    return error == std::errc{} && end == text.data() + text.size();
}

enum class SizeRead { Ok, NotASize, OutOfRange };

// For "1280x720" the x is at 4, giving "1280" and "720". A second x, as in "1280x720x2", stays in
// the height's text and fails there. The outputs are written only on Ok.
SizeRead ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return SizeRead::NotASize;
    int w = 0, h = 0;
    if (!ParseNumber(std::string_view(text).substr(0, x), w) || !ParseNumber(std::string_view(text).substr(x + 1), h)) {
        return SizeRead::NotASize;
    }
    if (w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide) return SizeRead::OutOfRange;
    width = w;
    height = h;
    return SizeRead::Ok;
}

} // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step passes
        // over it: with "--size 800x600 --fast", i goes from 0 to 1 here and then to 2. On failure
        // it has already filled the error, so callers just return. Only a leading "--" marks an
        // option; a value such as "-x" is accepted.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& next = args[i + 1];
            if (next.empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            if (next.starts_with("--")) {
                error = a + " needs a value, but the next argument is the option " + next;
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
            const SizeRead read = ParseSize(v, o.width, o.height);
            if (read == SizeRead::NotASize) {
                error = "--size wants WIDTHxHEIGHT, such as 1280x720, not \"" + v + "\"";
                return std::nullopt;
            }
            if (read == SizeRead::OutOfRange) {
                error = "--size " + v + " is out of range: from " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
                return std::nullopt;
            }
        } else if (a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            // A sign is never accepted, so the negative default keeps meaning that no limit was
            // given; 0 is a real limit.
            if (!ParseNumber(std::string_view(v), o.quitAfter) || !std::isfinite(o.quitAfter) ||
                o.quitAfter > kMaxQuitAfter) {
                error = "--quit-after wants a number of seconds from 0 to " +
                        std::to_string(static_cast<long long>(kMaxQuitAfter)) +
                        ", written with digits and at most one point (such as 90 or 2.5), not \"" + v + "\"";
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
    // Checked after the loop so that --fast may stand before or after --headless.
    if (o.fast && !o.headless) {
        error = "--fast only works with --headless";
        return std::nullopt;
    }
    return o;
}

std::string HelpText(const std::vector<std::string>& languages, const std::string& programName) {
    std::string names;
    for (const std::string& name : languages) names += (names.empty() ? "" : ", ") + name;
    // The default size and the exit statuses are written out by hand here; a change to Options or
    // ExitCode must be repeated in this text.
    return "Usage: " + programName + " [options]\n"
           "  --fullscreen          play full screen\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --headless            no window and no sound device\n"
           "  --autoplay            a built-in player plays the whole game\n"
           "  --fast                with --headless: run as fast as the machine allows\n"
           "  --screenshots DIR     write PNG screenshots at autoplay milestones (and on F12)\n"
           "  --quit-after SECONDS  stop after that much game time\n"
           "  --data-dir DIR        persistent data folder\n"
           "  --lang NAME           start in this language: " + names + "\n"
           "                        (any case), or a code such as en, de, zh-CN, zh-TW, ja\n"
           "  --config FILE         settings file\n"
           "  --version, --help\n"
           "Exit status: 0 played or quit normally, 1 the autoplay player did not reach its goal,\n"
           "2 a wrong command line or settings file (or no display without --headless), 3 unusable content,\n"
           "4 a photo or saved changes of the run could not be kept on the disk.\n";
}

} // namespace salon
