#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RoutineScheduler;

// The parts of a frame in which subsystems (input, physics, tweens, render) run.
enum class FramePhase {
    Input,      // first, before any hook
    FixedStep,  // after each fixed step's component hooks
    Tweens,     // after routines
    Render,     // last
};

// Where a subsystem runs within each phase, lowest first; equal orders run in
// the order the subsystems were made. Input is read before anything that
// reacts to it, and drawing comes after everything else.
namespace SubsystemOrder {
inline constexpr int Input = 0;      // the window's events and the pointer
inline constexpr int Loading = 100;  // web requests and package opens complete
inline constexpr int Audio = 200;    // finished sounds are released
inline constexpr int Pointer = 300;  // the UI event system, then presses on sprites
inline constexpr int Physics = 400;
inline constexpr int Tweens = 500;
inline constexpr int Services = 600; // platform stand-ins such as the advert network
inline constexpr int Game = 700;     // services of the game itself (the default)
inline constexpr int Render = 1000;
} // namespace SubsystemOrder

// An engine service stepped by the frame loop, created on first use through
// Engine::Get<T>() and destroyed with the engine, in reverse order of creation.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Its place in each phase (see SubsystemOrder).
    virtual int Order() const { return SubsystemOrder::Game; }
    virtual void OnPhase(FramePhase) {}
    // Called while an object is being destroyed, after its components' hooks.
    virtual void OnObjectDestroyed(SceneObject&) {}
    // Waits for the work it has queued off the frame, at most maxSeconds; what
    // that work finds is still handed over in a frame, as usual (see Engine::WaitForWork).
    virtual void WaitForWork(double /*maxSeconds*/) {}
};

// The game clock of the current frame.
struct FrameTime {
    double gameTime = 0;      // seconds of scaled time since start
    double deltaTime = 0;     // scaled seconds of this frame (the fixed delta inside a fixed step)
    double unscaledTime = 0;  // seconds of real frame time since start
    double unscaledDeltaTime = 0;
    double fixedTime = 0;     // game time of the last fixed step
    double timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

struct EngineSettings {
    double fixedDelta = 0.02;      // seconds of game time per fixed step
    double maximumDelta = 1.0 / 3; // longer frames are cut to this, so a stall cannot snowball
};

// A background load of an engine scene. Its progress reaches 0.9 and stays
// there while activation is held back; once allowed, the scene replaces the
// current one at the start of the next frame and the operation is done.
class SceneLoad final : public AsyncOperation {
public:
    explicit SceneLoad(std::string sceneName) : name(std::move(sceneName)) {}
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : progress; }
    const std::string& SceneName() const { return name; }
    bool failed = false;        // the scene name is not registered
    bool allowActivation = true;

private:
    friend class Engine;
    std::string name;
    float progress = 0;
    bool done = false;
    uint64_t requestedFrame = 0;
};

// A small number per subsystem type, the same in every engine, handed out on
// first use; it lets Engine::Get find a subsystem without a search.
size_t NextSubsystemSlot();
template <class T>
size_t SubsystemSlot() {
    static const size_t slot = NextSubsystemSlot();
    return slot;
}

// Owns the scenes, the frame loop and the subsystems. One engine is current
// at a time (the one constructed last); game code reaches it through Current().
class Engine {
public:
    explicit Engine(Clock& clock, EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame: pending scene change, input, fixed steps, frame hooks,
    // routines, tweens, deferred destroys, render. Its length is the clock's
    // real time since the previous frame, cut to the maximum delta.
    void RunFrame();
    // One frame of exactly this many real seconds (for --fast and tests).
    void RunFrame(double realDeltaSeconds);

    const FrameTime& Time() const { return time; }
    // 0 freezes game time: fixed steps, game-time waits and tweens stand still.
    void SetTimeScale(double scale);
    const EngineSettings& Settings() const { return settings; }
    Clock& GetClock() const { return *clock; }
    DateTime Now() const { return clock->Now(); }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Engine scenes, built by name from registered builders.
    void RegisterScene(std::string sceneName, std::function<void(Scene&)> build);
    bool HasScene(std::string_view sceneName) const;
    // Replaces the current scene at the start of the next frame; false (and a
    // log line) if no such scene is registered.
    bool LoadScene(std::string_view sceneName);
    std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view sceneName);
    Scene& ActiveScene() { return *activeScene; }
    // Where objects that survive scene changes live.
    Scene& PersistentScene() { return *persistentScene; }
    // Marks the object's root to survive scene changes.
    void MarkPersistent(SceneObject& object);
    // Raised after a scene has been built.
    Event<Scene&> sceneLoaded;

