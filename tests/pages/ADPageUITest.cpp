/*
 * Drives the advert offer page through its buttons and the advert manager's reward event, and
 * collects each payout in grants. Open shows the page and hooks its closing callback, Press fires
 * a button and steps a frame, and the tests then play or close an advert. They check that a reward
 * is paid once, and only while the page is open.
 */
#include "LocalAdsFixture.h"
#include "PanelFixture.h"

#include "engine/ui/Text.h"
#include "pages/ADPageUI.h"

#include <vector>

using namespace engine;

namespace {

// The offer page over the game's own template, with the advert manager on the local network.
class ADPageUITest : public salon_test::WithLocalAds<salon_test::PanelTest> {
protected:
    std::vector<int> grants;

    ADPageUI& Open() {
        ADPageUI* page = UIManager::Instance().OpenPage<ADPageUI>(&UIManager::ShowADPage, canvas);
        EXPECT_NE(page, nullptr);
        page->onADPageClosed = [this](int diamonds) { grants.push_back(diamonds); };
        Step();
        return *page;
    }
    bool PageOpen() { return canvas->Find("ADPage") != nullptr; }
    void Press(const char* path) {
        SceneObject* button = canvas->Find(std::string("ADPage/") + path);
        ASSERT_NE(button, nullptr) << path;
        // Fires the handler directly, with no pointer or hit test involved.
        button->GetComponent<ui::Button>()->onClick.Invoke();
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
    // The scale goes from 1.0 to 1.1 and back in one second. After 3.5 seconds in all it is at a
    // peak again.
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

    // A second reward after closing must not add another 100.
    ads->OnRewardRewarded.Invoke("ADDiamond");
    EXPECT_EQ(grants, std::vector<int>{100}) << "a closed page no longer listens";
}

TEST_F(ADPageUITest, ClosingBeforeTheVideoEndsGrantsNothing) {
    Open();
    Press("ADBtn");
    Press("QuitBtn");
    Step();
    EXPECT_FALSE(PageOpen());
    // The advert plays on after its page has gone, so its reward arrives with nobody to take it.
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
    // With the video used up, the same button leads to an interstitial, and the grant waits for
    // that to close.
    UseUpTheVideo();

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
