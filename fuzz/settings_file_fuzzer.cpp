// Any text as the settings file: read as the program reads it, over the
// defaults. Whatever the file says, the values the game then runs with stay
// in the ranges it can use, and no control byte gets through.
#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"
#include "base/SalonConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const engine::IniFile file = engine::IniFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    SalonConfig config;
    config.Read(file);
    if (!(config.adFillRate >= 0 && config.adFillRate <= 1)) std::abort();
    if (!std::isfinite(config.adLoadDelay) || config.adLoadDelay < 0) std::abort();
    if (config.gateAgeMin < 0 || config.gateAgeMin > config.gateAgeMax) std::abort();
    if (config.cipherKey.size() != 4) std::abort();
    // No key or value the game could log or put in an address holds a control byte.
    for (const std::string& key : file.Keys()) {
        for (const std::string& text : {key, file.GetString(key)}) {
            for (const char c : text) {
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) std::abort();
            }
        }
    }
    return 0;
}
