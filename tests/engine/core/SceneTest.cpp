/*
 * Covers scenes, the object tree inside them and the subsystems of the engine. The scene tests
 * register two scenes as builder functions, load them and check what is replaced, what persists
 * and what can be found by name or path. The subsystem tests define small types of their own,
 * which the engine creates on first request, runs by their order number and destroys in reverse of
 * their creation.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Marker : public Component {
public:
    // Tells which scene a found Marker came from: 1 for Launch, 2 for GameScene.
    int id = 0;
};

class SceneTest : public salon_test::EngineTest {
protected:
    std::vector<std::string> loaded;
    void SetUp() override {
        engine->RegisterScene("Launch", [](Scene& s) { s.CreateObject("launcher").AddComponent<Marker>().id = 1; });
        engine->RegisterScene("GameScene", [](Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            // Two nested objects share one name, so a path search has to go down level by level
            // and not stop at the first match.
            canvas.CreateChild("setting").CreateChild("setting").CreateChild("toggle_music");
            canvas.AddComponent<Marker>().id = 2;
        });
        engine->sceneLoaded.Add([this](Scene& s) { loaded.push_back(s.Name()); });
    }
};

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(engine->LoadScene("Launch"));
    Step();
    SceneObject* launcher = engine->FindObject("launcher");
    ASSERT_NE(launcher, nullptr);
    // Made in the scene about to be replaced, so only the persistent mark can save it.
    SceneObject& keeper = SceneNow().CreateObject("keeper");
    engine->MarkPersistent(keeper);
    Ref<SceneObject> launcherRef = launcher, keeperRef = &keeper;

    engine->LoadScene("GameScene");
    Step();
    EXPECT_FALSE(launcherRef.IsAlive());
    EXPECT_TRUE(keeperRef.IsAlive());
    EXPECT_EQ(engine->FindObject("keeper"), &keeper);
    EXPECT_EQ(SceneNow().Name(), "GameScene");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Launch", "GameScene"}));
    // The marker found is GameScene's, which shows that the one from Launch is gone.
    EXPECT_EQ(engine->FindComponent<Marker>()->id, 2);
}

TEST_F(SceneTest, FindByNamePathAndInactiveObjectsStayHidden) {
    engine->LoadScene("GameScene");
    Step();
    SceneObject* toggle = engine->FindObject("Canvas/setting/setting/toggle_music");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->Path(), "Canvas/setting/setting/toggle_music");
    // A search from an object takes a path relative to it, without the object's own name.
    EXPECT_EQ(engine->FindObject("Canvas")->Find("setting/setting/toggle_music"), toggle);
    // A bare name is found at any depth, here three levels below the root.
    EXPECT_EQ(engine->FindObject("toggle_music"), toggle);
    EXPECT_EQ(engine->FindObject("Canvas/setting/nothing"), nullptr);

    engine->FindObject("Canvas")->SetActive(false);
    // The toggle itself was never switched off; an inactive ancestor is enough to hide it.
    EXPECT_EQ(engine->FindObject("toggle_music"), nullptr);
    EXPECT_EQ(engine->FindComponent<Marker>(), nullptr);
    EXPECT_NE(engine->FindComponent<Marker>(true), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsUntilActivationIsAllowed) {
    engine->LoadScene("Launch");
    Step();
    auto load = engine->LoadSceneInBackground("GameScene");
    // Set before the first step, so the load has no chance to activate the scene.
    load->allowActivation = false;
    Step(5);
    // Progress stops at 0.9 while activation is held back, so waiting for 1 before allowing it
    // would never end.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneNow().Name(), "Launch");
    load->allowActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneNow().Name(), "GameScene");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithOneLine) {
    LogCapture log;
    EXPECT_FALSE(engine->LoadScene("Nowhere"));
    auto load = engine->LoadSceneInBackground("Nowhere");
    // A refused load counts as done as well as failed, so code that waits for it does not hang.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(log.Lines(), 2);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
    SceneObject& parent = SceneNow().CreateObject("parent");
    SceneObject& a = parent.CreateChild("a");
    SceneObject& b = parent.CreateChild("b");
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);

    SceneObject& other = SceneNow().CreateObject("other");
    other.SetActive(false);
    a.SetParent(&other);
    EXPECT_EQ(a.Parent(), &other);
    EXPECT_FALSE(a.ActiveInHierarchy()) << "activation follows the new parent";
    EXPECT_EQ(parent.ChildCount(), 1u);

    LogCapture log;
    // The object a is already a child of other, so this would close a loop. The call is refused
    // with one log line and other stays a root.
    other.SetParent(&a); // a cycle
    EXPECT_EQ(other.Parent(), nullptr);
    EXPECT_EQ(log.Lines(), 1);
}

} // namespace

namespace {

struct Inner final : engine::Subsystem {
    explicit Inner(engine::Engine&) {}
    int value = 7;
};

struct Outer final : engine::Subsystem {
    // Calls Get while the engine is still inside Get for this type, so creating a subsystem must
    // allow another to be created midway.
    explicit Outer(engine::Engine& e) : inner(&e.Get<Inner>()) {}
    Inner* inner;
};

class SubsystemTest : public salon_test::EngineTest {};

TEST_F(SubsystemTest, ASubsystemMayAskForAnotherWhileItIsMade) {
    Outer& outer = engine->Get<Outer>();
    EXPECT_EQ(&engine->Get<Inner>(), outer.inner);
    EXPECT_EQ(&engine->Get<Outer>(), &outer);
    EXPECT_EQ(engine->Get<Inner>().value, 7);
}

// Each writes its name into a shared journal when a phase reaches it.
std::vector<std::string> phaseJournal;
template <int N>
struct Ordered final : engine::Subsystem {
    explicit Ordered(engine::Engine&) {}
    // Written while the engine is being destroyed, which is why the journal is a global and not a
    // member of something that goes with it.
    ~Ordered() override { phaseJournal.push_back("~" + std::to_string(N)); }
    int Order() const override { return N; }
    void OnPhase(engine::FramePhase phase) override {
        // One phase is enough to show the order, and gives one entry per subsystem and step.
        if (phase == engine::FramePhase::Input) phaseJournal.push_back(std::to_string(N));
    }
};

TEST_F(SubsystemTest, SubsystemsRunByTheirOrderAndGoInReverseOfCreation) {
    phaseJournal.clear();
    // Created as 900, 5, 300, which is neither ascending nor descending, so running by order and
    // destroying in reverse of creation give different lists.
    engine->Get<Ordered<900>>();
    engine->Get<Ordered<5>>();
    engine->Get<Ordered<300>>();
    Step();
    EXPECT_EQ(phaseJournal, (std::vector<std::string>{"5", "300", "900"}));
    phaseJournal.clear();
    engine.reset();
    EXPECT_EQ(phaseJournal, (std::vector<std::string>{"~300", "~5", "~900"}));
}

} // namespace
