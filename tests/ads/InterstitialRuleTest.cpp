#include "AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/IniFile.h"

namespace {

using Events = std::vector<std::string>;

// The children's-app rules over the interstitials the game asks for on its own:
// none at launch, at least the settings' gap of play apart, never under a held
// finger; the videos a child chooses are not held back.
class InterstitialRuleTest : public salon_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        SalonConfig::Current().Read(engine::IniFile::Parse("[ads]\ninterstitial_gap = 60\n", "salon.ini"));
    }
    engine::ScriptedInput& Finger() { return engine->Get<engine::Input>().Script(); }
    double Now() const { return engine->Time().gameTime; }
    void Until(double time) {
        while (Now() + 1e-9 < time) Step();
    }
};

TEST_F(InterstitialRuleTest, NoneInTheFirstGapAndThenAtMostOnePerGapOfPlay) {
    PluginManagerAD& manager = ReadyManager();
    ASSERT_EQ(manager.interstitialGap, 60) << "the gap comes from the settings file";
    Record(manager);

    // When the game asks, counted from the launch and then from the close of the last one.
    struct Ask {
        double at;
        bool shows;
    };
    const Ask asks[] = {{2, false}, {59, false}, {61, true}, {90, false}, {124, false}, {126, true}};
    int shown = 0;
    for (const Ask& ask : asks) {
        Until(ask.at);
        events.clear();
        engine::LogCapture log;
        manager.ShowInterstitial();
        Step();
        EXPECT_EQ(PageShown(), ask.shows) << "asked at " << ask.at << " s\n" << log.Text();
        if (ask.shows) {
            ++shown;
            EXPECT_EQ(events, Events{"interstitialShowed"});
            WaitAndClose(); // closed 3 s after it opened: the next gap starts there
        } else {
            // Exactly as when none is loaded, so every caller's "no advert" path fits.
            EXPECT_EQ(events, Events{"showFailed"}) << "asked at " << ask.at << " s";
            EXPECT_TRUE(log.Contains("at least 60 s apart")) << log.Text();
        }
    }
    ASSERT_EQ(manager.InterstitialTimes().size(), 2u);
    EXPECT_NEAR(manager.InterstitialTimes()[0], 61, 0.1);
    EXPECT_NEAR(manager.InterstitialTimes()[1], 126, 0.1);
}

TEST_F(InterstitialRuleTest, AnInterstitialAskedForUnderAHeldFingerWaitsForTheRelease) {
    SalonConfig::Current().interstitialGap = 0;
    PluginManagerAD& manager = ReadyManager();
    Record(manager);

    // The brush's timer ends while the finger still holds it.
    Finger().Press({400, 300}).Hold(120);
    Step(2);
    manager.ShowInterstitial();
    Step(60);
    EXPECT_FALSE(PageShown()) << "an advert must never open under a finger";
    EXPECT_TRUE(events.empty());
    Finger().Release();
    Step(2);
    EXPECT_TRUE(PageShown()) << "once the finger has let go, the moment is a break";
    EXPECT_EQ(events, Events{"interstitialShowed"});
}

TEST_F(InterstitialRuleTest, AWaitingInterstitialIsDroppedWhenTheSceneChangesFirst) {
    SalonConfig::Current().interstitialGap = 0;
    PluginManagerAD& manager = ReadyManager();
    ASSERT_EQ(PluginManagerAD::Instance(), &manager); // kept across scenes, as in the game
    engine->RegisterScene("next", [](engine::Scene&) {});
    Record(manager);

    Finger().Press({400, 300}).Hold(120);
    Step(2);
    manager.ShowInterstitial();
    ASSERT_TRUE(engine->LoadScene("next"));
    Step(10);
    Finger().Release();
    Step(30);
    EXPECT_FALSE(PageShown()) << "an advert must not open at the start of the next scene";
    EXPECT_TRUE(events.empty());
}

TEST_F(InterstitialRuleTest, VideosAreTheChildsChoiceAndAreNotHeldBack) {
    PluginManagerAD& manager = ReadyManager();
    Record(manager);

    manager.ShowRewardAD("Reward", true);
    EXPECT_EQ(events, Events{"rewardShowed"}) << "inside the first gap, yet chosen";
    StepSeconds(6);
    PressClose();
    EXPECT_EQ(events, (Events{"rewardShowed", "rewarded Reward", "rewardClosed"}));

    // No video loaded now: the interstitial in its place is the child's choice too, and pays.
    events.clear();
    manager.ShowRewardAD("Reward", true);
    EXPECT_EQ(events, Events{"interstitialShowed"});
    WaitAndClose();
    EXPECT_EQ(events, (Events{"interstitialShowed", "rewarded Reward", "interstitialClosed"}));
    EXPECT_TRUE(manager.InterstitialTimes().empty()) << "only the interstitials the game asked for count";

    // Either one starts the gap again: the game's own interstitial waits a whole gap after it.
    Until(Now() + 59);
    events.clear();
    manager.ShowInterstitial();
    EXPECT_EQ(events, Events{"showFailed"});
}

} // namespace
