/*
 * Replaces the real environment with a lambda that owns its map, so it outlives the caller's, and
 * that tells an unset variable (nullopt) from an empty one.
 */
#pragma once

#include "engine/platform/Environment.h"

#include <map>
#include <string>

namespace test {

// An environment holding exactly these variables.
inline engine::EnvironmentReader FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

} // namespace test
