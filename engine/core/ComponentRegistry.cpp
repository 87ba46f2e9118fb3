/*
 * Finds component descriptions by registered name or by C++ type, and delivers named messages to
 * an object's components. The registry's byName map owns the descriptions and byType points into
 * them; each description links to its base, and field, handler and type checks walk that chain. A
 * base has to be registered before a derived type names it, or the link stays null and nothing is
 * inherited.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

// The walk starts at the type itself, so a field registered on a derived type hides one of the
// same name on its base.
const ComponentType::FieldReader* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base) {
        auto it = t->fields.find(field);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

const ComponentType::HandlerCall* ComponentType::FindHandler(std::string_view handler) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base) {
        auto it = t->handlers.find(handler);
        if (it != t->handlers.end()) return &it->second;
    }
    return nullptr;
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t != nullptr; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Slot(std::string typeName, std::type_index type) {
    auto it = byName.find(typeName);
    // A known name reuses its description at the same address, so base links held by derived types
    // stay valid.
    if (it == byName.end()) {
        auto slot = std::make_unique<ComponentType>();
        slot->name = typeName;
        it = byName.emplace(std::move(typeName), std::move(slot)).first;
    }
    ComponentType& t = *it->second;
    t.type = type;
    byType[type] = &t;
    return t;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = byName.find(typeName);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // typeid on a reference gives the dynamic type, and the match is exact: an unregistered
    // subclass of a registered type yields null, not its base's description.
    auto it = byType.find(std::type_index(typeid(component)));
    return it == byType.end() ? nullptr : it->second;
}

int SendMessage(SceneObject& object, std::string_view handler, const HandlerArgument& argument) {
    if (object.IsDestroyed()) return 0;
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // A handler may add or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < object.ComponentCount(); ++i) targets.emplace_back(object.ComponentAt(i));
    int called = 0;
    for (auto& ref : targets) {
        // Resolved again just before each call, since an earlier handler may have destroyed this
        // component. Components added during the send are not in the snapshot and are not called.
        Component* c = ref.Get();
        if (c == nullptr || c->IsDestroyed()) continue;
        const ComponentType* type = registry.TypeOf(*c);
        const ComponentType::HandlerCall* call = type != nullptr ? type->FindHandler(handler) : nullptr;
        if (call == nullptr) continue;
        (*call)(*c, argument);
        ++called;
    }
    return called;
}

} // namespace engine
