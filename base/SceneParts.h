#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

// The objects a play root or a panel reaches by path, looked up once while the
// scene is composed. What is not there is remembered rather than logged, so the
// composer can name every missing part in one content line and let the scene
// give way, instead of a child meeting a tool that silently does nothing.
class SceneParts {
public:
    // Paths are looked up below the object of `owner` (a play root or a panel root).
    explicit SceneParts(const engine::Component& root) : owner(&root) {}

    // The object at `path` below the owner's object, or below `from`; nullptr, noted as missing, when there is none.
    engine::SceneObject* Need(std::string_view path) { return Need(owner->Object(), path); }
    engine::SceneObject* Need(const engine::SceneObject& from, std::string_view path);
    // The component T on the object at `path`; nullptr, noted as missing, when either is not there.
    template <class T>
    T* Need(std::string_view path) {
        return Need<T>(owner->Object(), path);
    }
    template <class T>
    T* Need(const engine::SceneObject& from, std::string_view path) {
        engine::SceneObject* object = Need(from, path);
        if (object == nullptr) return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr) Note(from, path, engine::ComponentRegistry::Instance().TypeOf<T>());
        return component;
    }

    // "Game/allFun/comb", "Game/model/eyes (SpriteRenderer)", ... in the order they were asked for.
    const std::vector<std::string>& Missing() const { return missing; }

private:
    void Note(const engine::SceneObject& from, std::string_view path, const engine::ComponentType* type);
    const engine::Component* owner;
    std::vector<std::string> missing;
};
