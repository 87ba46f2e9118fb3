/*
 * Turns a JSON description into a detached tree of live objects. Parse and FromJson check no more
 * than that the root is an object; faults further down come to light in Clone, which walks the
 * JSON afresh each time with its own Builder and CloneContext. Build recurses through children and
 * template references, leaving out parts it cannot use and carrying on with the rest. Once the
 * tree is whole, the deferred work runs, and Instantiate hands the result to a parent or the
 * active scene.
 */
#include "engine/content/ObjectTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <cstdio>

namespace engine {

namespace {

// The root is at depth 0, and a child or a referenced root is one deeper, so depth 64 is still
// built and 65 is refused.
constexpr int kMaxDepth = 64;          // nesting of children and template references together
// A node that names a template counts twice, once for itself and once for the referenced root,
// though one object comes of it.
constexpr size_t kMaxObjects = 100000; // per clone, against runaway templates

struct Builder {
    CloneContext& ctx;
    size_t objects = 0;
    std::vector<std::string> templateStack; // to refuse a template that contains itself

    // A missing key leaves the object's value as it is, which is how a node keeps the transform of
    // the template it starts from. A value that Read rejects is not applied either.
    void ApplyTransform(SceneObject& object, const Json& node) {
        Vec3 v;
        if (auto it = node.find("position"); it != node.end()) {
            v = object.LocalPosition();
            if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.SetLocalPosition(v);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            v = object.LocalEulerAngles();
            if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.SetLocalEulerAngles(v);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            if (it->is_number()) {
                const float s = it->get<float>();
                object.SetLocalScale({s, s, s});
            } else {
                v = object.LocalScale();
                if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.SetLocalScale(v);
            }
        }
    }

    void ApplyComponent(SceneObject& object, const Json& entry) {
        if (!entry.is_object()) {
            ctx.field.clear();
            ctx.Fail("has a component entry that is not an object");
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            ctx.field.clear();
            ctx.Fail("has a component without a \"type\"");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ctx.registry->Find(typeName);
        if (type == nullptr) {
            ctx.field = typeName;
            ctx.Fail("is an unknown component type; skipped");
            return;
        }
        Component* component = nullptr;
        // Matching by type lets an entry change a component that came with a referenced template.
        // It also means that two entries of one type in the same list share one component, the
        // second setting fields on the one the first made.
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* existing = object.ComponentAt(i);
            const ComponentType* existingType = ctx.registry->TypeOf(*existing);
            if (existingType == type) {
                component = existing;
                break;
            }
        }
        if (component == nullptr) {
            std::unique_ptr<Component> made = type->Make();
            if (!made) {
                ctx.field = typeName;
                ctx.Fail("cannot be made (an abstract type); skipped");
                return;
            }
            component = &object.AddComponent(std::move(made));
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            ctx.field = typeName + "." + key;
            // Handled before FindField, so "enabled" works for every component type without being
            // registered as a field.
            if (key == "enabled") {
                bool enabled = true;
                if (FieldCodec<bool>::Read(value, enabled, ctx)) component->SetEnabled(enabled);
                continue;
            }
            const ComponentType::FieldReader* reader = type->FindField(key);
            if (reader == nullptr) {
                ctx.Fail("is an unknown field; skipped");
                continue;
            }
            (*reader)(*component, value, ctx);
        }
        ctx.field.clear();
    }

