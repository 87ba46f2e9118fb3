/*
 * Checks the game's data object: the diamond count and its saving, the hair colour table, the
 * starting style records and the switch that gates interstitial adverts. The fixture points the
 * platform's store at a temporary folder, and calling NewEngine followed by Reopen stands for
 * restarting the app over the same saved file. The advert test also changes the process-wide
 * SalonConfig, which it sets back when done.
 */
#include "EngineFixture.h"
#include "TempFolder.h"

#include "ads/AdsComponents.h"
#include "ads/GameManager.h"
#include "ads/PluginManagerAD.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "base/SalonConfig.h"
#include "engine/platform/Platform.h"
#include "frame/GameData.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class GameDataTest : public salon_test::EngineTest {
protected:
    test::TempFolder folder;
    void SetUp() override { Reopen(); }
    // The platform's store on the test's file (after NewEngine, as after a restart of the app).
    void Reopen() {
        PlatformPaths paths;
        paths.persistent = folder / "data";
        Platform::Get().Configure(paths);
    }
};

TEST_F(GameDataTest, DiamondsStartAtZeroAndSurviveARestart) {
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.GetDiamondNum(), 0);
    data.ChangeDiamondNum(350);
    data.ChangeDiamondNum(-300);
    EXPECT_EQ(data.GetDiamondNum(), 50);
    NewEngine();
    Reopen();
    // The instance is asked for again after the restart, so the 50 has to come from the store.
    EXPECT_EQ(GameData::Instance().GetDiamondNum(), 50);
}

TEST_F(GameDataTest, AHugeGrantDoesNotWrapIntoANegativeCount) {
    GameData& data = GameData::Instance();
    data.ChangeDiamondNum(INT_MAX);
    // A plain int addition would overflow here; the count has to stop at INT_MAX instead.
    data.ChangeDiamondNum(3);
    EXPECT_EQ(data.GetDiamondNum(), INT_MAX);
}

TEST_F(GameDataTest, HairColoursComeFromTheTableAndWhiteOtherwise) {
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.GetHairColor(18), Color::FromBytes(209, 255, 243));
    EXPECT_EQ(data.GetHairColor(1), Color::FromBytes(255, 240, 0));
    EXPECT_EQ(data.GetHairColor(0), Color::White());
    EXPECT_EQ(data.GetHairColor(21), Color::White());
    // Overwrites one entry with text that is no colour, so a bad entry has to give white just as
    // the numbers 0 and 21 do above.
    data.HairColor[5] = "not a colour";
    EXPECT_EQ(data.GetHairColor(5), Color::White());
}

TEST_F(GameDataTest, StyleRecordsStartWithTheirDefaults) {
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.cHair.hairLQ, "hair_q");
    EXPECT_EQ(data.cHair.hairRQColor, Color::FromBytes(255, 219, 114)) << "the soft blond she has in the spa";
    EXPECT_FALSE(data.cHair.isMachineColor);
    ASSERT_NE(data.cMake, nullptr);
    EXPECT_EQ(data.cMake->lipstick, -1);
    EXPECT_EQ(data.cDress.crown, 0);
}

TEST_F(GameDataTest, InterstitialSwitchGatesTheAdvertQuestions) {
    GameData& data = GameData::Instance();
    EXPECT_TRUE(data.isshowADs(true)) << "on by default";
    EXPECT_FALSE(data.isshowADs(false));
    // Until here the test has made no GameManager, so the answers above are those given without a
    // switch.
    auto& manager = engine->CreateObject("GameManager").AddComponent<GameManager>();
    manager.isshowCSJ = false;
    EXPECT_FALSE(data.isshowADs(true));
}

// The full-screen advert between scenes asks the advert manager only when the
// remote switch allows interstitials.
TEST_F(GameDataTest, TheFullScreenAdvertShowsOnlyWhenTheSwitchAllows) {
    SalonConfig::Current() = SalonConfig{};
    // Shorter than the one second stepped below, so the adverts have time to load before the first
    // request.
    SalonConfig::Current().adLoadDelay = 0.5;
    SalonConfig::Current().interstitialGap = 0;
    RegisterAdsComponents(ComponentRegistry::Instance());
    // Built outside the scene so that admob is already set when the object joins it.
    auto ads = SceneObject::Create("Ads");
    auto& manager = ads->AddComponent<PluginManagerAD>();
    manager.admob = true;
    SceneNow().Add(std::move(ads));
    auto& switchboard = engine->CreateObject("GameManager").AddComponent<GameManager>();
    StepSeconds(1); // every advert unit loaded
    int shown = 0;
    manager.OnInterstitialShowed.Add([&shown] { ++shown; });

    switchboard.isshowCSJ = false;
    GameData::Instance().ShowfullScreenAD();
    Step();
    EXPECT_EQ(shown, 0) << "the switch is off";
    EXPECT_EQ(engine->FindObject(AdObjects::kPage), nullptr);

    // Only the switch changes between the two requests, so the advert that now shows proves the
    // first was held back by the switch and not by a missing advert.
    switchboard.isshowCSJ = true;
    GameData::Instance().ShowfullScreenAD();
    Step();
    EXPECT_EQ(shown, 1);
    EXPECT_NE(engine->FindObject(AdObjects::kPage), nullptr);
    // Reached even after a failed check, since the test uses only EXPECT. An ASSERT would return
    // early and leave these settings to the next test.
    SalonConfig::Current() = SalonConfig{};
}

} // namespace
