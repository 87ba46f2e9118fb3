#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A settings file: "[section]" lines, "key = value" lines, "#" or ";"
// comments. Keys are looked up as "section.key" ("key" before any section).
class IniFile {
public:
    // A settings file is a few hundred bytes; anything this large is not one.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Reads the file and logs its unreadable lines (a bounded number of them);
    // none when it cannot be read, is not a regular file (a device, a pipe, a
    // folder) or is over kMaxFileBytes, with why in `error` (the caller reports it).
    static std::optional<IniFile> Load(const std::filesystem::path& path, std::string& error);
    static IniFile Parse(const std::string& text, const std::string& label = "settings");

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    // Every key present, as "section.key", in name order.
    std::vector<std::string> Keys() const;
    const std::string& Label() const { return label; }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    // The value as a number, or fallback (with a log line) when it is not one.
    int GetInt(const std::string& key, int fallback) const;
    double GetDouble(const std::string& key, double fallback) const;
    // true/false, yes/no, on/off, 1/0.
    bool GetBool(const std::string& key, bool fallback) const;
    // Lines that could not be read, with their numbers, for one warning each.
    const std::vector<std::string>& Problems() const { return problems; }

private:
    std::string label;
    std::map<std::string, std::string> values;
    std::vector<std::string> problems;
};

// Logs the first few warnings one a line, then one line counting the rest
// ("... and 40 more <whatTheRestAre>"), so a garbage file cannot flood the log.
void LogBounded(const std::vector<std::string>& warnings, const std::string& whatTheRestAre);

} // namespace engine
