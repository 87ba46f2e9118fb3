#include "PanelFixture.h"

#include "ads/AdsComponents.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/PluginManagerAD.h"
#include "engine/adnetwork/AdNetwork.h"
#include "engine/adnetwork/AdPage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/GameSettings.h"
#include "pages/ADPageUI.h"

#include <vector>

using namespace engine;

namespace {

// The offer page over the game's own template, with the advert manager on the
// local network: units load 0.5 s after they are asked for, videos play 6 s.
class ADPageUITest : public salon_test::PanelTest {
protected:
    PluginManagerAD* ads = nullptr;
    std::vector<int> grants;

    void SetUp() override {
        GameSettings::Current() = GameSettings{};
        GameSettings::Current().adLoadDelay = 0.5;
        RegisterAdsComponents(ComponentRegistry::Instance());
        AdNetworkSettings network;
        network.closeButtonDelay = 3;
        network.videoLength = 6;
        engine->Get<AdNetwork>().Configure(network);
        salon_test::PanelTest::SetUp();
        auto object = SceneObject::Create("Ads");
        ads = &object->AddComponent<PluginManagerAD>();
        SceneNow().Add(std::move(object));
        StepSeconds(1);
    }
    void TearDown() override {
        salon_test::PanelTest::TearDown();
        GameSettings::Current() = GameSettings{};
    }

    ADPageUI& Open() {
        ADPageUI* page = UIManager::Instance().ShowADPage(canvas);
        EXPECT_NE(page, nullptr);
        page->onADPageClosed = [this](int diamonds) { grants.push_back(diamonds); };
        Step();
        return *page;
    }
    bool PageOpen() { return canvas->Find("ADPage") != nullptr; }
    void Press(const char* path) {
        SceneObject* button = canvas->Find(std::string("ADPage/") + path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<ui::Button>()->onClick.Invoke();
        Step();
    }
    void CloseAdvert() {
        SceneObject* close = engine->FindObject(AdObjects::kCloseButton);
        ASSERT_NE(close, nullptr) << "no advert on the screen";
        close->GetComponent<ui::Button>()->onClick.Invoke();
        Step();
    }
};

TEST_F(ADPageUITest, OpensWithTheMessageAndAPulsingVideoButton) {
    Open();
    SceneObject* message = canvas->Find("ADPage/txt");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<ui::Text>()->text, LanguageManager::Instance().GetTargetStr("notEnoughDiamonds"));
    EXPECT_NE(message->GetComponent<ui::Text>()->text, "notEnoughDiamonds");

    SceneObject* button = canvas->Find("ADPage/ADBtn");
    ASSERT_NE(button, nullptr);
    StepSeconds(0.5);
    EXPECT_NEAR(button->LocalScale().x, 1.1f, 0.02f);
    StepSeconds(0.5);
    EXPECT_NEAR(button->LocalScale().x, 1.0f, 0.02f);
    StepSeconds(2.5);
    EXPECT_NEAR(button->LocalScale().x, 1.1f, 0.02f) << "the pulse has no end";
}

TEST_F(ADPageUITest, AWatchedVideoGrantsOneHundredOnceAndClosesThePage) {
    Open();
    Press("ADBtn");
    EXPECT_EQ(ads->currentName, "ADDiamond");
    StepSeconds(6);
    CloseAdvert();
    EXPECT_EQ(grants, std::vector<int>{100});
    Step();
    EXPECT_FALSE(PageOpen());

    ads->OnRewardRewarded.Invoke("ADDiamond");
    EXPECT_EQ(grants, std::vector<int>{100}) << "a closed page no longer listens";
}

TEST_F(ADPageUITest, ClosingBeforeTheVideoEndsGrantsNothing) {
    Open();
    Press("ADBtn");
    Press("QuitBtn");
    Step();
    EXPECT_FALSE(PageOpen());
    StepSeconds(6);
    CloseAdvert();
    EXPECT_TRUE(grants.empty());
}

TEST_F(ADPageUITest, OtherRewardsAreIgnored) {
    Open();
    for (const char* other : {"ScrollLock", "HairLock", "Reward"}) ads->OnRewardRewarded.Invoke(other);
    EXPECT_TRUE(grants.empty());
    EXPECT_TRUE(PageOpen());
}

TEST_F(ADPageUITest, AnInterstitialInPlaceOfTheVideoGrantsWhenItCloses) {
    ads->ShowRewardAD("Reward", true); // uses up the loaded video
    StepSeconds(6);
    CloseAdvert();
    ASSERT_FALSE(ads->googleads->IsRewardLoaded());

    Open();
    Press("ADBtn");
    StepSeconds(2);
    EXPECT_TRUE(grants.empty()) << "nothing while the interstitial shows";
    StepSeconds(1);
    CloseAdvert();
    EXPECT_EQ(grants, std::vector<int>{100});
    Step();
    EXPECT_FALSE(PageOpen());
}

} // namespace
