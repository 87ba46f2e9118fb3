/*
 * Checks what the UI manager puts on screen and when: particles, pages, the shutter flash and the
 * rating prompt. The particle and flash tests follow an object through a Ref, which can still be
 * asked after the object is gone, while the manual clock runs past its lifetime. The page tests
 * run one body over several openers, using templates whose placement is wrong on purpose. The
 * rating tests depend on two pieces of state, the manager's visit count and the time and rated
 * flag in the platform's store, so the order of visits and clock changes within a test matters.
 */
#include "PanelFixture.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "base/StoredTime.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

class UIManagerTest : public salon_test::PanelTest {
protected:
    UIManager& Manager() { return UIManager::Instance(); }
    KeyValueStore& Store() { return Platform::Get().Store(); }
};

TEST_F(UIManagerTest, CelebrationParticlesCycleFromTheSecondAndLeaveAfterTwoSeconds) {
    std::vector<Ref<SceneObject>> shown;
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        SceneObject* particle = Manager().ShowParticle3D(Vec3{1.0f * i, 2, 0});
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->Parent(), nullptr) << "celebrations sit at the top level";
        EXPECT_EQ(particle->LocalPosition(), (Vec3{1.0f * i, 2, 0}));
        EXPECT_NE(particle->GetComponent<ParticleEffect>(), nullptr);
        names.push_back(particle->Name());
        shown.push_back(particle);
    }
    // The order fits an index stepped before it is used: 1, 2, 3, 0, 1 into blin1, BlinHeart,
    // BlinStar, boomstar. The fifth call therefore repeats the first and leaves particleNum at 1.
    EXPECT_EQ(names, (std::vector<std::string>{"BlinHeart", "BlinStar", "boomstar", "blin1", "BlinHeart"}));
    EXPECT_EQ(Manager().particleNum, 1);

    // The two waits fall on either side of the two seconds: 1.9 s is too early for the clean-up,
    // 2.1 s is past it.
    StepSeconds(1.9);
    for (const auto& particle : shown) EXPECT_TRUE(particle.IsAlive()) << "removed before its two seconds";
    StepSeconds(0.2);
    for (const auto& particle : shown) EXPECT_FALSE(particle.IsAlive());
}

TEST_F(UIManagerTest, EveryShippedParticleLoadsAndAParticleByPathGoesUnderItsParent) {
    SceneObject& parent = SceneNow().CreateObject("holder");
    parent.SetPosition({3, 1, 0});
    for (const char* name :
         {"blin1", "BlinHeart", "BlinStar", "boomstar", "BlinUI", "BlinheartSmall", "BlinStarSmall"}) {
        LogCapture log;
        SceneObject* particle = Manager().ShowParticle3D(&parent, {0.5f, 0, 0}, std::string("Particle/Mockup/") + name);
        ASSERT_NE(particle, nullptr) << name;
        EXPECT_EQ(particle->Parent(), &parent);
        // The offset is taken from the parent: 3 + 0.5 gives 3.5 across, and the height stays at
        // the parent's 1.
        EXPECT_EQ(particle->Position(), (Vec3{3.5f, 1, 0}));
        EXPECT_EQ(particle->LocalScale(), (Vec3{1, 1, 1}));
        auto* effect = particle->GetComponent<ParticleEffect>();
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_NE(effect->sprite, nullptr) << name << " names a sprite the common atlas lacks";
        // A burst can load and still have had parts of its data passed over, so the log is checked
        // as well as the object.
        EXPECT_FALSE(log.Contains("skipped")) << log.Text();
    }
    Step(3);
    EXPECT_GT(parent.Child(0)->GetComponent<ParticleEffect>()->ParticleCount(), 0u) << "a burst right away";
    EXPECT_EQ(Manager().ShowParticle3D(nullptr, {}, "Particle/Mockup/none"), nullptr);
}

TEST_F(UIManagerTest, TheTwoSecondCleanUpLeavesAnAlreadyRemovedParticleAlone) {
    Ref<SceneObject> particle = Manager().ShowParticle3D(Vec3{});
    ASSERT_TRUE(particle.IsAlive());
    // The step after Destroy lets the removal take effect while the manager's own two-second
    // clean-up is still pending.
    Destroy(particle.Get());
    Step();
    StepSeconds(2.5); // the pending clean-up runs and finds nothing
    EXPECT_FALSE(particle.IsAlive());
}

struct Placement {
    const char* name;
    std::function<SceneObject*(UIManager&, SceneObject*)> open;
    // Templates are named with "_t" at the end. The gate and the settings page keep that name,
    // while the other openers rename their clone to the plain page name.
    const char* cloneName;
    bool keepsDepth; // the gate and the settings page keep their place in depth
    friend void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }
};

