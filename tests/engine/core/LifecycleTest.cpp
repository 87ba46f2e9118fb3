/*
 * Pins down the order in which components receive their hooks, from waking through fixed steps and
 * frames to destruction. Recorder components write each hook into a journal owned by the fixture,
 * and the tests step the engine and compare the whole journal, so a missing, repeated or misplaced
 * hook fails. Other components destroy or create objects from inside a frame hook, to show that
 * the loop copes with changes to the scene it is walking. Handles are checked along the way, since
 * they must report a destroyed target as gone.
 */
#include "EngineFixture.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "name:hook" for every hook it receives.
class Recorder : public Component {
public:
    // Only the address of the journal is kept, so the journal must outlive the component,
    // including its last hooks.
    Recorder(Journal& journal, std::string name) : log(&journal), label(std::move(name)) {}
    int frames = 0;
    bool recordFixed = false;

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstEnabled() override { Note("first"); }
    void OnFixedStep() override {
        // The flag is set on every fixed step, recorded or not, so at most the very first one is
        // noted. Turning recordFixed on later has no effect.
        if (recordFixed && !sawFixed) Note("fixed");
        sawFixed = true;
    }
    void OnFrame() override {
        // Only the frame that finds the counter at zero is noted. A test that sets frames back to
        // 0 gets one more entry.
        if (frames++ == 0) Note("frame");
    }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* hook) { log->push_back(label + ":" + hook); }
    Journal* log;
    std::string label;
    bool sawFixed = false;
};

class LifecycleTest : public salon_test::EngineTest {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, TreeWakesParentFirstAndStartsBeforeItsFirstFrame) {
    auto root = SceneObject::Create("root");
    root->AddComponent<Recorder>(journal, "root").recordFixed = true;
    SceneObject& child = root->CreateChild("child");
    child.AddComponent<Recorder>(journal, "child").recordFixed = true;
    EXPECT_TRUE(journal.empty()) << "a detached tree must not wake up";

    SceneNow().Add(std::move(root));
    EXPECT_EQ(journal, (Journal{"root:created", "root:enabled", "child:created", "child:enabled"}));

