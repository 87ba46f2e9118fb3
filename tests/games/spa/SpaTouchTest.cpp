#include "SpaFixture.h"

#include "frame/IdleHint.h"

namespace {

using namespace salon_test;
using engine::SceneObject;
using engine::Vec2;

class SpaPullTest : public SpaTest, public testing::WithParamInterface<PullCase> {};

TEST_P(SpaPullTest, APullTowardsHerAt45Or30DegreesTakesTheItemOut) {
    OpenSpa();
    PullsTakeItOut(GetParam().upTo, GetParam().list, GetParam().item);
}

// A tool tapped before its time answers: the due one hops and glows, a soft "not yet" sounds,
// and nothing is taken up; the due tool tapped is taken up as ever.
TEST_F(SpaTest, AToolTappedBeforeItsTimeMakesTheDueOneHopWithANotYet) {
    OpenSpa();
    ASSERT_EQ(Game()->DueStep(), "apron");
    SceneObject* apron = Find("allchoose/apron");
    ASSERT_NE(apron, nullptr);
    const float laidOut = apron->LocalScale().x;
    AudioManager::ForgetStartedSounds();
    TapOn("allchoose/comb");
    EXPECT_EQ(Game()->HeldTool(), nullptr);
    EXPECT_EQ(AudioManager::StartedSounds().count("Sound/Effect/notyet"), 1u);
    EXPECT_TRUE(Shown("allchoose/apron/choose")) << "the due tool glows";
    demo.Step(0.1);
    EXPECT_GT(apron->LocalScale().x, laidOut * 1.05f) << "and hops";
    // A second tap mid-hop starts the hop again from the laid-out size, not from where it was.
    TapOn("allchoose/comb");
    demo.Step(0.5);
    EXPECT_FLOAT_EQ(apron->LocalScale().x, laidOut) << "and lands at the size it was laid out at";
    // The due tool itself is no "not yet".
    AudioManager::ForgetStartedSounds();
    Press("allchoose/apron");
    EXPECT_EQ(Game()->HeldTool(), Game()->apronDrag.Get());
    EXPECT_EQ(AudioManager::StartedSounds().count("Sound/Effect/notyet"), 0u);
    Release();
}

// A hood tapped instead of dragged hops, and the hand shows the drag from it to her at once.
TEST_F(SpaTest, AHoodTappedInsteadOfDraggedHopsAndTheHandShowsTheDrag) {
    OpenSpa();
    PlayUpTo("choose/hood#2");
    ScrollView* hoods = Panel()->hoodScroll.Get();
    ASSERT_NE(hoods, nullptr);
    IdleHint* hint = Panel()->hint.Get();
    ASSERT_NE(hint, nullptr);
    const Vec2 item = At("choose/hood#2");
    Tap(item);
    ASSERT_TRUE(hint->IsShowing());
    const HintMove& shown = *hint->Shown();
    EXPECT_EQ(shown.kind, HintMove::Kind::Drag);
    EXPECT_LT((shown.from - item).Length(), 2.0f) << "from the hood tapped";
    EXPECT_LT((shown.to - *Game()->HerHead()).Length(), 2.0f) << "to her head";
    EXPECT_GT(hoods->GetItem(2)->LaidOut().LocalScale().x, 1.05f) << "the hood hops";
    EXPECT_EQ(Game()->HeldTool(), nullptr);
    EXPECT_FALSE(Shown("clean/hair")) << "no hood went on";
    // Her first touch ends the showing.
    Press("model/body");
    EXPECT_FALSE(hint->IsShowing());
    Release();
}

// A child who waits in the spa is shown the due step: the apron lifted from the shelf onto her.
TEST_F(SpaTest, AfterSixSecondsWithoutATouchTheHandCarriesTheDueToolToHer) {
    OpenSpa();
    IdleHint* hint = Panel()->hint.Get();
    ASSERT_NE(hint, nullptr);
    Tap(At("model/body")); // the last touch
    Wait(IdleHint::kIdleSeconds - 0.2);
    EXPECT_FALSE(hint->IsShowing());
    Wait(0.4);
    ASSERT_TRUE(hint->IsShowing());
    const HintMove& shown = *hint->Shown();
    EXPECT_EQ(shown.kind, HintMove::Kind::Drag);
    EXPECT_LT((shown.from - At("allchoose/apron")).Length(), 2.0f);
    EXPECT_LT((shown.to - At("model/body")).Length(), 2.0f);
    EXPECT_TRUE(shown.carried != nullptr) << "a ghost of the apron in its hand";
}

INSTANTIATE_TEST_SUITE_P(Lists, SpaPullTest, testing::Values(
    PullCase{"choose/hood#2", "choose/hood", 2},
    PullCase{"choose/perfume#1", "choose/perfume", 1}));

} // namespace
