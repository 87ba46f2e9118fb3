#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class Sprite;
class Texture;
class Material;
class ObjectTemplate;
class ComponentRegistry;

// Where a template finds the assets it names (sprites and textures by name,
// other templates); the game answers from its loaded packages and resources.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual std::shared_ptr<Sprite> FindSprite(const std::string& name) = 0;
    virtual std::shared_ptr<Texture> FindTexture(const std::string& name) = 0;
    virtual std::shared_ptr<Material> FindMaterial(const std::string& name) = 0;
    virtual const ObjectTemplate* FindTemplate(const std::string& name) = 0;
};

// The argument a handler is called with: an object or component named in
// the template (a button passes itself), a number, a flag or a text, or the
// value an event was raised with.
struct HandlerArgument {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    double number = 0;
    bool flag = false;
    std::string text;
    // Any other value (a touch event sent as a message); a handler taking
    // that type gets it, or a default value when it holds something else.
    std::any value;

    template <class A>
    A As() const {
        if constexpr (std::is_same_v<A, SceneObject*>) {
            return object;
        } else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>) {
            using C = std::remove_pointer_t<A>;
            if (auto* typed = dynamic_cast<C*>(component)) return typed;
            return object != nullptr ? object->GetComponent<C>() : nullptr;
        } else if constexpr (std::is_same_v<A, bool>) {
            return flag;
        } else if constexpr (std::is_arithmetic_v<A>) {
            return static_cast<A>(number);
        } else if constexpr (std::is_same_v<A, std::string>) {
            return text;
        } else if constexpr (std::is_copy_constructible_v<A> && std::is_default_constructible_v<A>) {
            if (const A* held = std::any_cast<A>(&value)) return *held;
            return A{};
        } else {
            static_assert(sizeof(A) == 0, "unsupported handler argument type");
        }
    }
};

// State of one template clone: the assets, the tree being built, and work
// that must wait until the whole tree exists (references between objects).
class CloneContext {
public:
    AssetResolver* assets = nullptr;
    ComponentRegistry* registry = nullptr;
    SceneObject* root = nullptr;
    SceneObject* current = nullptr; // the object whose component is being read
    std::string templateName;
    std::string field;              // "Type.field", for log lines

    // Logs one line naming the template, object and field.
    void Fail(std::string_view message) const { Report(current, field, message); }
    void Report(const SceneObject* at, const std::string& atField, std::string_view message) const;
    void Defer(std::function<void()> work) { deferred.push_back(std::move(work)); }
    // The object at a path from a template root ("" or "." is that root).
    static SceneObject* Resolve(SceneObject* base, std::string_view path);
    void RunDeferred();

private:
    std::vector<std::function<void()>> deferred;
};

// Reads one field from template JSON; false (after ctx.Fail) when the value
// does not fit, leaving the field unchanged.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no template codec for this field type");
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, CloneContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail("wants true or false"), false;
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, CloneContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail("wants a whole number"), false;
        out = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, CloneContext& ctx) {
        if (!j.is_number()) return ctx.Fail("wants a number"), false;
        out = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, CloneContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail("wants the number of an enumeration value"), false;
        out = static_cast<T>(j.get<int>());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, CloneContext& ctx) {
        if (!j.is_string()) return ctx.Fail("wants a text"), false;
        out = j.get<std::string>();
        return true;
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, CloneContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, CloneContext& ctx) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(j, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, CloneContext& ctx) {
        float v[3] = {out.x, out.y, 0};
        if (!ReadFloats(j, v, 2, 3, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, CloneContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, CloneContext& ctx) {
        if (!j.is_array()) return ctx.Fail("wants a list"), false;
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], values[i], ctx)) return false;
        }
        out = std::move(values);
        return true;
    }
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, CloneContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const Json& j, std::shared_ptr<Texture>& out, CloneContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& out, CloneContext& ctx);
};

