/*
 * Opens the tip page on the fixture's canvas and checks its texts, its two links and its next
 * button. Presses are scripted taps, and addresses land in the fixture's `opened` list, which is
 * how a refused link is told from a granted one.
 */
#include "SettingsPagesFixture.h"

using namespace engine;

namespace {

class TipPageTest : public salon_test::SettingsPagesTest {};

TEST_F(TipPageTest, ShowsTheTipAndLinkNamesInTheCurrentLanguage) {
    LanguageManager::Instance().setLangeuage("German");
    OpenTip();
    LanguageManager& language = LanguageManager::Instance();
    EXPECT_EQ(TextOf("TipPage/tiptxt"), language.GetTargetStr("tipinfo"));
    EXPECT_EQ(TextOf("TipPage/ServiceBtn/txt"), "Nutzungsbedingungen");
    EXPECT_EQ(TextOf("TipPage/PrivacyBtn/txt"), "Datenschutz");
    EXPECT_EQ(TextAt("TipPage/tiptxt")->font, language.GetFont()->Pattern());
}

TEST_F(TipPageTest, TheLinksWaitForTheGrownUpGateLikeEveryLinkOut) {
    SetChild(true);
    OpenTip();
    Tap("TipPage/ServiceBtn");
    EXPECT_TRUE(opened.empty()) << "the terms do not open before a grown-up answers";
    ASSERT_NE(Find("ParentalGate"), nullptr);
    Tap("ParentalGate/number/btn_quit");
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    EXPECT_TRUE(opened.empty()) << "a refused gate opens nothing";

    Tap("TipPage/PrivacyBtn");
    TypeYear("1990");
    Tap("ParentalGate/number/btn_check");
    // Comparing the whole list also proves that the refused tap on the terms added nothing later.
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.sunnysalon.example/privacy-policy/"});
    EXPECT_EQ(Find("ParentalGate"), nullptr) << "the gate goes once answered";
    EXPECT_NE(Find("TipPage"), nullptr) << "and the tip page stays for the permission";

    // The same page is still open, so the flag has to count at the press, not just when the page
    // opens.
    SetChild(false);
    Tap("TipPage/ServiceBtn");
    EXPECT_EQ(opened.back(), "https://www.sunnysalon.example/service-terms/") << "without the flag, at once";
}

TEST_F(TipPageTest, NextAsksForThePermissionOnceAndCloses) {
    UI_TipPage& tip = OpenTip();
    int asked = 0;
    tip.onAskPermission = [&asked] { ++asked; };
    Tap("TipPage/NextBtn");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Find("TipPage"), nullptr);
    EXPECT_TRUE(opened.empty());
}

// onAskPermission is left unset here, so the button must cope with having nobody to ask.
TEST_F(TipPageTest, NextWithoutAnOpenerStillCloses) {
    OpenTip();
    Tap("TipPage/NextBtn");
    EXPECT_EQ(Find("TipPage"), nullptr);
}

} // namespace
