/*
 * Builds detached object trees from JSON and connects the handlers they name. Clone sets up a
 * CloneContext and gives the root node to Builder, which recurses through children and referenced
 * templates while the codecs turn JSON values into fields. The context is the shared state: root,
 * current and field say where the walk stands, and Builder saves and restores root and current
 * around nested work. Handler paths wait in the deferred list until the tree is whole, so
 * RunDeferred must follow Build and finish before the context dies. HandlerBinding::Call later
 * uses the targets resolved there.
 */
#include "engine/content/ObjectTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <cstdio>

namespace engine {

namespace {

// The root is depth 0, so 65 levels pass. A child that names a template uses two of them: its own
// and one for that template's root.
constexpr int kMaxDepth = 64;          // nesting of children and template references together
// Counts nodes visited, not objects made: a node that names a template adds one for itself and one
// for the template's root, though both describe the same object.
constexpr size_t kMaxObjects = 100000; // per clone, against runaway templates

struct Builder {
    CloneContext& ctx;
    size_t objects = 0;
    // Holds only the templates open at this moment, outermost first. A finished one is popped, so
    // two siblings may use the same template.
    std::vector<std::string> templateStack; // to refuse a template that contains itself

    // A key that is absent leaves that part of the transform as it is, which is how a node keeps
    // the position, rotation or scale of the template it started from. The setters run only after
    // a successful read.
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
            // A single number scales all axes alike: 2 gives {2, 2, 2}.
            if (it->is_number()) {
                const float s = it->get<float>();
                object.SetLocalScale({s, s, s});
            } else {
                v = object.LocalScale();
                if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.SetLocalScale(v);
            }
        }
    }

    // Finds or makes the component for one entry, then feeds the remaining keys to the readers its
    // type registered. A bad entry or field is reported and passed over, so the rest of the object
    // is still built.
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
        // Reuses the first component of exactly this type, so a node can adjust what its template
        // brought along. Derived types do not match here. Two entries of one type in a node
        // therefore share a component, and where both set a plain value the later one stays.
        Component* component = nullptr;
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
            // Set before the value is read, because codecs report against it and ReadBindings
            // copies it into the bindings it makes. "Button" and "onClick" give "Button.onClick".
            ctx.field = typeName + "." + key;
            // Handled here for each component type, ahead of the registered fields, so a type's
            // own field called "enabled" would not be reached.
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
        // The depth test comes first, so a node refused for depth is not counted. Only this node
        // and what lies below it are dropped; the caller goes on with its siblings, which meet the
        // same limits.
        if (depth > kMaxDepth || ++objects > kMaxObjects) {
            ctx.Fail("is nested too deeply or too large; the rest is skipped");
            return nullptr;
        }
        std::unique_ptr<SceneObject> object;
        if (auto it = node.find("template"); it != node.end()) {
            // The template's tree comes back complete, with its children and components, and the
            // keys below are applied on top. If it cannot be built, this node goes too, along with
            // its own children.
            object = BuildFromReference(*it, depth);
            if (!object) return nullptr;
        } else {
            object = SceneObject::Create("Object");
        }
        // From here on there is no early return, so current is restored at the end, and an object
        // once made is handed to the caller. Deferred work relies on that, since it keeps raw
        // pointers to objects of the tree. Root is set only by the first object of a tree; deeper
        // ones find it filled.
        SceneObject* previous = ctx.current;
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
                    // A child that could not be built is left out, and the loop carries on with
                    // the next.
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

    // Builds the named template's own tree for a node that refers to it. The depth goes up by one,
    // so a long chain of references meets the same limit as nested children.
    std::unique_ptr<SceneObject> BuildFromReference(const Json& reference, int depth) {
        if (!reference.is_string()) {
            ctx.Fail("has a \"template\" that is not a name");
            return nullptr;
        }
        const std::string name = reference.get<std::string>();
        // If A uses B and B uses A, the stack is {A, B} when A is asked for again, and the second
        // A is refused. Without this the recursion would end only at the depth limit.
        for (const std::string& open : templateStack) {
            if (open == name) {
                ctx.Fail("uses template \"" + name + "\" inside itself; skipped");
                return nullptr;
            }
        }
        // Having no asset resolver is treated like an unknown name. The template found must stay
        // alive through the Build below, which walks its JSON by reference and may look up further
        // templates.
        const ObjectTemplate* base = ctx.assets != nullptr ? ctx.assets->FindTemplate(name) : nullptr;
        if (base == nullptr) {
            ctx.Fail("uses template \"" + name + "\", which cannot be found");
            return nullptr;
        }
        templateStack.push_back(name);
        // The referenced tree's paths start at its own root.
        SceneObject* savedRoot = ctx.root;
        // Null makes the nested Build take its first object as root, so paths inside the template
        // mean the same wherever it is used. The outer root comes back afterwards for the rest of
        // the outer tree.
        ctx.root = nullptr;
        std::unique_ptr<SceneObject> object = Build(base->Root(), depth + 1);
        ctx.root = savedRoot;
        templateStack.pop_back();
        return object;
    }
};

} // namespace

