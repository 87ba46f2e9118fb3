/*
 * Drives the tip page with scripted taps and reads back what it shows. Its texts follow the
 * current language, its two links reach the URL opener directly, and its next button closes the
 * page, calling onAskPermission if one is set.
 */
#include "SettingsPagesFixture.h"

using namespace engine;

namespace {

class TipPageTest : public salon_test::SettingsPagesTest {};

TEST_F(TipPageTest, ShowsTheTipAndLinkNamesInTheCurrentLanguage) {
    // The language is set before the page opens, so this covers a page that opens in German, not
    // one switched while it is showing.
    LanguageManager::Instance().setLangeuage("German");
    OpenTip();
    LanguageManager& language = LanguageManager::Instance();
    EXPECT_EQ(TextOf("TipPage/tiptxt"), language.GetTargetStr("tipinfo"));
    EXPECT_EQ(TextOf("TipPage/ServiceBtn/txt"), "Nutzungsbedingungen");
    EXPECT_EQ(TextOf("TipPage/PrivacyBtn/txt"), "Datenschutz");
    EXPECT_EQ(TextAt("TipPage/tiptxt")->font, language.GetFont()->Pattern());
}

TEST_F(TipPageTest, LinksOpenAtOnceEvenWithTheGrownUpFlag) {
    // SetUp leaves this flag false, so without raising it the absent gate at the end would prove
    // nothing.
    SetChild(true);
    OpenTip();
    Tap("TipPage/ServiceBtn");
    Tap("TipPage/PrivacyBtn");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.sunnysalon.example/service-terms/",
                                                "https://www.sunnysalon.example/privacy-policy/"}));
    EXPECT_EQ(Find("ParentalGate"), nullptr);
    EXPECT_NE(Find("TipPage"), nullptr);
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

TEST_F(TipPageTest, NextWithoutAnOpenerStillCloses) {
    OpenTip();
    Tap("TipPage/NextBtn");
    EXPECT_EQ(Find("TipPage"), nullptr);
}

} // namespace