    journal.clear();
    Step(1, 0.02); // exactly one fixed step
    // Each stage finishes for the whole tree before the next begins: both first-enabled hooks,
    // then both fixed steps, then both frames, parent before child within each.
    EXPECT_EQ(journal, (Journal{"root:first", "child:first", "root:fixed", "child:fixed", "root:frame", "child:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedLater) {
    SceneObject& parent = SceneNow().CreateObject("parent");
    // Switched off before the child gets its component, so the recorder is added to a tree that is
    // already inactive.
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("child");
    auto& rec = child.AddComponent<Recorder>(journal, "child");
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Waking happens inside SetActive, without waiting for a step. The first-enabled hook is still
    // to come and runs in the next step.
    EXPECT_EQ(journal, (Journal{"child:created", "child:enabled"}));
    Step();
    EXPECT_EQ(rec.frames, 1);

    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child:disabled", "child:enabled"})) << "created and first enabled run once only";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndCreatedStillRuns) {
    SceneObject& object = SceneNow().CreateObject("o");
    auto rec = std::make_unique<Recorder>(journal, "r");
    // Disabled before it is attached; otherwise the enabled hook would run as soon as the object
    // takes it.
    rec->SetEnabled(false);
    Recorder& r = static_cast<Recorder&>(object.AddComponent(std::move(rec)));
    EXPECT_EQ(journal, (Journal{"r:created"}));
    Step(2);
    EXPECT_EQ(r.frames, 0);
    r.SetEnabled(true);
    Step();
    // The two steps spent disabled left no trace, and the first-enabled hook waited until the
    // component was really enabled.
    EXPECT_EQ(journal, (Journal{"r:created", "r:enabled", "r:first", "r:frame"}));
}

class Destroyer : public Component {
public:
    // Held as handles rather than pointers, because the targets die while this component keeps
    // running.
    Ref<SceneObject> later, now;
    bool destroySelfNow = false;

protected:
    void OnFrame() override {
        if (later) Destroy(later.Get());
        if (now) DestroyNow(now.Get());
        // Destroys the object whose hook is running, so it has to come last: no member may be
        // touched after it.
        if (destroySelfNow) DestroyNow(&Object());
    }
};

TEST_F(LifecycleTest, DestroyDuringTheFrameLoopIsSafeAndRunsHooksOnce) {
    SceneObject& killer = SceneNow().CreateObject("killer");
    auto& destroyer = killer.AddComponent<Destroyer>();
    SceneObject& a = SceneNow().CreateObject("a");
    SceneObject& b = SceneNow().CreateObject("b");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    b.AddComponent<Recorder>(journal, "b");
    b.CreateChild("b-child").AddComponent<Recorder>(journal, "bc");
    // Lets the recorders wake and run their first frame before the destroyer is given its targets.
    Step();
    destroyer.later = &a;
    destroyer.now = &b;
    Ref<SceneObject> refA = &a, refB = &b;
    journal.clear();
    // Without this reset a would not note its frame again, and the journal could not show that it
    // still ran before its deferred destruction.
    ra.frames = 0;

    Step();
    // a is destroyed at the end of the frame, after its frame hook; b at once, before its own.
    EXPECT_EQ(journal, (Journal{"b:disabled", "b:destroyed", "bc:disabled", "bc:destroyed", "a:frame", "a:disabled",
                                "a:destroyed"}));
    EXPECT_FALSE(refA.IsAlive());
    EXPECT_FALSE(refB.IsAlive());
    EXPECT_EQ(engine->FindObject("b-child"), nullptr);

    destroyer.destroySelfNow = true;
    Ref<SceneObject> refKiller = &killer;
    // The first step destroys the object from its own hook; the second shows that the loop carries
    // on without it.
    Step(2);
    EXPECT_FALSE(refKiller.IsAlive());
}

TEST_F(LifecycleTest, DestroyedHookOnlyForComponentsThatWereCreated) {
    SceneObject& sleeper = SceneNow().CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(journal, "s");
    // The object was inactive when it got its component, so created never ran, and neither
    // disabled nor destroyed may follow.
    DestroyNow(&sleeper);
    EXPECT_TRUE(journal.empty());
}

class Spawner : public Component {
public:
    Journal* journal = nullptr;

protected:
    void OnFrame() override {
        // Spawns once only; otherwise each further frame would add another recorder to the
        // journal.
        if (spawned) return;
        spawned = true;
        Engine::Current().CreateObject("spawned").AddComponent<Recorder>(*journal, "new");
    }

private:
    bool spawned = false;
};

// Notes where the frame's drawing happens.
class DrawProbe final : public Subsystem {
public:
    // The engine builds a subsystem on request and passes itself in, so this constructor is needed
    // even though the argument goes unused.
    explicit DrawProbe(Engine&) {}
    Journal* journal = nullptr;
    void OnPhase(FramePhase phase) override {
        // The journal is null until the test sets it, and the other phases are left out so that a
        // step adds one entry.
        if (phase == FramePhase::Render && journal != nullptr) journal->push_back("draw");
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringFrameHooksWakesBeforeTheDrawAndRunsNextFrame) {
    SceneNow().CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    engine->Get<DrawProbe>().journal = &journal;
    Step();
    // Woken before it is first drawn (a page shows its own texts from its first frame).
    EXPECT_EQ(journal, (Journal{"new:created", "new:enabled", "new:first", "draw"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"new:frame", "draw"}));
}

TEST_F(LifecycleTest, StaleHandlesAnswerGoneAndBadCallsAreHarmless) {
    SceneObject& object = SceneNow().CreateObject("o");
    auto& rec = object.AddComponent<Recorder>(journal, "r");
    Ref<Recorder> ref = &rec;
    Ref<SceneObject> objectRef = &object;
    Destroy(&object);
    EXPECT_TRUE(ref.IsAlive()) << "a deferred destroy waits for the end of the frame";
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(objectRef.Get(), nullptr);

    LogCapture log;
    Destroy(objectRef.Get());
    DestroyNow(static_cast<Component*>(nullptr));
    // One line for each of the two calls: a null target is reported and otherwise ignored.
    EXPECT_EQ(log.Lines(), 2);
    Step();
}

// A component whose first base is not Component: its Component part sits at
// an offset inside it, which a handle must see through.
struct Payload {
    virtual ~Payload() = default;
    double weight[3] = {1, 2, 3};
};
// Payload comes first and has data and a virtual destructor, so converting a Laden pointer to
// Component changes the address.
class Laden final : public Payload, public Component {};

TEST_F(LifecycleTest, HandlesFindComponentsWhateverTheirBaseOrder) {
    SceneObject& object = SceneNow().CreateObject("o");
    Laden& laden = object.AddComponent<Laden>();
    Ref<Laden> ref = &laden;
    EXPECT_EQ(ref.Get(), &laden);
    EXPECT_EQ(ref->weight[2], 3);
    EXPECT_EQ(Ref<Component>(&laden).Get(), static_cast<Component*>(&laden));

    // A component handle never resolves as an object, nor the other way round.
    Ref<SceneObject> wrongKind;
    // Copying the bytes is a way past the type check that would refuse this assignment. It writes
    // as many bytes as the component handle has, so an object handle must not be smaller.
    std::memcpy(static_cast<void*>(&wrongKind), static_cast<const void*>(&ref), sizeof ref);
    EXPECT_EQ(wrongKind.Get(), nullptr);

    DestroyNow(&object);
    EXPECT_EQ(ref.Get(), nullptr);
    Step();
}

TEST_F(LifecycleTest, EngineShutdownRunsTheLastHooks) {
    SceneNow().CreateObject("o").AddComponent<Recorder>(journal, "r");
    Step();
    journal.clear();
    // The journal belongs to the fixture and not to the engine, so it can still be read after the
    // engine is gone.
    engine.reset();
    EXPECT_EQ(journal, (Journal{"r:disabled", "r:destroyed"}));
}

} // namespace