// Puts the known parts in front of the message, for example: Template "Menu", object "Menu/Play",
// Button.onClick: message. A null object or an empty field is left out.
void CloneContext::Report(const SceneObject* at, const std::string& atField, std::string_view message) const {
    std::string line = "Template \"" + templateName + "\"";
    if (at != nullptr) line += ", object \"" + at->Path() + "\"";
    if (!atField.empty()) line += ", " + atField;
    line += ": ";
    line += message;
    Log::Warning(line);
}

// An empty path or "." means the base itself, so a handler without a "target" calls into the root
// of its own template.
SceneObject* CloneContext::Resolve(SceneObject* base, std::string_view path) {
    if (base == nullptr) return nullptr;
    if (path.empty() || path == ".") return base;
    return base->Find(path);
}

void CloneContext::RunDeferred() {
    // Deferred work may defer more (a binding naming a component); run until none is left.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out before it runs, because work that defers more can make the vector reallocate
        // and would otherwise move the very function being run. The loop uses an index and rereads
        // the size for the same reason.
        auto work = std::move(deferred[i]);
        work();
    }
    deferred.clear();
}

// Checks the whole list before writing, so a failure leaves out untouched. The caller provides
// room for maxCount floats; those beyond the list's length keep the values they had.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, CloneContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Fail("wants a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Fail("wants numbers only");
            return false;
        }
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, CloneContext& ctx) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length must be tested as well as the conversions: "#FFAAC" would also convert three
        // numbers, the last one as 12. "#FFAACC" gives 255, 170, 204, and alpha stays 255.
        const bool six = text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        const bool eight = text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!six && !eight) return ctx.Fail("wants a colour such as \"#FFAACC\""), false;
        out = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        return true;
    }
    // The fourth value is the alpha used when the list has three numbers: [1, 0.5, 0] becomes {1,
    // 0.5, 0, 1}.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// JSON null clears the sprite, while a missing resolver leaves it as it was. The return value
// tells only whether the JSON had a usable form; a name for which the resolver returns nothing
// still counts as read.
bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, CloneContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("wants a sprite name"), false;
    if (ctx.assets != nullptr) out = ctx.assets->FindSprite(j.get<std::string>());
    return true;
}

bool FieldCodec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& out, CloneContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("wants a texture name"), false;
    if (ctx.assets != nullptr) out = ctx.assets->FindTexture(j.get<std::string>());
    return true;
}

// A material is named (shared, from the assets) or written out:
// {"name": "Gray", "floats": {"_Gray": 0}}.
bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, CloneContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_string()) {
        if (ctx.assets != nullptr) out = ctx.assets->FindMaterial(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) return ctx.Fail("wants a material name or {\"name\", \"floats\"}"), false;
    // Made anew on each read, so a written-out material is not shared the way a named one is. It
    // reaches out only at the end; a bad float leaves the former material in place.
    auto material = Material::Create(j.value("name", std::string("Material")));
    if (auto floats = j.find("floats"); floats != j.end()) {
        if (!floats->is_object()) return ctx.Fail("wants \"floats\" as an object of numbers"), false;
        for (const auto& [key, value] : floats->items()) {
            if (!value.is_number()) return ctx.Fail("wants a number for \"" + key + "\""), false;
            material->SetFloat(key, value.get<float>());
        }
    }
    out = std::move(material);
    return true;
}

// Returns true only when a handler was really called. The component is searched for on each call,
// so it may be added or replaced after the binding was made.
bool HandlerBinding::Call(const HandlerArgument& dynamic) const {
    SceneObject* object = target.Get();
    if (object == nullptr || object->IsDestroyed()) {
        Log::Debug("Handler " + component + "." + method + ": its object is gone");
        return false;
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const ComponentType* wanted = registry.Find(component);
    if (wanted == nullptr) {
        Log::Warning(where + ": no component type \"" + component + "\"");
        return false;
    }
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        const ComponentType* type = registry.TypeOf(*c);
        // IsA lets a binding name a base type and reach a derived component, whose own type then
        // supplies the handler. The null test must stand before the use of type.
        if (c->IsDestroyed() || type == nullptr || !type->IsA(*wanted)) continue;
        const ComponentType::HandlerCall* call = type->FindHandler(method);
        // The first live match settles the search: if it lacks the method, later components are
        // not tried and the warning below follows.
        if (call == nullptr) break;
        // A fixed argument replaces the caller's as a whole; the two are not merged. An object
        // named in the template is then filled in if it is still alive.
        HandlerArgument argument = hasFixedArgument ? fixed : dynamic;
        if (hasFixedArgument && fixedObject.IsAlive()) {
            argument.object = fixedObject.Get();
            argument.component = nullptr;
        }
        // An argument with neither object nor component gets the object that owns the binding, so
        // the handler can tell where the call came from.
        if (argument.object == nullptr && argument.component == nullptr) argument.object = ownerObject.Get();
        (*call)(*c, argument);
        return true;
    }
    Log::Warning(where + ": \"" + object->Path() + "\" has no " + component + "." + method);
    return false;
}

