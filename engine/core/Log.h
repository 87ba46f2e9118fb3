#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Writes "[level] message" lines to standard error; messages are UTF-8 and are
// written exactly as given.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (default Info; SALON_LOG=debug lowers it).
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Replaces standard error as the destination; an empty sink restores it.
    // Tests use this to read what was logged.
    static void SetSink(Sink sink);
};

// Installs a sink for its lifetime and keeps every line; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text; }
    bool Contains(std::string_view part) const { return text.find(part) != std::string::npos; }
    int Lines() const { return lines; }
    // Lines at the warning level or above: what says something is wrong.
    int Warnings() const { return warnings; }
    void Clear();

private:
    std::string text;
    int lines = 0;
    int warnings = 0;
    LogLevel previousLevel;
};

} // namespace engine