    // Builds the node as a new detached object; nullptr when it cannot be used at all.
    std::unique_ptr<SceneObject> Build(const Json& node, int depth) {
        if (!node.is_object()) {
            ctx.Fail("has a child that is not an object; skipped");
            return nullptr;
        }
        if (depth > kMaxDepth || ++objects > kMaxObjects) {
            ctx.Fail("is nested too deeply or too large; the rest is skipped");
            return nullptr;
        }
        std::unique_ptr<SceneObject> object;
        if (auto it = node.find("template"); it != node.end()) {
            // The rest of the node is laid over the referenced tree. If the reference fails, the
            // whole node is dropped, its own children and components included.
            object = BuildFromReference(*it, depth);
            if (!object) return nullptr;
        } else {
            object = SceneObject::Create("Object");
        }
        SceneObject* previous = ctx.current;
        // The first object to get here becomes the root that the nodes below it see. When the top
        // node names a template, BuildFromReference has put the null root back by now, so the same
        // object is set as root again for the node's own additions.
        if (ctx.root == nullptr) ctx.root = object.get();
        ctx.current = object.get();

        if (auto it = node.find("name"); it != node.end()) {
            std::string name;
            if (FieldCodec<std::string>::Read(*it, name, ctx)) object->SetName(std::move(name));
        }
        if (auto it = node.find("active"); it != node.end()) {
            bool active = true;
            if (FieldCodec<bool>::Read(*it, active, ctx)) object->SetActive(active);
        }
        if (auto it = node.find("tag"); it != node.end()) FieldCodec<std::string>::Read(*it, object->tag, ctx);
        if (auto it = node.find("layer"); it != node.end()) FieldCodec<int>::Read(*it, object->layer, ctx);
        ApplyTransform(*object, node);

        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                ctx.Fail("has \"children\" that is not a list");
            } else {
                for (const Json& child : *it) {
                    // A child joins its parent only when it is fully built; one that came back
                    // null is left out and its siblings go on.
                    if (auto built = Build(child, depth + 1)) object->AddChild(std::move(built));
                }
            }
        }
        // Components after children, so their references may name any object of the tree.
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                ctx.Fail("has \"components\" that is not a list");
            } else {
                for (const Json& entry : *it) ApplyComponent(*object, entry);
            }
        }
        ctx.current = previous;
        return object;
    }

    std::unique_ptr<SceneObject> BuildFromReference(const Json& reference, int depth) {
        if (!reference.is_string()) {
            ctx.Fail("has a \"template\" that is not a name");
            return nullptr;
        }
        const std::string name = reference.get<std::string>();
        // The stack starts with the cloned template's own name, so A using B using A is caught: it
        // holds A and B when A is asked for again. A name is popped once its tree is done, so
        // using one template twice side by side is allowed.
        for (const std::string& open : templateStack) {
            if (open == name) {
                ctx.Fail("uses template \"" + name + "\" inside itself; skipped");
                return nullptr;
            }
        }
        const ObjectTemplate* base = ctx.assets != nullptr ? ctx.assets->FindTemplate(name) : nullptr;
        if (base == nullptr) {
            ctx.Fail("uses template \"" + name + "\", which cannot be found");
            return nullptr;
        }
        templateStack.push_back(name);
        // The referenced tree's paths start at its own root.
        SceneObject* savedRoot = ctx.root;
        ctx.root = nullptr;
        std::unique_ptr<SceneObject> object = Build(base->Root(), depth + 1);
        ctx.root = savedRoot;
        templateStack.pop_back();
        return object;
    }
};

} // namespace


std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string name, std::string_view jsonText) {
    // The last argument turns exceptions off: bad text gives a discarded value to test for instead
    // of a throw.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        Log::Warning("Template \"" + name + "\": not valid JSON");
        return nullptr;
    }
    return FromJson(std::move(name), std::move(root));
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(std::string name, Json root) {
    if (!root.is_object()) {
        Log::Warning("Template \"" + name + "\": the root is not an object");
        return nullptr;
    }
    return std::shared_ptr<ObjectTemplate>(new ObjectTemplate(std::move(name), std::move(root)));
}

std::unique_ptr<SceneObject> ObjectTemplate::Clone(AssetResolver& assets, ComponentRegistry& registry) const {
    CloneContext ctx;
    ctx.assets = &assets;
    ctx.registry = &registry;
    ctx.templateName = name;
    Builder builder{ctx, 0, {name}};
    std::unique_ptr<SceneObject> tree = builder.Build(root, 0);
    if (!tree) return nullptr;
    // Deferred work runs only now that the children have been attached, with root at the top of
    // the finished tree and no current object.
    ctx.root = tree.get();
    ctx.current = nullptr;
    ctx.RunDeferred();
    return tree;
}

// The returned pointer does not own the object; the parent or the scene does. Without a parent, a
// current engine with an active scene is needed.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, AssetResolver& assets) {
    std::unique_ptr<SceneObject> tree = objectTemplate.Clone(assets);
    if (!tree) return nullptr;
    if (parent != nullptr) return &parent->AddChild(std::move(tree));
    return &Engine::Current().ActiveScene().Add(std::move(tree));
}

} // namespace engine
