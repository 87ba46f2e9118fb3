/*
 * Turns settings text into a flat map of strings, converted to a number or a bool when a getter
 * asks. Load reads the file, passes its text to Parse and logs the problems collected there; Parse
 * itself logs nothing, and skips a bad line and goes on. A missing key gives the fallback
 * silently, while a value that does not convert also logs a warning, again at each call.
 */
#include "engine/platform/IniFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

// Also drops the carriage return that getline leaves on lines ending in CR LF. Text of nothing but
// spaces becomes empty.
std::string Trim(const std::string& s) {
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
    std::error_code status;
    // Opening a folder for reading can succeed on POSIX systems and would then pass for an empty
    // file. With the error code given, a missing path does not throw but falls through to the open
    // below.
    if (std::filesystem::is_directory(path, status)) {
        error = path.string() + " is a folder, not a settings file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + (std::filesystem::exists(path, status) ? " cannot be read" : " does not exist");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    IniFile file = Parse(text.str(), path.string());
    LogBounded(file.problems, "lines of " + path.string() + " could not be read");
    return file;
}

void LogBounded(const std::vector<std::string>& warnings, const std::string& whatTheRestAre) {
    constexpr size_t kShown = 10;
    for (size_t i = 0; i < warnings.size() && i < kShown; ++i) Log::Warning(warnings[i]);
    // With 12 warnings, ten are logged and this line counts 2 more; with exactly 10 it is left
    // out.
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
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                // The section before stays in force for the lines that follow.
                file.problems.push_back(label + ":" + std::to_string(number) + ": a section line must end with ]");
                continue;
            }
            // Both brackets are present here, since a lone "[" fails the check above, so size() -
            // 2 cannot wrap. "[]" goes back to keys without a section.
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // The first "=" splits the line, so a value may hold more of them: "a = b=c" gives a the
        // value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            file.problems.push_back(label + ":" + std::to_string(number) + ": expected key = value");
            continue;
        }
        const std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // A comment may follow the value after a space.
        for (const char* mark : {" #", " ;"}) {
            // A mark with no space before it belongs to the value, so "a;b" stays whole.
            const size_t at = value.find(mark);
            if (at != std::string::npos) value = Trim(value.substr(0, at));
        }
        // Done after trimming, so quotes keep spaces at either end of a value. The size check
        // leaves a single quote character alone.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (key.empty()) {
            file.problems.push_back(label + ":" + std::to_string(number) + ": a value without a key");
            continue;
        }
        // A key given twice keeps its last value.
        file.values[section.empty() ? key : section + "." + key] = value;
    }
    return file;
}

std::string IniFile::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    // A key present with an empty value returns that empty text, not the fallback.
    return it == values.end() ? fallback : it->second;
}

int IniFile::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    int value = 0;
    const std::string& s = it->second;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole value must be used up, so "12px" is refused, as are an empty value and one too
    // large for an int.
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
        // stod stops at the first character it cannot use, so `used` catches "1.5x"; isfinite
        // refuses "inf" and "nan", which stod accepts. Text with no number, or one out of range,
        // throws and ends at the same warning.
        if (used == it->second.size() && std::isfinite(value)) return value;
    } catch (...) {
    }
    Log::Warning(label + ": " + key + " = \"" + it->second + "\" is not a number");
    return fallback;
}

bool IniFile::GetBool(const std::string& key, bool fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // Lowered for the comparison, so "Yes" and "TRUE" count too; the warning shows the value as
    // written.
    const std::string v = Lower(it->second);
    if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return false;
    Log::Warning(label + ": " + key + " = \"" + it->second + "\" is not true or false");
    return fallback;
}

} // namespace engine