    // A new root object in the active scene.
    SceneObject& CreateObject(std::string name) { return activeScene->CreateObject(std::move(name)); }
    // The first active object at this path or with this name in the loaded scenes.
    SceneObject* FindObject(std::string_view pathOrName) const;
    // The one live component of type T in the loaded scenes (active objects
    // only, unless told otherwise).
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Scene* s : {activeScene.get(), persistentScene.get()}) {
            for (size_t i = 0; i < s->RootCount(); ++i) {
                SceneObject* root = s->Root(i);
                if (root->IsDestroyed()) continue;
                if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
            }
        }
        return nullptr;
    }

    // The subsystem of type T, created (with this engine) on first use.
    template <class T>
    T& Get() {
        const size_t slot = SubsystemSlot<T>();
        if (slot < bySlot.size() && bySlot[slot] != nullptr) return static_cast<T&>(*bySlot[slot]);
        // Made before it is registered: its constructor may ask for other subsystems.
        auto made = std::make_unique<T>(*this);
        T& result = *made;
        if (slot >= bySlot.size()) bySlot.resize(slot + 1, nullptr);
        bySlot[slot] = &result;
        subsystems.push_back(std::move(made));
        subsystemOrderStale = true;
        return result;
    }
    template <class T>
    T* Find() const {
        const size_t slot = SubsystemSlot<T>();
        return slot < bySlot.size() ? static_cast<T*>(bySlot[slot]) : nullptr;
    }

    RoutineScheduler& Routines() { return *routines; }
    // Waits for the work every subsystem has queued off the frame (each at
    // most maxSeconds), so that a test stepping frames on a manual clock sees a
    // background load take the same frames on any machine, as on one fast
    // enough to finish it in a frame; and so that game time run faster than
    // real time cannot outrun that work.
    void WaitForWork(double maxSeconds = std::numeric_limits<double>::infinity());

    // Internal bookkeeping used by objects and components.
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);

private:
    void ApplyPendingSceneChange();
    void ReplaceScene(const std::string& sceneName);
    void FlushStarts();
    void RunFixedSteps();
    void RunFrameHooks();
    void RunDeferredDestroys();
    void CompactFrameList();
    void NotifyPhase(FramePhase phase);
    void DestroyTree(SceneObject& object);
    void TearDownScene(Scene& scene);

    Clock* clock;
    EngineSettings settings;
    FrameTime time;
    double lastRealSeconds = 0;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    bool inFrame = false;

    std::map<std::string, std::function<void(Scene&)>, std::less<>> sceneBuilders;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::string pendingScene;
    std::vector<std::shared_ptr<SceneLoad>> backgroundLoads;

    std::vector<Component*> frameList;     // live, started components, holes as nullptr
    size_t frameListHoles = 0;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;

    std::unique_ptr<RoutineScheduler> routines;
    // The subsystems in phase order, rebuilt before a phase after one was made.
    const std::vector<Subsystem*>& OrderedSubsystems();

    std::vector<std::unique_ptr<Subsystem>> subsystems; // in order of creation
    std::vector<Subsystem*> bySlot; // by SubsystemSlot<T>(), so a lookup is an index
    std::vector<Subsystem*> phaseOrder;
    bool subsystemOrderStale = false;
    int walkingSubsystems = 0;
};

// Shorthands for the current engine's clock, for game code.
namespace Time {
inline double DeltaTime() { return Engine::Current().Time().deltaTime; }
inline double GameTime() { return Engine::Current().Time().gameTime; }
inline double UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
inline double TimeScale() { return Engine::Current().Time().timeScale; }
inline uint64_t FrameCount() { return Engine::Current().Time().frameCount; }
inline double RealTime() { return Engine::Current().GetClock().RealSeconds(); }
inline DateTime Now() { return Engine::Current().Now(); }
} // namespace Time

} // namespace engine