// A page template that starts scaled, offset and pushed back, so every placement step shows.
// The gate and the tip page carry their own component, which their openers answer.
std::string PageJson(const std::string& name) {
    std::string own;
    if (name == "ParentalGate") own = R"(, {"type": "ParentalGate"})";
    if (name == "TipPage") own = R"(, {"type": "UI_TipPage"})";
    // The template is inactive, so a page that shows up active was switched on by its opener.
    // `own` starts with a comma because it continues the component list after GateProbe.
    return R"({"name": ")" + name + R"(_t", "active": false, "position": [0, 0, 5], "scale": [2, 2, 2],
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "offsetMin": [30, 40], "offsetMax": [-50, -60]}, {"type": "GateProbe"})" + own + "]}";
}

// Records what the gate's text refresh saw: the page not yet placed.
class GateProbe : public Component {
public:
    int refreshes = 0;
    bool placedAtRefresh = false;
    void RefreshText() {
        ++refreshes;
        // An object without a parent has not been placed yet, so the parent at the time of the
        // call tells the order of the two steps.
        placedAtRefresh = Object().Parent() != nullptr;
    }
};

class PagePlacement : public UIManagerTest, public testing::WithParamInterface<Placement> {
protected:
    void SetUp() override {
        // Registering the type lets the page templates name it, and the handler's name lets
        // RefreshText be called without knowing the class.
        ComponentRegistry::Instance().Register<GateProbe>("GateProbe").Handler("RefreshText", &GateProbe::RefreshText);
        // The templates are listed before the base SetUp runs, so that they are there when it
        // prepares the content.
        for (const char* page : {"ParentalGate", "GameSetting", "Evalute", "dailybonus", "TipPage"}) {
            extraTemplates.emplace_back(page, PageJson(page));
        }
        salon_test::PanelTest::SetUp();
    }
};

TEST_P(PagePlacement, PagesFillTheirParentAtScaleOne) {
    SceneObject& panel = canvas->CreateChild("UI");
    ui::RectTransform::On(panel).StretchToParent();
    Step();
    SceneObject* page = GetParam().open(Manager(), &panel);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name(), GetParam().cloneName);
    EXPECT_EQ(page->Parent(), &panel);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_EQ(page->LocalScale(), (Vec3{1, 1, 1}));
    ui::RectTransform& rect = ui::RectTransform::On(*page);
    // With anchors from 0 to 1, zero offsets mean the page's edges lie on its parent's. The
    // template's 30, 40, -50 and -60 would show if the opener left them.
    EXPECT_EQ(rect.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{0, 0}));
    Step();
    EXPECT_EQ(rect.Size(), ui::RectTransform::On(panel).Size());
    // The template sits at depth 5: openers that keep the depth leave it non-zero, the others set
    // it to 0.
    if (GetParam().keepsDepth) EXPECT_NE(page->LocalPosition().z, 0.0f);
    else EXPECT_EQ(page->LocalPosition().z, 0.0f);

    auto* probe = page->GetComponent<GateProbe>();
    ASSERT_NE(probe, nullptr);
    const bool isGate = std::string(GetParam().name) == "ParentalGate";
    EXPECT_EQ(probe->refreshes, isGate ? 1 : 0);
    // For pages other than the gate this holds by default, since their probe is never refreshed;
    // the count above is what tests them.
    EXPECT_FALSE(probe->placedAtRefresh) << "the gate's text is refreshed before it is placed";

    EXPECT_EQ(GetParam().open(Manager(), nullptr), nullptr) << "no parent, no page";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PagePlacement,
    testing::Values(Placement{"ParentalGate", [](UIManager& m, SceneObject* c) { return m.ShowParentalGate(c); },
                              "ParentalGate_t", true},
                    Placement{"GameSetting", [](UIManager& m, SceneObject* c) { return m.ShowGameSetting(c); },
                              "GameSetting_t", true},
                    Placement{"Evalute", [](UIManager& m, SceneObject* c) { return m.ShowEvalute(c); }, "Evalute",
                              false},
                    Placement{"dailybonus", [](UIManager& m, SceneObject* c) { return m.ShowDaily(c); },
                              "dailybonus", false},
                    Placement{"TipPage", [](UIManager& m, SceneObject* c) { return m.ShowTipPage(c); }, "TipPage",
                              false}),
    [](const testing::TestParamInfo<Placement>& p) { return std::string(p.param.name); });

// The plain fixture adds no "Evalute" template, so the opener must return null, leave the canvas
// empty and name the page in the log.
TEST_F(UIManagerTest, AMissingPageTemplateShowsNothing) {
    LogCapture log;
    EXPECT_EQ(Manager().ShowEvalute(canvas), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("Evalute")) << log.Text();
}

TEST_F(UIManagerTest, TheShutterFlashFadesOutInHalfASecondAndGoes) {
    Manager().ShowShot(canvas);
    SceneObject* shot = canvas->Find("shot");
    ASSERT_NE(shot, nullptr);
    Ref<SceneObject> ref = shot;
    auto* image = shot->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Halfway through the fade the alpha must lie clearly between its ends. The next wait brings
    // the total to 0.55 s, just past the half second, after which the image pointer must not be
    // used.
    StepSeconds(0.25);
    EXPECT_GT(image->color.a, 0.05f);
    EXPECT_LT(image->color.a, 0.95f);
    StepSeconds(0.3);
    EXPECT_FALSE(ref.IsAlive());
    // A null canvas must be accepted without a crash; there is nothing else to check.
    Manager().ShowShot(nullptr);
}