// Adds to out without clearing it, so handlers already there stay. Entries that are skipped do not
// make the read fail; only a value that is not a list does.
bool ReadBindings(const Json& j, std::vector<std::shared_ptr<HandlerBinding>>& out, CloneContext& ctx) {
    if (!j.is_array()) return ctx.Fail("wants a list of handlers"), false;
    for (const Json& entry : j) {
        // The order matters: contains needs an object to be of use, and reading a missing key of a
        // const JSON object with [] is undefined, so [] comes last.
        if (!entry.is_object() || !entry.contains("component") || !entry.contains("method") ||
            !entry["component"].is_string() || !entry["method"].is_string()) {
            ctx.Fail("has a handler without \"component\" and \"method\"; skipped");
            continue;
        }
        auto binding = std::make_shared<HandlerBinding>();
        binding->ownerObject = ctx.current;
        binding->component = entry["component"].get<std::string>();
        binding->method = entry["method"].get<std::string>();
        binding->where = "Template \"" + ctx.templateName + "\", " + ctx.field;
        const std::string targetPath = entry.value("target", std::string());
        // Any one of number, flag, text or object makes the argument fixed. A value of the wrong
        // JSON type is passed over as if the key were absent.
        if (entry.contains("number") && entry["number"].is_number()) {
            binding->hasFixedArgument = true;
            binding->fixed.number = entry["number"].get<double>();
        }
        if (entry.contains("flag") && entry["flag"].is_boolean()) {
            binding->hasFixedArgument = true;
            binding->fixed.flag = entry["flag"].get<bool>();
        }
        if (entry.contains("text") && entry["text"].is_string()) {
            binding->hasFixedArgument = true;
            binding->fixed.text = entry["text"].get<std::string>();
        }
        std::string objectPath;
        const bool hasObject = entry.contains("object") && entry["object"].is_string();
        if (hasObject) {
            binding->hasFixedArgument = true;
            objectPath = entry["object"].get<std::string>();
        }
        // The target may be an object that is not built yet, so the lookup waits. Root, current
        // and field are copied now because the walk will have changed them by then; inside a
        // referenced template, root is that template's own. The binding is shared with out, so
        // filling it in later reaches the list too. The context is held by reference, which is why
        // Clone runs this before returning.
        ctx.Defer([binding, targetPath, objectPath, hasObject, &ctx, base = ctx.root, at = ctx.current,
                   field = ctx.field] {
            SceneObject* target = CloneContext::Resolve(base, targetPath);
            if (target == nullptr) {
                ctx.Report(at, field, "calls into \"" + targetPath + "\", which is not in the template");
                return;
            }
            binding->target = target;
            if (hasObject) {
                SceneObject* argument = CloneContext::Resolve(base, objectPath);
                if (argument == nullptr) {
                    ctx.Report(at, field, "passes \"" + objectPath + "\", which is not in the template");
                }
                binding->fixedObject = argument;
            }
        });
        out.push_back(std::move(binding));
    }
    return true;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string name, std::string_view jsonText) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value instead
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
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<ObjectTemplate>(new ObjectTemplate(std::move(name), std::move(root)));
}

std::unique_ptr<SceneObject> ObjectTemplate::Clone(AssetResolver& assets, ComponentRegistry& registry) const {
    CloneContext ctx;
    ctx.assets = &assets;
    ctx.registry = &registry;
    ctx.templateName = name;
    // The stack starts with this template's own name, so a direct reference to itself is refused
    // at once.
    Builder builder{ctx, 0, {name}};
    std::unique_ptr<SceneObject> tree = builder.Build(root, 0);
    if (!tree) return nullptr;
    ctx.root = tree.get();
    ctx.current = nullptr;
    // Must run while ctx still exists, since the deferred functions refer to it. A path that fails
    // to resolve is logged and does not undo the clone.
    ctx.RunDeferred();
    return tree;
}

// The clone is handed over to the parent or to the active scene, which then owns it; the returned
// pointer only borrows it. With a parent given, the active scene is not touched.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, AssetResolver& assets) {
    std::unique_ptr<SceneObject> tree = objectTemplate.Clone(assets);
    if (!tree) return nullptr;
    if (parent != nullptr) return &parent->AddChild(std::move(tree));
    return &Engine::Current().ActiveScene().Add(std::move(tree));
}

} // namespace engine
