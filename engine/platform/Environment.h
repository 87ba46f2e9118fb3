#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads one environment variable; nullopt when it is not set. Functions that
// depend on the environment take one so tests can hand in their own.
using EnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
EnvironmentReader SystemEnvironment();

} // namespace engine