// A reference to an object of the same template, by path from its root; for
// a component type, the first such component on that object.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, CloneContext& ctx) {
        if (j.is_null()) {
            out = Ref<T>();
            return true;
        }
        if (!j.is_string()) return ctx.Fail("wants the path of an object in the template"), false;
        // Resolved once the whole tree exists; paths start at the root of the template being read.
        ctx.Defer([&out, path = j.get<std::string>(), &ctx, base = ctx.root, at = ctx.current, field = ctx.field] {
            SceneObject* object = CloneContext::Resolve(base, path);
            if (object == nullptr) {
                ctx.Report(at, field, "names \"" + path + "\", which is not in the template");
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = Ref<T>(object);
            } else {
                T* component = object->GetComponent<T>();
                if (component == nullptr) {
                    ctx.Report(at, field, "names \"" + path + "\", which has no component of the wanted type");
                    return;
                }
                out = Ref<T>(component);
            }
        });
        return true;
    }
};

// A struct whose type lists its fields:
//   static void DescribeFields(StructFields<LockRule>& f) { f.Field("lockType", &LockRule::lockType); }
template <class S>
class StructFields {
public:
    using Reader = std::function<bool(S&, const Json&, CloneContext&)>;
    template <class V>
    StructFields& Field(std::string name, V S::*member) {
        readers[std::move(name)] = [member](S& s, const Json& j, CloneContext& ctx) {
            return FieldCodec<V>::Read(j, s.*member, ctx);
        };
        return *this;
    }
    const Reader* Find(std::string_view name) const {
        auto it = readers.find(name);
        return it == readers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Reader, std::less<>> readers;
};

template <class S>
struct FieldCodec<S, std::void_t<decltype(S::DescribeFields(std::declval<StructFields<S>&>()))>> {
    static bool Read(const Json& j, S& out, CloneContext& ctx) {
        static const StructFields<S> fields = [] {
            StructFields<S> f;
            S::DescribeFields(f);
            return f;
        }();
        if (!j.is_object()) return ctx.Fail("wants an object"), false;
        S value = out;
        for (const auto& [key, item] : j.items()) {
            const auto* reader = fields.Find(key);
            if (reader == nullptr) {
                ctx.Fail("has no field \"" + key + "\"");
                return false;
            }
            if (!(*reader)(value, item, ctx)) return false;
        }
        out = std::move(value);
        return true;
    }
};

// Handlers wired in the template:
//   [{"target": "path", "component": "SpaGameUI", "method": "NextBtnClick", "object": "path"}]
// "object", "number", "flag" or "text" give a fixed argument; without one,
// the value the event is raised with is passed on, and the object of the
// event's own component (a button's object) goes with it.
struct HandlerBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    bool hasFixedArgument = false;
    HandlerArgument fixed;
    Ref<SceneObject> fixedObject;
    // Passed when neither the binding nor the event gives an object: the
    // object the event belongs to, so a button handler gets its button.
    Ref<SceneObject> ownerObject;
    std::string where;

    // Calls the handler; false (and a log line) when the target or method is gone.
    bool Call(const HandlerArgument& dynamic) const;
};

// Parses the bindings; they are completed once the whole tree exists.
bool ReadBindings(const Json& j, std::vector<std::shared_ptr<HandlerBinding>>& out, CloneContext& ctx);

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static bool Read(const Json& j, Event<Args...>& event, CloneContext& ctx) {
        std::vector<std::shared_ptr<HandlerBinding>> bindings;
        if (!ReadBindings(j, bindings, ctx)) return false;
        for (auto& binding : bindings) {
            event.Add([binding](Args... args) {
                HandlerArgument dynamic;
                (Fill(dynamic, args), ...);
                binding->Call(dynamic);
            });
        }
        return true;
    }

private:
    template <class A>
    static void Fill(HandlerArgument& out, const A& value) {
        if constexpr (std::is_same_v<A, bool>) out.flag = value;
        else if constexpr (std::is_arithmetic_v<A>) out.number = static_cast<double>(value);
        else if constexpr (std::is_convertible_v<A, std::string>) out.text = value;
        else if constexpr (std::is_same_v<A, SceneObject*>) out.object = value;
        else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>) {
            out.component = value;
            if (value != nullptr) out.object = &value->Object();
        } else if constexpr (std::is_copy_constructible_v<A>) {
            out.value = value;
        }
    }
};

} // namespace engine
