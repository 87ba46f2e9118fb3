#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A tree of objects described in JSON, cloned into live objects:
//
//   { "name": "btn_play", "active": true, "position": [0, -2, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "template": "Common/button",        (optional: start from another template)
//     "components": [ { "type": "Button", "enabled": true, "onClick": [ ... ] } ],
//     "children": [ { ... } ] }
//
// A node that names another template starts as a clone of it; its own name,
// transform and flags then apply, its components set fields on the ones of
// the same type already there (or are added), and its children are added.
class ObjectTemplate {
public:
    // nullptr, with one log line, when the text is not JSON or its root is not an object.
    static std::shared_ptr<ObjectTemplate> Parse(std::string name, std::string_view jsonText);
    static std::shared_ptr<ObjectTemplate> FromJson(std::string name, Json root);

    const std::string& Name() const { return name; }
    const Json& Root() const { return root; }

    // A detached copy of the tree: its components wake up only when it is
    // added to a loaded scene. Unknown component types and fields are skipped
    // with one log line each; the rest is built.
    std::unique_ptr<SceneObject> Clone(AssetResolver& assets,
                                       ComponentRegistry& registry = ComponentRegistry::Instance()) const;

private:
    ObjectTemplate(std::string templateName, Json tree) : name(std::move(templateName)), root(std::move(tree)) {}
    std::string name;
    Json root;
};

// Clones the template under `parent` (or as a root of the active scene when
// parent is nullptr) and wakes it; nullptr when nothing could be built.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, AssetResolver& assets);

// An AssetResolver that knows nothing; lookups answer none.
class NoAssets final : public AssetResolver {
public:
    std::shared_ptr<Sprite> FindSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> FindTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> FindMaterial(const std::string&) override { return nullptr; }
    const ObjectTemplate* FindTemplate(const std::string&) override { return nullptr; }
};

} // namespace engine
