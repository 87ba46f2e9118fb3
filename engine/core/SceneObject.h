#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Engine;

// A node of the scene tree: a name, an active flag, a transform, children and
// components. An object built on its own (Create) is detached: its components
// get no hooks until it is added to a loaded scene, so a whole tree can be
// built and filled in before anything in it wakes up.
class SceneObject {
public:
    using HandleBase = SceneObject;
    static constexpr HandleKind kHandleKind = HandleKind::Object;

    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A new detached object.
    static std::unique_ptr<SceneObject> Create(std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    HandleId Handle() const { return handle; }

    std::string tag;
    int layer = 0;

    // Activation follows the hierarchy: an object is active in the hierarchy
    // when it and all its parents are active and it is in a loaded scene.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // True once destroyed, even while its destroy hooks still run.
    bool IsDestroyed() const { return destroyed; }
    // The loaded scene this object belongs to, or nullptr when detached.
    Scene* GetScene() const { return scene; }

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    // Moves this object under a new parent (nullptr: a root of its scene),
    // keeping its world position and rotation unless told otherwise.
    void SetParent(SceneObject* newParent, bool keepWorldTransform = true);
    // Takes ownership of a detached tree and adds it as the last child.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    // A new empty child.
    SceneObject& CreateChild(std::string childName);
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The descendant at a name path such as "setting/setting/toggle_music"; nullptr if missing.
    SceneObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first; nullptr if none.
    SceneObject* FindDescendant(std::string_view childName) const;
    // "root/child/this".
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a component made elsewhere (templates build them by type name).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->destroyed) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (c->destroyed) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        return out;
    }
    // This object's component or the first in its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy && scene != nullptr) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (child->destroyed) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy && scene != nullptr) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (const auto& child : children) {
            if (!child->destroyed) child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t index) const { return index < components.size() ? components[index].get() : nullptr; }

    // Transform. Positions are in world units; angles in degrees, rotating
    // about z (the view axis) for 2D, with x and y for flips and turns.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value);
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value);
    Vec3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vec3 world);
    // World rotation as Euler angles; exact when parents rotate about z only.
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 worldDegrees);
    // The product of the local scales up the hierarchy.
    Vec3 LossyScale() const;
    const Affine& LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    void MarkTransformDirty();
    void SetSceneRecursive(Scene* value);
    void MarkInert(); // a tree added under a destroyed object: destroyed, without hooks
    void RefreshActivation();
    std::unique_ptr<SceneObject> TakeChild(SceneObject* child);

    std::string name;
    HandleId handle;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};
    mutable Affine worldMatrix;
    mutable bool worldDirty = true;

    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner != nullptr ? owner->GetComponent<T>() : nullptr;
}

// Destroys the object, its children and their components at the end of the frame.
void Destroy(SceneObject* object);
// Destroys a component at the end of the frame.
void Destroy(Component* component);
// Destroys at once: hooks run now, and the object leaves the tree now; its
// memory is released at the end of the frame, so code still holding a plain
// pointer in this frame sees IsDestroyed() instead of freed memory.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);

} // namespace engine
