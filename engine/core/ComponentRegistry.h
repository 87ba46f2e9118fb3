#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Describes a component type to templates: how to make one, which fields a
// template may set, and which handler methods a template (a button's click)
// or a message may call by name.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<bool(Component&, const Json&, CloneContext&)>;
    using HandlerCall = std::function<void(Component&, const HandlerArgument&)>;

    const std::string& Name() const { return name; }
    const ComponentType* Base() const { return base; }
    // A new component; nullptr for abstract types.
    std::unique_ptr<Component> Make() const { return factory ? factory() : nullptr; }
    // The field reader of this type or its bases; nullptr if none.
    const FieldReader* FindField(std::string_view field) const;
    const HandlerCall* FindHandler(std::string_view handler) const;
    // True when this type is `other` or derives from it.
    bool IsA(const ComponentType& other) const;

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;
    std::string name;
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    Factory factory;
    std::map<std::string, FieldReader, std::less<>> fields;
    std::map<std::string, HandlerCall, std::less<>> handlers;
};

template <class T>
class ComponentTypeBuilder;

// Every component type a template can name. Types register explicitly (each
// engine module's with its Register...Components, the game's with its own call),
// since registration objects in static libraries would be dropped by the linker.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Starts (or restarts) the description of T under this name.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string typeName);

    const ComponentType* Find(std::string_view typeName) const;
    // The registered type of a live component, by its dynamic type; nullptr if unregistered.
    const ComponentType* TypeOf(const Component& component) const;
    template <class T>
    const ComponentType* TypeOf() const {
        auto it = byType.find(std::type_index(typeid(T)));
        return it == byType.end() ? nullptr : it->second;
    }

private:
    ComponentType& Slot(std::string typeName, std::type_index type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

template <class T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& owner, ComponentType& described) : registry(&owner), type(&described) {}

    // Inherits the fields and handlers of an already registered base.
    template <class B>
    ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        type->base = registry->TypeOf<B>();
        return *this;
    }
    // A public data member (of T or one of its bases) that templates may set.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T>
    ComponentTypeBuilder& Field(std::string fieldName, V Owner::*member) {
        type->fields[std::move(fieldName)] = [member](Component& c, const Json& value, CloneContext& ctx) {
            return FieldCodec<V>::Read(value, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // A value set through a setter.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, T>
    ComponentTypeBuilder& Property(std::string fieldName, void (Owner::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        type->fields[std::move(fieldName)] = [setter](Component& c, const Json& value, CloneContext& ctx) {
            Plain v{};
            if (!FieldCodec<Plain>::Read(value, v, ctx)) return false;
            (static_cast<T&>(c).*setter)(v);
            return true;
        };
        return *this;
    }
    // A method that templates and messages may call by name.
    template <class Owner, class... A>
        requires std::is_base_of_v<Owner, T>
    ComponentTypeBuilder& Handler(std::string handlerName, void (Owner::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "handlers take at most one argument");
        type->handlers[std::move(handlerName)] = [method](Component& c, const HandlerArgument& arg) {
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                (static_cast<T&>(c).*method)();
            } else {
                (static_cast<T&>(c).*method)(arg.As<std::remove_cvref_t<A>...>());
            }
        };
        return *this;
    }

private:
    ComponentRegistry* registry;
    ComponentType* type;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& t = Slot(std::move(typeName), std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t.factory = [] { return std::make_unique<T>(); };
    }
    return ComponentTypeBuilder<T>(*this, t);
}

// Calls the handler named `handler` on every component of the object that has
// one (the engine's message delivery); returns how many were called.
int SendMessage(SceneObject& object, std::string_view handler, const HandlerArgument& argument = {});

} // namespace engine
