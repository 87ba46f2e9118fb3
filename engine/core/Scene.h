#pragma once

#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded engine scene: a named set of root objects.
class Scene {
public:
    Scene(Engine& owner, std::string sceneName) : engine(&owner), name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    Engine& GetEngine() const { return *engine; }

    // A new empty root object; it is live at once.
    SceneObject& CreateObject(std::string objectName);
    // Takes a detached tree as a new root; its components wake up now.
    SceneObject& Add(std::unique_ptr<SceneObject> tree);
    size_t RootCount() const { return roots.size(); }
    SceneObject* Root(size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }
    // The object at a name path from a root ("Canvas/page/button"); nullptr if missing or inactive.
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Engine;

    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);

    Engine* engine;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

} // namespace engine
