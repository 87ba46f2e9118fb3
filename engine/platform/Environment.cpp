/*
 * Wraps std::getenv so that an unset variable gives nullopt, while one set to nothing gives an
 * empty string.
 */
#include "engine/platform/Environment.h"

#include <cstdlib>

namespace engine {

EnvironmentReader SystemEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

} // namespace engine
