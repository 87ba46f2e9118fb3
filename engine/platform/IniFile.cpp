/*
 * Turns settings text into a flat map from "section.key" to a string, and converts values only
 * when they are asked for. Load checks and reads the file within a size cap, hands the text to
 * Parse and logs the problems Parse collected; Parse itself logs nothing. A bad line is skipped
 * and noted without stopping the rest. The number and boolean getters read the stored string
 * afresh on each call, so a malformed value warns every time it is read.
 */
#include "engine/platform/IniFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

std::string Trim(const std::string& s) {
    // Narrows a half-open range from both ends; a string of nothing but spaces ends with begin
    // equal to end and gives an empty result.
    size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(begin, end - begin);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

std::optional<IniFile> IniFile::Load(const std::filesystem::path& path, std::string& error) {
    const std::string name = path.string();
    // Opened without waiting, so that a pipe with no writer cannot hold the start;
    // what was opened is then checked, not the name, which could change meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Copied before the message is built, since the string work could change errno.
        const int cause = errno;
        error = name + (cause == ENOENT ? " does not exist" : " cannot be read: " + std::string(std::strerror(cause)));
        return std::nullopt;
    }
    struct stat status {};
    std::string why, text;
    if (::fstat(fd, &status) != 0) {
        why = name + " cannot be read: " + std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        why = name + " is a folder, not a settings file";
    } else if (!S_ISREG(status.st_mode)) {
        const char* kind = S_ISFIFO(status.st_mode)  ? "a pipe"
                           : S_ISCHR(status.st_mode) ? "a device"
                           : S_ISSOCK(status.st_mode) ? "a socket"
                                                      : "not a regular file";
        why = name + " is " + kind + ", not a settings file";
    } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) {
        why = name + " is " + std::to_string(status.st_size) + " bytes, larger than a settings file may be (" +
              std::to_string(kMaxFileBytes) + ")";
    } else {
        // Up to one byte past the cap, in case the file grew since it was measured.
        text.resize(kMaxFileBytes + 1);
        std::size_t filled = 0;
        // A read may return less than asked, so it repeats until the buffer is full or the file
        // ends.
        while (filled < text.size()) {
            const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) why = name + " cannot be read: " + std::strerror(errno);
            // Zero is the end of the file; a negative result has set why just above.
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        text.resize(filled);
        // The extra byte of room is what shows an oversized file: exactly 65536 bytes pass, while
        // 65537 filled means there was too much.
        if (why.empty() && filled > kMaxFileBytes) {
            why = name + " is larger than a settings file may be (" + std::to_string(kMaxFileBytes) + " bytes)";
        }
    }
    ::close(fd);
    if (!why.empty()) {
        error = why;
        return std::nullopt;
    }
    IniFile file = Parse(text, name);
    LogBounded(file.problems, "lines of " + name + " could not be read");
    return file;
}

void LogBounded(const std::vector<std::string>& warnings, const std::string& whatTheRestAre) {
    constexpr size_t kShown = 10;
    for (size_t i = 0; i < warnings.size() && i < kShown; ++i) Log::Warning(warnings[i]);
    // With 14 warnings, ten are logged in full and this line says "... and 4 more".
    if (warnings.size() > kShown) Log::Warning("... and " + std::to_string(warnings.size() - kShown) + " more " + whatTheRestAre);
}

std::vector<std::string> IniFile::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

IniFile IniFile::Parse(const std::string& text, const std::string& label) {
    IniFile file;
    file.label = label;
    std::string section;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Editors on some systems start a UTF-8 file with a byte-order mark, and
        // files saved over and over or joined together can carry several: all
        // of them at the start of a line are skipped.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // Counted before trimming, because the mark's bytes are not white space and would
        // otherwise become part of the first key or hide a "[" or "#".
        std::size_t marks = 0;
        while (std::string_view(line).substr(marks).starts_with(kByteOrderMark)) marks += kByteOrderMark.size();
        line = Trim(line.substr(marks));
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // A control byte would reach the log and the game's addresses as it is.
        const auto control = std::find_if(line.begin(), line.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            // Tabs are allowed, and bytes from 0x80 up pass, so UTF-8 text is kept.
            return (byte < 0x20 && c != '\t') || byte == 0x7f;
        });
        if (control != line.end()) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*control)));
            file.problems.push_back(label + ":" + std::to_string(number) + ": the line holds the control byte " + code +
                                    "; it is ignored");
            continue;
        }
        if (line.front() == '[') {
            // A lone "[" also ends up here, as its last character is the bracket itself. The
            // section before a bad line stays in force.
            if (line.back() != ']') {
                file.problems.push_back(label + ":" + std::to_string(number) + ": a section line must end with ]");
                continue;
            }
            // "[ video ]" gives "video"; "[]" gives an empty section, after which keys are stored
            // without a prefix again.
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first "=" splits the line, so "args = a=b" has the key "args" and the value
        // "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            file.problems.push_back(label + ":" + std::to_string(number) + ": expected key = value");
            continue;
        }
        const std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // A comment may follow the value after a space.
        for (const char* mark : {" #", " ;"}) {
            // The space is part of the mark: "red # warm" becomes "red", but "a#b" stays whole.
            const size_t at = value.find(mark);
            if (at != std::string::npos) value = Trim(value.substr(0, at));
        }
        // One surrounding pair of quotes is dropped after trimming, so spaces inside them survive.
        // The length test keeps a single quote character from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (key.empty()) {
            file.problems.push_back(label + ":" + std::to_string(number) + ": a value without a key");
            continue;
        }
        // A key given twice keeps its last value. Under [video], "width = 800" is stored as
        // "video.width".
        file.values[section.empty() ? key : section + "." + key] = value;
    }
    return file;
}

std::string IniFile::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    // A key that is present with nothing after "=" returns the empty string, not the fallback.
    return it == values.end() ? fallback : it->second;
}

int IniFile::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    int value = 0;
    const std::string& s = it->second;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole value must be used up: "12px" stops after 12 and is refused, as are a leading "+"
    // and a number too large for int.
    if (error != std::errc{} || end != s.data() + s.size()) {
        Log::Warning(label + ": " + key + " = \"" + s + "\" is not a whole number; using " + std::to_string(fallback));
        return fallback;
    }
    return value;
}

double IniFile::GetDouble(const std::string& key, double fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    try {
        size_t used = 0;
        const double value = std::stod(it->second, &used);
        // Refuses trailing text such as "1.5x", and also "inf" and "nan", which stod accepts. Text
        // that is no number, or is out of range, makes stod throw and reaches the same warning.
        if (used == it->second.size() && std::isfinite(value)) return value;
    } catch (...) {
    }
    Log::Warning(label + ": " + key + " = \"" + it->second + "\" is not a number");
    return fallback;
}

bool IniFile::GetBool(const std::string& key, bool fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // Lowered first, so "Yes" and "TRUE" are accepted too; the warning below quotes the value as
    // it was written.
    const std::string v = Lower(it->second);
    if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return false;
    Log::Warning(label + ": " + key + " = \"" + it->second + "\" is not true or false");
    return fallback;
}

} // namespace engine
