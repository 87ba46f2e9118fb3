/*
 * Filters log messages by one process-wide level and hands those that pass to the installed sink,
 * or to standard error when none is set. The per-level shorthands all go through Write, which
 * reads both settings on each call. LogCapture takes over both while it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Matching is case-sensitive; an unset or unknown value gives Info.
LogLevel InitialLevel() {
    const char* env = std::getenv("SALON_LOG");
    if (env == nullptr) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(env, "error") == 0) return LogLevel::Error;
    if (std::strcmp(env, "off") == 0) return LogLevel::Off;
    return LogLevel::Info;
}

LogLevel& CurrentLevel() {
    // Runs once, on first use; later changes to the environment have no effect.
    static LogLevel level = InitialLevel();
    return level;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
    }
    return "off";
}

} // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // A message at Off would pass the first test even when the level is Off (4 < 4 is false).
    if (level < CurrentLevel() || level == LogLevel::Off) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so its size bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetLevel(LogLevel level) { CurrentLevel() = level; }
LogLevel Log::Level() { return CurrentLevel(); }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() : previousLevel(Log::Level()) {
    Log::SetLevel(LogLevel::Debug);
    Log::SetSink([this](LogLevel level, std::string_view message) {
        text.append(message);
        text.push_back('\n');
        ++lines;
        if (level >= LogLevel::Warning) ++warnings;
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it must go before the object does.
    Log::SetSink({});
    Log::SetLevel(previousLevel);
}

void LogCapture::Clear() {
    text.clear();
    lines = 0;
    warnings = 0;
}

} // namespace engine