TEST_F(UIManagerTest, CalculateTimeWantsAWholeDay) {
    clock.SetNow({2026, 3, 10, 15, 0, 0, 0});
    struct Case {
        std::string time;
        bool due;
    };
    // Measured from 15:00 on the 10th: 16:00 the day before is 23 hours and not due, 15:00 is
    // exactly 24 and due, and 03:00 the same day is 12. An empty or unreadable time counts as due,
    // so a first run is not held back.
    const std::vector<Case> cases{{"", true},
                                  {"not a date", true},
                                  {"2026/03/09 16:00:00", false},
                                  {"2026/03/09 15:00:00", true},
                                  {"2026/03/09 14:00:00", true},
                                  {"2026/03/10 03:00:00", false}};
    for (const auto& c : cases) EXPECT_EQ(Manager().CalculateTime(c.time), c.due) << "\"" << c.time << "\"";
}

// Visits the start page n times and counts the prompts shown.
int Visits(UIManager& manager, SceneObject* canvas, int n) {
    // Prompts from earlier visits stay under the canvas, so the result is the difference between
    // two counts.
    int before = 0;
    for (size_t i = 0; i < canvas->ChildCount(); ++i) before += canvas->Child(i)->Name() == "Evalute";
    for (int i = 0; i < n; ++i) manager.isShowEvalute(canvas);
    int after = 0;
    for (size_t i = 0; i < canvas->ChildCount(); ++i) after += canvas->Child(i)->Name() == "Evalute";
    return after - before;
}

class RatingRuleTest : public UIManagerTest {
protected:
    void SetUp() override {
        extraTemplates = {{"Evalute", R"({"name": "Evalute"})"}};
        UIManagerTest::SetUp();
        clock.SetNow({2026, 3, 10, 15, 0, 0, 0});
    }
};

TEST_F(RatingRuleTest, TheFourthVisitPromptsThenADayMustPass) {
    // With no time stored the day rule lets visits count. Three bring GameTime to 3; the fourth
    // prompts, stores the time and sets the count back to 0.
    EXPECT_EQ(Visits(Manager(), canvas, 3), 0);
    EXPECT_EQ(Manager().GameTime, 3);
    EXPECT_EQ(Visits(Manager(), canvas, 1), 1) << "the fourth visit of a run";
    EXPECT_EQ(Store().GetString(UIManager::kEvaluteTimeKey), "2026/03/10 15:00:00") << "written on a 24-hour clock";
    EXPECT_EQ(Manager().GameTime, 0);

    EXPECT_EQ(Visits(Manager(), canvas, 3), 0) << "a day has not passed";
    EXPECT_EQ(Manager().GameTime, 0) << "visits inside the day are not counted";

    clock.SetNow({2026, 3, 11, 3, 0, 0, 0}); // twelve hours on: an afternoon prompt no longer comes back early
    EXPECT_EQ(Visits(Manager(), canvas, 4), 0);
    clock.SetNow({2026, 3, 11, 15, 0, 0, 0});
    // Exactly 24 hours after the prompt, visits count again from zero, as those made inside the
    // day added nothing. It therefore takes four more to prompt.
    EXPECT_EQ(Visits(Manager(), canvas, 3), 0);
    EXPECT_EQ(Visits(Manager(), canvas, 1), 1);
}

TEST_F(RatingRuleTest, ATimeFromTheOldTwelveHourWriterReadsAtFaceValue) {
    // Written at 15:00 by the old pattern, it reads back as 03:00, so the prompt may return twelve hours later.
    Store().SetString(UIManager::kEvaluteTimeKey, "2026/03/10 03:00:00");
    // 24 hours after the stored 03:00, though only twelve after the real prompt at 15:00.
    clock.SetNow({2026, 3, 11, 3, 0, 0, 0});
    EXPECT_EQ(Visits(Manager(), canvas, 4), 1);
}

TEST_F(RatingRuleTest, RatedMeansNeverAgainAndARunStartsCountingAfresh) {
    Store().SetInt(UIManager::kEvaluteKey, 1);
    EXPECT_EQ(Visits(Manager(), canvas, 8), 0);
    EXPECT_EQ(Manager().GameTime, 0);

    Store().SetInt(UIManager::kEvaluteKey, 0);
    EXPECT_EQ(Visits(Manager(), canvas, 3), 0);
    // The visit count does not outlive the run: three visits before and three after make six
    // without a prompt, and the fourth of the new run brings it.
    Relaunch();
    EXPECT_EQ(Visits(Manager(), canvas, 3), 0);
    EXPECT_EQ(Visits(Manager(), canvas, 1), 1);
}

} // namespace
