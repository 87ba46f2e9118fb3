/*
 * Steps the game frame by frame and decides when components wake, run and die. An activated
 * component waits in startQueue until FlushStarts gives it its first-enabled hook and a slot in
 * frameList, the list that fixed steps and frame hooks walk. Hooks may disable or destroy
 * components during such a walk, so removal leaves a null hole in the list and destroyed things
 * are buried, not freed; RunDeferredDestroys closes the holes and frees the buried between walks.
 * The queues hold Ref handles, so an entry that died while waiting is skipped.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

Engine* currentEngine = nullptr;

// Lists a parent before its children, the order in which DestroyTree then runs their hooks.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectTree(*object.Child(i), out);
}

// Searches depth first. An inactive or destroyed object hides its whole subtree, even if a child
// there has the name.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindByName(*object.Child(i), name)) return found;
    }
    return nullptr;
}

} // namespace

size_t NextSubsystemSlot() {
    static size_t next = 0;
    return next++;
}

Engine::Engine(Clock& engineClock, EngineSettings engineSettings)
    : clock(&engineClock), settings(engineSettings), routines(std::make_unique<RoutineScheduler>()) {
    if (settings.fixedDelta <= 0) settings.fixedDelta = 0.02;
    // A frame must be able to hold at least one fixed step.
    if (settings.maximumDelta < settings.fixedDelta) settings.maximumDelta = settings.fixedDelta;
    if (currentEngine != nullptr) Log::Warning("Engine: a second engine replaces the current one");
    currentEngine = this;
    activeScene = std::make_unique<Scene>(*this, "");
    persistentScene = std::make_unique<Scene>(*this, "Persistent");
    lastRealSeconds = clock->RealSeconds();
}

Engine::~Engine() {
    // Everything still alive gets its disabled and destroyed hooks, in scene
    // order, while every subsystem still exists.
    TearDownScene(*activeScene);
    TearDownScene(*persistentScene);
    RunDeferredDestroys();
    buriedObjects.clear();
    buriedComponents.clear();
    // Kept until now because DeactivateComponent, called throughout the teardown above, stops
    // routines through it.
    routines.reset();
    // A subsystem may use the ones made before it (its constructor asked for them) up to its end.
    phaseOrder.clear();
    while (!subsystems.empty()) {
        // Unlisted first, so nothing finds it while it goes; the older ones stay findable.
        std::replace(bySlot.begin(), bySlot.end(), subsystems.back().get(), static_cast<Subsystem*>(nullptr));
        subsystems.pop_back();
    }
    // A newer engine may have taken the place; it then stays current.
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (currentEngine == nullptr) {
        Log::Error("Engine::Current: there is no engine");
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

void Engine::SetTimeScale(double scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("SetTimeScale: ignoring a scale that is not a finite, non-negative number");
        return;
    }
    time.timeScale = scale;
}

void Engine::RunFrame() {
    const double now = clock->RealSeconds();
    const double delta = now - lastRealSeconds;
    RunFrame(delta);
}

void Engine::RunFrame(double realDeltaSeconds) {
    if (inFrame) {
        Log::Error("RunFrame: called from inside a frame; ignored");
        return;
    }
    inFrame = true;
    // Read here even when the caller gives the delta, so a later RunFrame() measures from this
    // frame and not from an older one.
    lastRealSeconds = clock->RealSeconds();

    // With the default settings a 2 s stall counts as 1/3 s; a negative or non-finite delta counts
    // as 0.
    const double real = std::clamp(std::isfinite(realDeltaSeconds) ? realDeltaSeconds : 0.0, 0.0, settings.maximumDelta);
    ++time.frameCount;
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    time.deltaTime = real * time.timeScale;
    time.gameTime += time.deltaTime;

    ApplyPendingSceneChange();
    NotifyPhase(FramePhase::Input);
    RunFixedSteps();
    RunFrameHooks();
    routines->ResumeReady(false);
    NotifyPhase(FramePhase::Tweens);
    RunDeferredDestroys();
    // What this frame created wakes before it is first drawn, so a page never
    // shows for a frame with its template's texts (its frame hooks start next frame).
    FlushStarts();
    NotifyPhase(FramePhase::Render);
    inFrame = false;
}

const std::vector<Subsystem*>& Engine::OrderedSubsystems() {
    // NotifyPhase and DestroyTree hold a reference to phaseOrder while they walk it, so a rebuild
    // waits until no walk is under way.
    if (subsystemOrderStale && walkingSubsystems == 0) {
        phaseOrder.clear();
        for (auto& s : subsystems) phaseOrder.push_back(s.get());
        std::stable_sort(phaseOrder.begin(), phaseOrder.end(),
                         [](const Subsystem* a, const Subsystem* b) { return a->Order() < b->Order(); });
        subsystemOrderStale = false;
    }
    return phaseOrder;
}

void Engine::WaitForWork(double maxSeconds) {
    for (auto& s : subsystems) s->WaitForWork(maxSeconds);
}

void Engine::NotifyPhase(FramePhase phase) {
    // Subsystems made meanwhile join at the next phase: the list is not rebuilt while it is walked.
    const std::vector<Subsystem*>& ordered = OrderedSubsystems();
    const size_t count = ordered.size();
    // A count and not a flag, because walks nest: a subsystem's OnPhase may destroy an object, and
    // DestroyTree then walks the same list.
    ++walkingSubsystems;
    for (size_t i = 0; i < count; ++i) ordered[i]->OnPhase(phase);
    --walkingSubsystems;
}

// Runs until the queue stays empty: components activated by a first-enabled hook land in a fresh
// queue and are handled in the next round of the same call.
void Engine::FlushStarts() {
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            // Cleared even if the component is skipped below, so one that was disabled while
            // waiting can be queued again when it is next enabled.
            c->startQueued = false;
            if (!c->live || c->started || c->destroyed) continue;
            c->started = true;
            c->OnFirstEnabled();
            // The hook may have disabled the component, or disabled and enabled it again. In the
            // second case ActivateComponent has already given it a slot, since started is set, and
            // adding it here would run its hooks twice.
            if (c->live && c->frameSlot < 0 && !c->destroyed) {
                c->frameSlot = static_cast<int>(frameList.size());
                frameList.push_back(c);
            }
        }
    }
}

void Engine::RunFixedSteps() {
    const double step = settings.fixedDelta;
    // With the defaults, ceil(0.3333 / 0.02) + 1 = 18 steps. A frame at time scale 1 stays below
    // this; a larger scale can reach it.
    const int maxSteps = static_cast<int>(std::ceil(settings.maximumDelta / step)) + 1;
    fixedAccumulator += time.deltaTime;
    int steps = 0;
    // A small tolerance keeps 50 steps in one second of 1/60 s frames despite rounding.
    while (fixedAccumulator >= step - 1e-9 && steps < maxSteps) {
        fixedAccumulator -= step;
        ++steps;
        time.fixedTime += step;
        ++time.fixedStepCount;
        const double frameDelta = time.deltaTime;
        // Hooks, subsystems and routines inside the step see the step's length as deltaTime; the
        // frame's own value is put back afterwards.
        time.deltaTime = step;
        time.inFixedStep = true;
        FlushStarts();
        // The count is fixed before the walk, so components that hooks add wait for the next step.
        // Indexing matters too: adding may reallocate the list.
        const size_t count = frameList.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = frameList[i];
            if (c != nullptr && c->live) c->OnFixedStep();
        }
        NotifyPhase(FramePhase::FixedStep);
        routines->ResumeReady(true);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
    }
    // The tolerance above can leave the remainder a hair below zero.
    if (fixedAccumulator < 0) fixedAccumulator = 0;
    // Drops time that cannot be caught up. At time scale 2, a 1/3 s frame asks for 33 steps of
    // 0.02 s; 18 run, and the 0.307 s left over is cut to 0.02 s. A 0.05 s frame at scale 1 runs
    // two steps and carries 0.01 s.
    if (steps == maxSteps) fixedAccumulator = std::min(fixedAccumulator, step);
}

void Engine::RunFrameHooks() {
    FlushStarts();
    const size_t count = frameList.size(); // components started meanwhile run from next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList[i];
        if (c != nullptr && c->live) c->OnFrame();
    }
}

// Each hook called here may disable, deactivate or destroy the component, so its state is checked
// again after each one. The flags are set before the hooks, so a nested call does not run the same
// hook twice.
void Engine::ActivateComponent(Component& c) {
    if (c.destroyed || c.owner == nullptr || c.owner->IsDestroyed()) return;
    if (!c.created) {
        c.created = true;
        c.OnCreated();
        if (c.destroyed || !c.owner->ActiveInHierarchy()) return;
    }
    // A disabled component on an active object has had OnCreated by now; only OnEnabled waits for
    // SetEnabled.
    if (!c.enabled || c.live) return;
    c.live = true;
    c.enabledFrame = time.frameCount;
    c.OnEnabled();
    if (!c.live || c.destroyed) return;
    // A component that has started before skips the queue and goes straight back to the frame
    // list, at its end.
    if (c.started) {
        if (c.frameSlot < 0) {
            c.frameSlot = static_cast<int>(frameList.size());
            frameList.push_back(&c);
        }
    } else if (!c.startQueued) {
        c.startQueued = true;
        startQueue.emplace_back(&c);
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.live) return;
    // Cleared before the hook, so a nested call returns at once.
    c.live = false;
    if (c.frameSlot >= 0) {
        // A hole and not an erase: the list may be in the middle of a walk, and erasing would
        // shift the slots other components have stored.
        frameList[static_cast<size_t>(c.frameSlot)] = nullptr;
        c.frameSlot = -1;
        ++frameListHoles;
    }
    routines->StopAll(c);
    c.OnDisabled();
}

// Takes the tree through its end in stages: hooks for each object, parents first; then the
// destroyed mark on the components; then word to the subsystems; and last the handles. The memory
// stays, since the caller buries the root.
void Engine::DestroyTree(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    for (SceneObject* o : tree) o->destroyed = true; // lookups skip the whole tree from now on

    for (SceneObject* o : tree) {
        // Handles are copied first because a hook may destroy a sibling component, which removes
        // it from the object's own list.
        std::vector<Ref<Component>> own;
        for (size_t i = 0; i < o->ComponentCount(); ++i) own.emplace_back(o->ComponentAt(i));
        for (auto& ref : own) {
            if (Component* c = ref.Get()) DeactivateComponent(*c);
        }
        // A second loop, so that all components copied from this object have been disabled before
        // one of them gets its destroyed hook.
        for (auto& ref : own) {
            Component* c = ref.Get();
            if (c != nullptr && c->created && !c->destroyed) c->OnDestroyed();
        }
        o->activeInHierarchy = false;
    }
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            DeactivateComponent(*c); // in case a destroyed hook enabled it again
            c->destroyed = true;
        }
    }
    const std::vector<Subsystem*>& ordered = OrderedSubsystems();
    const size_t count = ordered.size();
    ++walkingSubsystems;
    for (SceneObject* o : tree) {
        for (size_t i = 0; i < count; ++i) ordered[i]->OnObjectDestroyed(*o);
    }
    --walkingSubsystems;
    for (SceneObject* o : tree) {
        // Retired last, because the hook loops above still find the components through their
        // handles.
        for (size_t i = 0; i < o->ComponentCount(); ++i) HandleTable::Retire(o->ComponentAt(i)->Handle());
        HandleTable::Retire(o->Handle());
    }
}

void Engine::DestroyObjectNow(SceneObject& object) {
    if (object.IsDestroyed()) return;
    DestroyTree(object);
    // Ownership passes from the parent or scene to the buried list, so a hook that destroys its
    // own object can still return into it.
    std::unique_ptr<SceneObject> owned;
    if (object.parent != nullptr) owned = object.parent->TakeChild(&object);
    else if (object.scene != nullptr) owned = object.scene->TakeRoot(&object);
    if (owned) Bury(std::move(owned));
}

void Engine::DestroyComponentNow(Component& component) {
    if (component.destroyed) return;
    DeactivateComponent(component);
    if (component.created) component.OnDestroyed();
    // OnDestroyed may have enabled the component again, as destroyed is not yet set while it runs.
    DeactivateComponent(component);
    component.destroyed = true;
    HandleTable::Retire(component.Handle());
    SceneObject* owner = component.owner;
    if (owner == nullptr) return;
    auto& list = owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    Bury(std::move(owned));
}

// Queuing the same object twice has no further effect, since DestroyObjectNow returns for one
// already destroyed.
void Engine::QueueDestroy(SceneObject& object) {
    if (!object.IsDestroyed()) destroyQueue.emplace_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    if (!component.destroyed) componentDestroyQueue.emplace_back(&component);
}

void Engine::Bury(std::unique_ptr<SceneObject> object) { buriedObjects.push_back(std::move(object)); }
void Engine::Bury(std::unique_ptr<Component> component) { buriedComponents.push_back(std::move(component)); }

void Engine::RunDeferredDestroys() {
    // Destroyed hooks may queue more destroys; a few rounds settle any real chain.
    for (int round = 0; round < 16 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++round) {
        std::vector<Ref<Component>> components;
        // Swapped out, so destroys queued by hooks gather in a fresh list for the next round. What
        // remains after 16 rounds stays queued for the next call.
        components.swap(componentDestroyQueue);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyQueue);
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) DestroyObjectNow(*o);
        }
    }
    // Must not run during a walk of frameList, since it moves entries. The frame loop calls it
    // between the hooks and the render phase.
    CompactFrameList();
    buriedComponents.clear();
    buriedObjects.clear();
}

// Closes the holes in place and keeps the running order: [A, null, B] becomes [A, B], and B's slot
// goes from 2 to 1. Writing never overtakes reading, as out advances only for entries already
// read.
void Engine::CompactFrameList() {
    if (frameListHoles == 0) return;
    size_t out = 0;
    for (Component* c : frameList) {
        if (c == nullptr) continue;
        c->frameSlot = static_cast<int>(out);
        frameList[out++] = c;
    }
    frameList.resize(out);
    frameListHoles = 0;
}

void Engine::RegisterScene(std::string sceneName, std::function<void(Scene&)> build) {
    // Registering a name again replaces its builder.
    sceneBuilders[std::move(sceneName)] = std::move(build);
}

bool Engine::HasScene(std::string_view sceneName) const { return sceneBuilders.find(sceneName) != sceneBuilders.end(); }

bool Engine::LoadScene(std::string_view sceneName) {
    if (!HasScene(sceneName)) {
        Log::Error("LoadScene: there is no engine scene named \"" + std::string(sceneName) + "\"");
        return false;
    }
    // Only the name is kept, so the last of several requests in a frame wins.
    pendingScene = std::string(sceneName);
    return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(std::string_view sceneName) {
    auto load = std::make_shared<SceneLoad>(std::string(sceneName));
    if (!HasScene(sceneName)) {
        Log::Error("LoadSceneInBackground: there is no engine scene named \"" + std::string(sceneName) + "\"");
        load->failed = true;
        // A failed load counts as done at once, so a routine waiting on it does not wait forever;
        // callers tell the cases apart by failed.
        load->done = true;
        return load;
    }
    load->requestedFrame = time.frameCount;
    backgroundLoads.push_back(load);
    return load;
}

// A load requested in frame 10 reaches 0.9 at the start of frame 11 and, if allowed, activates
// there. One load activates per frame, the earliest requested that is ready; the others stay in
// the list.
void Engine::ApplyPendingSceneChange() {
    std::shared_ptr<SceneLoad> activating;
    for (auto& load : backgroundLoads) {
        if (time.frameCount > load->requestedFrame) load->progress = 0.9f;
        if (!activating && load->progress >= 0.9f && load->allowActivation) activating = load;
    }
    if (activating) {
        // Takes the place of a name left by LoadScene.
        pendingScene = activating->SceneName();
        std::erase(backgroundLoads, activating);
    }
    if (pendingScene.empty()) return;
    const std::string sceneName = std::move(pendingScene);
    // Emptied before the scene is built, so a LoadScene call made by the builder or a hook is kept
    // for the next frame.
    pendingScene.clear();
    ReplaceScene(sceneName);
    // Set once the new scene is built, so whoever waits on the load finds it in place.
    if (activating) activating->done = true;
}

void Engine::TearDownScene(Scene& scene) {
    // Handles, because destroying a root takes it out of scene.roots and its hooks may destroy
    // other roots.
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : scene.roots) roots.emplace_back(root.get());
    for (auto& ref : roots) {
        if (SceneObject* root = ref.Get()) DestroyObjectNow(*root);
    }
}

void Engine::ReplaceScene(const std::string& sceneName) {
    auto it = sceneBuilders.find(sceneName);
    if (it == sceneBuilders.end()) return;
    std::unique_ptr<Scene> old = std::move(activeScene);
    activeScene = std::make_unique<Scene>(*this, sceneName); // objects made by teardown hooks land here
    TearDownScene(*old);
    // Settles the destroys queued by teardown hooks and frees the buried objects while the old
    // scene still exists.
    RunDeferredDestroys();
    old.reset();
    Log::Debug("Scene loaded: " + sceneName);
    it->second(*activeScene);
    sceneLoaded.Invoke(*activeScene);
}

void Engine::MarkPersistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent != nullptr) root = root->parent;
    if (root->IsDestroyed() || root->scene == persistentScene.get()) return;
    if (root->scene == nullptr) {
        Log::Warning("MarkPersistent: \"" + root->Name() + "\" is not in a loaded scene");
        return;
    }
    // Only ownership moves; the object stays at its address, so root remains valid.
    std::unique_ptr<SceneObject> owned = root->scene->TakeRoot(root);
    if (!owned) return;
    persistentScene->roots.push_back(std::move(owned));
    // DestroyObjectNow asks the object's scene to give up the root, so the pointer must name the
    // new owner.
    root->SetSceneRecursive(persistentScene.get());
}

SceneObject* Engine::FindObject(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos) {
        if (SceneObject* found = activeScene->Find(pathOrName)) return found;
        return persistentScene->Find(pathOrName);
    }
    // A bare name is looked for in the active scene first, so an object there hides a persistent
    // one of the same name.
    for (Scene* s : {activeScene.get(), persistentScene.get()}) {
        for (auto& root : s->roots) {
            if (SceneObject* found = FindByName(*root, pathOrName)) return found;
        }
    }
    return nullptr;
}

} // namespace engine
