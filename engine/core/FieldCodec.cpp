/*
 * Turns template JSON into colours, asset pointers and event handlers while a template is cloned,
 * and later calls those handlers. Readers check the JSON before they write, and report a misfit
 * through the CloneContext. Handler targets may not exist yet while the tree is being built, so
 * ReadBindings defers their lookup to RunDeferred, which has to run once the tree is complete.
 * After that, HandlerBinding::Call finds the component by its registered type name each time it is
 * called.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

// The object and field are parameters because deferred work reports after current and field have
// moved on; a null object or empty field is left out of the line.
void CloneContext::Report(const SceneObject* at, const std::string& atField, std::string_view message) const {
    std::string line = "Template \"" + templateName + "\"";
    if (at != nullptr) line += ", object \"" + at->Path() + "\"";
    if (!atField.empty()) line += ", " + atField;
    line += ": ";
    line += message;
    Log::Warning(line);
}

SceneObject* CloneContext::Resolve(SceneObject* base, std::string_view path) {
    if (base == nullptr) return nullptr;
    if (path.empty() || path == ".") return base;
    return base->Find(path);
}

void CloneContext::RunDeferred() {
    // Deferred work may defer more (a binding naming a component); run until none is left.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out before the call: work() may defer more, and the growing vector could
        // reallocate and pull the running closure from under itself. The index loop survives that
        // too, where iterators would not.
        auto work = std::move(deferred[i]);
        work();
    }
    deferred.clear();
}

// The out array needs room for maxCount floats. Elements beyond the list's length keep what the
// caller put there, which is how optional numbers get their defaults.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, CloneContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Fail("wants a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    // A separate pass before any write, so a bad last element cannot leave the output half filled.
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
        // The length test is needed because sscanf ignores trailing text: "#FFAACC80" would also
        // match three pairs and lose its alpha. "#FFAACC" gives 255, 170, 204 and keeps a at 255.
        const bool six = text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        const bool eight = text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        // Fail returns nothing, so the comma expression reports and then yields false.
        if (!six && !eight) return ctx.Fail("wants a colour such as \"#FFAACC\""), false;
        out = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        return true;
    }
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, CloneContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("wants a sprite name"), false;
    // Any string counts as read: the lookup's result is stored as it comes, and without a resolver
    // the field keeps its value.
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
        if (c->IsDestroyed() || type == nullptr || !type->IsA(*wanted)) continue;
        const ComponentType::HandlerCall* call = type->FindHandler(method);
        // The first live component of the wanted type decides; later ones are not tried when it
        // lacks the method.
        if (call == nullptr) break;
        // A fixed argument replaces the event's value as a whole: with "number": 3, an event
        // raised with true passes number 3 and flag false.
        HandlerArgument argument = hasFixedArgument ? fixed : dynamic;
        if (hasFixedArgument && fixedObject.IsAlive()) {
            argument.object = fixedObject.Get();
            argument.component = nullptr;
        }
        if (argument.object == nullptr && argument.component == nullptr) argument.object = ownerObject.Get();
        (*call)(*c, argument);
        // Leaving at once also means the object is not touched again after a handler that may have
        // destroyed it.
        return true;
    }
    Log::Warning(where + ": \"" + object->Path() + "\" has no " + component + "." + method);
    return false;
}

// Appends to the output. A malformed entry is skipped rather than failing the list, so three
// entries with one bad give two bindings and true.
bool ReadBindings(const Json& j, std::vector<std::shared_ptr<HandlerBinding>>& out, CloneContext& ctx) {
    if (!j.is_array()) return ctx.Fail("wants a list of handlers"), false;
    for (const Json& entry : j) {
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
        // A missing target gives an empty path, which Resolve takes as the template root.
        const std::string targetPath = entry.value("target", std::string());
        // Number, flag and text fill separate members and may be combined; the handler's parameter
        // type picks one. A value of the wrong JSON type is ignored.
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
        // Root, object and field are copied because the context's own values change as reading
        // goes on. The binding is shared, so the closure completes the same one the event handler
        // holds.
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
        // Handed out before its target is known; until RunDeferred has run, Call finds no object
        // and returns false.
        out.push_back(std::move(binding));
    }
    return true;
}

} // namespace engine
