/*
 * Looks up objects by path and records each one not found under its full path. Need still returns
 * null, so callers must check.
 */
#include "base/SceneParts.h"

#include <algorithm>

engine::SceneObject* SceneParts::Need(const engine::SceneObject& from, std::string_view path) {
    engine::SceneObject* object = from.Find(path);
    if (object == nullptr) Note(from, path, nullptr);
    return object;
}

void SceneParts::Note(const engine::SceneObject& from, std::string_view path, const engine::ComponentType* type) {
    std::string part = from.Path() + "/" + std::string(path);
    if (type != nullptr) part += " (" + type->Name() + ")";
    // Asking twice for the same missing part lists it once.
    if (std::find(missing.begin(), missing.end(), part) == missing.end()) missing.push_back(std::move(part));
}
