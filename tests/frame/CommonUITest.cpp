/*
 * Checks how the diamond counter on a play panel follows the stored count, with a real panel
 * cloned from the packaged templates. The text is written when the panel starts, on RefreshGold
 * and as a flying copy lands, but not when the store changes, so it matters whether a test changes
 * the store before or after it makes the panel. GenerateDiamond stores its amount at once, and the
 * copies then only catch the text up with it.
 */
#include "PanelFixture.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "frame/GameData.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class CommonUITest : public salon_test::PanelTest {
protected:
    std::string Counter(CommonUI& panel) { return panel.diamondTxt->text; }
    // The counter template must hold a child named "pos"; the flying copies sit there beside the
    // icon they are made from.
    SceneObject& Pos(CommonUI& panel) { return *panel.diamondTrans->Find("pos"); }
    // The copies in flight (the inactive icon they are copied from stays).
    int Flying(CommonUI& panel) {
        int count = 0;
        SceneObject& pos = Pos(panel);
        for (size_t i = 0; i < pos.ChildCount(); ++i) {
            count += pos.Child(i)->ActiveSelf() && !pos.Child(i)->IsDestroyed();
        }
        return count;
    }
    int Sparkles() {
        int count = 0;
        for (size_t i = 0; i < SceneNow().RootCount(); ++i) {
            const SceneObject* root = SceneNow().Root(i);
            // Sparkles are looked for among the scene's roots, not under the panel, so one that
            // outlived its panel would still be counted.
            count += root->Name() == "BlinUI" && !root->IsDestroyed();
        }
        return count;
    }
};

TEST_F(CommonUITest, TheCounterShowsTheStoredCountWhenThePanelStarts) {
    GameData::Instance().ChangeDiamondNum(42);
    CommonUI& panel = Panel();
    ASSERT_NE(panel.diamondTrans.Get(), nullptr);
    ASSERT_NE(panel.diamondTxt.Get(), nullptr);
    EXPECT_EQ(Counter(panel), "42");
    GameData::Instance().ChangeDiamondNum(8);
    EXPECT_EQ(Counter(panel), "42") << "the counter is not bound to the store";
    panel.RefreshGold();
    EXPECT_EQ(Counter(panel), "50");
}

// One call and its result from a start of 10: an amount of 3 gives 13, while -1 plays the effect
// alone and leaves 10.
struct Payout {
    int tempNum;
    int stored; // right after the call, and on the counter once a diamond lands
    // GoogleTest finds this by argument-dependent lookup and prints the call in its messages
    // instead of raw bytes.
    friend void PrintTo(const Payout& p, std::ostream* out) { *out << "GenerateDiamond(" << p.tempNum << ")"; }
};

class FlyingDiamonds : public CommonUITest, public testing::WithParamInterface<Payout> {};

TEST_P(FlyingDiamonds, StoreAtOnceAndShowTheCountWhenTheFirstLands) {
    GameData::Instance().ChangeDiamondNum(10);
    CommonUI& panel = Panel();
    panel.GenerateDiamond(GetParam().tempNum);
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), GetParam().stored);
    EXPECT_EQ(Counter(panel), "10");
    ASSERT_EQ(Flying(panel), 3);
    // Child 0 is the inactive icon, so the check of the starting spread begins at 1.
    for (size_t i = 1; i < Pos(panel).ChildCount(); ++i) {
        const Vec3 at = Pos(panel).Child(i)->Position();
        EXPECT_GE(at.x, -1.5f);
        EXPECT_LE(at.x, 1.5f);
        EXPECT_GE(at.y, -2.5f);
        EXPECT_LE(at.y, -1.5f);
    }

    // Growing takes at least 0.5 s and flying at least 0.5 s more.
    StepSeconds(0.9);
    EXPECT_EQ(Counter(panel), "10");
    EXPECT_EQ(Flying(panel), 3);
    EXPECT_EQ(Sparkles(), 0);

    int firstLanding = -1;
    // The cap of 80 frames makes a copy that never lands fail the test instead of hanging it.
    for (int frame = 0; frame < 80 && Flying(panel) > 0; ++frame) {
        const int before = Flying(panel);
        Step();
        if (firstLanding < 0 && Flying(panel) < before) {
            firstLanding = frame;
            EXPECT_EQ(Counter(panel), std::to_string(GetParam().stored)) << "refreshed as the first one lands";
            // Two copies may land in the same frame, so more than one sparkle is allowed here.
            EXPECT_GE(Sparkles(), 1);
        }
    }
    EXPECT_GE(firstLanding, 0) << "no diamond landed";
    EXPECT_EQ(Flying(panel), 0);
    EXPECT_EQ(Sparkles(), 3) << "one sparkle for each landing";
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Payouts, FlyingDiamonds, testing::Values(Payout{3, 13}, Payout{-1, 10}),
                         [](const testing::TestParamInfo<Payout>& p) {
                             // A minus sign cannot stand in a test name, so the cases get words
                             // instead of their amounts.
                             return p.param.tempNum < 0 ? std::string("EffectOnly") : std::string("Three");
                         });

TEST_F(CommonUITest, LandingDiamondsShowAChangeMadeThroughTheStoreAlone) {
    CommonUI& panel = Panel();
    GameData::Instance().ChangeDiamondNum(25); // a daily bonus pays, then plays the effect without a second change
    panel.GenerateDiamond(-1);
    // The panel started before the 25 was stored, so its text still shows the old count until a
    // copy lands.
    EXPECT_EQ(Counter(panel), "0");
    StepSeconds(2.2);
    EXPECT_EQ(Counter(panel), "25");
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 25);
}

TEST_F(CommonUITest, ThePanelGoingAwayMidFlightEndsTheEffectQuietly) {
    GameData::Instance().ChangeDiamondNum(5);
    CommonUI& panel = Panel();
    panel.GenerateDiamond(3);
    // Growing alone takes at least 0.5 s, so at 0.3 s every copy is still on its way when the
    // panel goes.
    StepSeconds(0.3);
    Destroy(&panel.Object());
    StepSeconds(2.5);
    EXPECT_EQ(Sparkles(), 0);
    // The 3 was stored at the call, so 5 + 3 stays 8 though no copy landed.
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 8);
}

} // namespace
