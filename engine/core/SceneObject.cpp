/*
 * Keeps the object tree: ownership, activation, cached world transforms and destroy requests.
 * Parents own their children and a scene owns its roots, so a move takes a unique_ptr out of one
 * list and puts it in another. Moving or adding an object first fixes the parent and scene links,
 * then marks transforms dirty, and last calls RefreshActivation, which runs component hooks
 * through the engine; hooks thus see a finished tree. World matrices are rebuilt only when read.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), handle(HandleTable::Issue(this, HandleKind::Object)) {}

SceneObject::~SceneObject() {
    // Children and components go without hooks here: hooks ran when the
    // object was destroyed through the engine.
    HandleTable::Retire(handle);
    // The vector frees the components only after this body, so their handles are retired first.
    for (auto& c : components) HandleTable::Retire(c->handle);
}

std::unique_ptr<SceneObject> SceneObject::Create(std::string objectName) {
    return std::make_unique<SceneObject>(std::move(objectName));
}

// Under an inactive parent this changes only activeSelf; no hooks run until the whole parent chain
// is active.
void SceneObject::SetActive(bool value) {
    if (destroyed || activeSelf == value) return;
    activeSelf = value;
    RefreshActivation();
}

// Recomputes the effective state from the parent's and, when it changed, notifies the object's own
// components first and then its children. An unchanged result ends the walk, since the children
// depend only on this result and their own flags.
void SceneObject::RefreshActivation() {
    const bool should = scene != nullptr && !destroyed && activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (should == activeInHierarchy) return;
    activeInHierarchy = should;
    // A tree moved under a detached parent has no scene any more but still needs its deactivation
    // hooks, so the current engine serves instead.
    Engine* engine = scene != nullptr ? &scene->GetEngine() : Engine::CurrentOrNull();
    // Hooks may add or destroy components and children, so walk a snapshot of
    // handles and skip whatever has gone meanwhile.
    std::vector<Ref<Component>> ownComponents;
    ownComponents.reserve(components.size());
    for (auto& c : components) ownComponents.emplace_back(c.get());
    for (auto& ref : ownComponents) {
        Component* c = ref.Get();
        // If a hook flips this object back, the nested call has already walked the components, so
        // the rest of this pass is skipped.
        if (c == nullptr || engine == nullptr || activeInHierarchy != should) continue;
        if (should) engine->ActivateComponent(*c);
        else engine->DeactivateComponent(*c);
    }
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(children.size());
    for (auto& child : children) kids.emplace_back(child.get());
    for (auto& ref : kids) {
        SceneObject* child = ref.Get();
        if (child != nullptr && child->parent == this && !child->destroyed) child->RefreshActivation();
    }
}

void SceneObject::MarkInert() {
    destroyed = true;
    activeInHierarchy = false;
    for (auto& c : components) c->destroyed = true;
    for (auto& child : children) child->MarkInert();
}

void SceneObject::SetSceneRecursive(Scene* value) {
    scene = value;
    for (auto& child : children) child->SetSceneRecursive(value);
}

// Owner and handle are set before activation, so hooks can use both. On an inactive or detached
// object the component waits for RefreshActivation.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    c.handle = HandleTable::Issue(&c, HandleKind::Component); // c is the Component base
    components.push_back(std::move(component));
    if (destroyed) {
        c.destroyed = true;
        Log::Warning("AddComponent on destroyed object \"" + name + "\"; the component stays inert");
        return c;
    }
    if (activeInHierarchy && scene != nullptr) scene->GetEngine().ActivateComponent(c);
    return c;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldTransform) {
    if (destroyed || newParent == parent) return;
    // Starts at newParent itself, so it also rejects parenting an object to itself.
    for (SceneObject* p = newParent; p != nullptr; p = p->parent) {
        if (p == this) {
            Log::Warning("SetParent: \"" + name + "\" cannot become a child of its own descendant");
            return;
        }
    }
    if (newParent != nullptr && newParent->destroyed) {
        Log::Warning("SetParent: the new parent of \"" + name + "\" is destroyed");
        return;
    }
    // Read before the move, because all three depend on the current parent chain.
    const Affine world = LocalToWorld();
    const Vec3 worldEuler = EulerAngles();
    const Vec3 worldScale = LossyScale();
    Scene* targetScene = newParent != nullptr ? newParent->scene : scene;

    std::unique_ptr<SceneObject> self;
    if (parent != nullptr) self = parent->TakeChild(this);
    else if (scene != nullptr) self = scene->TakeRoot(this);
    if (!self) {
        // A detached root: its owner holds it; it cannot be handed over from here.
        if (newParent == nullptr) return;
        Log::Warning("SetParent: \"" + name + "\" is a detached root; use AddChild to hand it over");
        return;
    }

    parent = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(std::move(self));
    } else if (targetScene != nullptr) {
        targetScene->roots.push_back(std::move(self));
    }
    if (scene != targetScene) SetSceneRecursive(targetScene);

    if (keepWorldTransform) {
        // Exact for the 2D case the game uses: parents that rotate about z.
        const Affine parentInverse = parent != nullptr ? parent->WorldToLocal() : Affine::Identity();
        // A parent at x 10 with scale 2 and no rotation turns world x 14 into local x 2.
        localPosition = (parentInverse * world).Translation();
        const Vec3 parentEuler = parent != nullptr ? parent->EulerAngles() : Vec3{};
        const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
        // World 90 degrees under a parent at 30 gives 60.
        localEuler = worldEuler - parentEuler;
        // An axis the parent scales to 0 has no quotient, so the old local scale stays.
        auto divide = [](float v, float by, float fallback) { return by != 0 ? v / by : fallback; };
        localScale = {divide(worldScale.x, parentScale.x, localScale.x), divide(worldScale.y, parentScale.y, localScale.y),
                      divide(worldScale.z, parentScale.z, localScale.z)};
    }
    MarkTransformDirty();
    // Runs last, once links and transform are final; moving from an active to an inactive parent
    // deactivates the object here.
    RefreshActivation();
}

// A null child returns this object itself. Under a detached parent nothing wakes, as the tree has
// no scene yet.
SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) {
        Log::Error("AddChild: no object given to \"" + name + "\"");
        return *this;
    }
    SceneObject& c = *child;
    child->parent = this;
    children.push_back(std::move(child));
    c.SetSceneRecursive(scene);
    c.MarkTransformDirty();
    if (destroyed) {
        Log::Warning("AddChild: \"" + name + "\" is destroyed, so \"" + c.name + "\" goes with it");
        c.MarkInert();
        return c;
    }
    c.RefreshActivation();
    return c;
}

SceneObject& SceneObject::CreateChild(std::string childName) { return AddChild(Create(std::move(childName))); }

// Gives up ownership and clears the parent link; the scene link stays for the caller to update.
std::unique_ptr<SceneObject> SceneObject::TakeChild(SceneObject* child) {
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    children.erase(it);
    out->parent = nullptr;
    return out;
}

// A detached root has no sibling list; searching its own children finds nothing and gives 0.
int SceneObject::SiblingIndex() const {
    const auto& list = parent != nullptr ? parent->children : (scene != nullptr ? scene->roots : children);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent != nullptr ? &parent->children : (scene != nullptr ? &scene->roots : nullptr);
    if (list == nullptr) return;
    const int from = SiblingIndex();
    const int last = static_cast<int>(list->size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final position: in A, B, C, moving A to 2 first leaves B, C and then
    // inserts at 2, giving B, C, A.
    list->insert(list->begin() + to, std::move(self));
}

// Follows the first live child of each name without trying later namesakes and, unlike
// Scene::Find, accepts inactive objects. Empty parts are skipped, so "a//b" equals "a/b".
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : at->children) {
            if (!child->destroyed && child->name == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    // A path without any names never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// A child's whole subtree is searched before its next sibling, so a deep match can win over a
// direct child further on.
SceneObject* SceneObject::FindDescendant(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->destroyed) continue;
        if (child->name == childName) return child.get();
        if (auto* found = child->FindDescendant(childName)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent != nullptr ? parent->Path() + "/" + name : name;
}

void SceneObject::MarkTransformDirty() {
    // A dirty object's descendants are dirty too: cleaning one cleans its parents first.
    if (worldDirty) return;
    worldDirty = true;
    for (auto& child : children) child->MarkTransformDirty();
}

void SceneObject::SetLocalPosition(Vec3 value) {
    localPosition = value;
    MarkTransformDirty();
}

void SceneObject::SetLocalEulerAngles(Vec3 degrees) {
    localEuler = degrees;
    MarkTransformDirty();
}

void SceneObject::SetLocalScale(Vec3 value) {
    localScale = value;
    MarkTransformDirty();
}

void SceneObject::SetPosition(Vec3 world) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

// Adds angles up the chain without wrapping: 200 under 200 gives 400.
Vec3 SceneObject::EulerAngles() const {
    Vec3 sum = localEuler;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) sum += p->localEuler;
    return sum;
}

void SceneObject::SetEulerAngles(Vec3 worldDegrees) {
    SetLocalEulerAngles(parent != nullptr ? worldDegrees - parent->EulerAngles() : worldDegrees);
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    }
    return s;
}

// Cleans the parents first through the recursion, then caches the product, so several setter calls
// in a row cost one rebuild at the next read.
const Affine& SceneObject::LocalToWorld() const {
    if (worldDirty) {
        const Affine local = Affine::FromTrs(localPosition, localEuler, localScale);
        worldMatrix = parent != nullptr ? parent->LocalToWorld() * local : local;
        worldDirty = false;
    }
    return worldMatrix;
}

// Without a current engine the request is dropped and the object stays as it is.
void Destroy(SceneObject* object) {
    if (object == nullptr) {
        Log::Warning("Destroy: no object");
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) engine->QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component == nullptr) {
        Log::Warning("Destroy: no component");
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) engine->QueueDestroy(*component);
}

// Goes through the engine rather than deleting here, because a parent or scene list owns the
// object.
void DestroyNow(SceneObject* object) {
    if (object == nullptr) {
        Log::Warning("DestroyNow: no object");
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) engine->DestroyObjectNow(*object);
}

void DestroyNow(Component* component) {
    if (component == nullptr) {
        Log::Warning("DestroyNow: no component");
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) engine->DestroyComponentNow(*component);
}

} // namespace engine
