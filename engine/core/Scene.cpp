/*
 * Owns the root objects of a scene: adds trees, looks objects up by path and gives roots away when
 * they move elsewhere.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName) { return Add(SceneObject::Create(std::move(objectName))); }

SceneObject& Scene::Add(std::unique_ptr<SceneObject> tree) {
    if (!tree) {
        Log::Error("Scene::Add: no object given to scene \"" + name + "\"");
        static SceneObject nothing("(none)");
        return nothing;
    }
    SceneObject& root = *tree;
    // The tree is stored and linked to the scene before RefreshActivation, which activates nothing
    // without a scene and whose hooks may look the object up.
    roots.push_back(std::move(tree));
    root.parent = nullptr;
    root.SetSceneRecursive(this);
    root.MarkTransformDirty();
    root.RefreshActivation();
    return root;
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->IsDestroyed() || root->Name() != first) continue;
        SceneObject* found = slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        // Several roots may share a name; one where the rest of the path is missing or inactive
        // does not end the search.
        if (found != nullptr && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

// Hands ownership to the caller and leaves the object's scene pointer unchanged.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots.erase(it);
    return out;
}

} // namespace engine
