#include "PanelFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/IdleHint.h"

namespace {

using namespace engine;

// The hand over a panel on the test's canvas, its time stepped by the test: a button to be
// tapped, the hand that shows it, and what a child's finger does meanwhile.
class IdleHintTest : public salon_test::PanelTest {
protected:
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    IdleHint* hint = nullptr;
    int asked = 0;

    void SetUp() override {
        extraSprites.push_back({IdleHint::kHandSprite, 120, 150});
        PanelTest::SetUp();
        panel = &canvas->CreateChild("UI");
        ui::RectTransform::On(*panel).SetAnchors({0, 0}, {1, 1});
        button = &Control(*panel, "PlayBtn", {200, -100}, {160, 90});
        button->AddComponent<ui::Button>();
        hint = &panel->AddComponent<IdleHint>();
        hint->nextMove = [this] {
            ++asked;
            return TapHintOn(button);
        };
        Step();
    }

    static SceneObject& Control(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        SceneObject& object = parent.CreateChild(name);
        ui::RectTransform& rect = ui::RectTransform::On(object);
        rect.SetSize(size);
        rect.SetAnchoredPosition(at);
        object.AddComponent<ui::Image>();
        return object;
    }
    Vec2 ButtonCentre() const { return *ScreenCentreOf(*button); }
    void TouchSomewhere() {
        ScriptedInput& finger = engine->Get<Input>().Script();
        finger.Tap({40, 40});
        for (int i = 0; i < 30 && !finger.IsIdle(); ++i) Step();
        Step();
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

TEST_F(IdleHintTest, TheHandComesAfterSixSecondsWithoutATouchGoesAtTheFirstAndComesAgain) {
    StepSeconds(IdleHint::kIdleSeconds - 0.1);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(asked, 0) << "nothing is asked before the child has waited";
    StepSeconds(0.2);
    ASSERT_TRUE(hint->IsShowing());
    ASSERT_NE(hint->Hand(), nullptr);
    EXPECT_TRUE(hint->Hand()->ActiveInHierarchy());
    EXPECT_EQ(panel->Child(panel->ChildCount() - 1), hint->Hand()) << "over everything of the panel";
    EXPECT_FALSE(hint->Hand()->GetComponent<ui::Image>()->raycastTarget) << "the hand never takes a touch";
    // It comes in and taps the button, and taps it again a showing later.
    StepSeconds(0.4);
    EXPECT_LT(Distance(hint->FingertipNow(), ButtonCentre()), 2.0f);
    StepSeconds(IdleHint::kCycleSeconds);
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_LT(Distance(hint->FingertipNow(), ButtonCentre()), 2.0f);

    TouchSomewhere();
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(hint->Hand()->ActiveInHierarchy());
    StepSeconds(IdleHint::kIdleSeconds - 0.2);
    EXPECT_FALSE(hint->IsShowing()) << "the next idle spell counts from the touch";
    StepSeconds(0.3);
    EXPECT_TRUE(hint->IsShowing());
}

TEST_F(IdleHintTest, NeverOverAPageAndNotWhenNothingIsDue) {
    // A page over the button: the hand does not come, and goes when one comes over it.
    SceneObject& page = Control(*canvas, "Page", {0, 0}, {2000, 2000});
    StepSeconds(IdleHint::kIdleSeconds + 3);
    EXPECT_FALSE(hint->IsShowing());
    Destroy(&page);
    StepSeconds(0.1);
    EXPECT_TRUE(hint->IsShowing()) << "the child has waited all along";
    SceneObject& advert = Control(*canvas, "Advert", {0, 0}, {2000, 2000});
    Step(2);
    EXPECT_FALSE(hint->IsShowing());
    Destroy(&advert);
    StepSeconds(IdleHint::kIdleSeconds - 0.2);
    EXPECT_FALSE(hint->IsShowing()) << "a hand sent away waits a whole idle spell again";
    StepSeconds(0.3);
    EXPECT_TRUE(hint->IsShowing());

    // Nothing due: no hand at all.
    TouchSomewhere();
    hint->nextMove = [] { return std::optional<HintMove>(); };
    StepSeconds(IdleHint::kIdleSeconds * 2);
    EXPECT_FALSE(hint->IsShowing());
    // A button off the screen is out of reach as well.
    hint->nextMove = [] { return HintMove::Tap({-50, 300}, nullptr); };
    StepSeconds(1);
    EXPECT_FALSE(hint->IsShowing());
}

// A drag lifts what it carries at its start, takes it to its place and fades, the same each showing.
TEST_F(IdleHintTest, ADragCarriesItsGhostFromTheToolToItsPlace) {
    const Vec2 from{300, 200}, to{900, 500};
    HintMove move = HintMove::Drag(from, to);
    move.carried = ResourecesSearcher::Instance().GetSprite(IdleHint::kHandSprite);
    move.carriedSize = {80, 60};
    hint->Show(move);
    Step();
    EXPECT_LT(Distance(hint->FingertipNow(), from), 1.0f);
    SceneObject* ghost = panel->Find("HintGhost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->ActiveInHierarchy());
    EXPECT_EQ(panel->Child(panel->ChildCount() - 2), ghost) << "the hand holds it from above";
    StepSeconds(1.1);
    const Vec2 halfway = hint->FingertipNow();
    EXPECT_GT(halfway.x, from.x + 100);
    EXPECT_LT(halfway.x, to.x - 100);
    EXPECT_GT(ghost->GetComponent<ui::Image>()->color.a, 0.6f) << "carried in plain view";
    StepSeconds(0.7);
    EXPECT_LT(Distance(hint->FingertipNow(), to), 1.0f);
    StepSeconds(0.8);
    EXPECT_EQ(hint->Hand()->GetComponent<ui::Image>()->color.a, 0.0f) << "a rest between showings";
    StepSeconds(IdleHint::kCycleSeconds - 2.6 + 0.05);
    EXPECT_LT(Distance(hint->FingertipNow(), from), 5.0f) << "and again from the start";
}

} // namespace
