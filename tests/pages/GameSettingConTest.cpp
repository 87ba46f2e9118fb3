/*
 * Drives the settings page by tapping objects found by path and compares what the player sees with
 * what the game recorded. The fixture's list of opened addresses carries the link tests: it must
 * stay empty while a gate waits and hold one address afterwards. Tests that want the gate call
 * SetChild before OpenSettings; without it a link opens directly. The later tests follow the
 * switches into AudioPlayer and a chosen language into texts, fonts and listeners, then close the
 * page. The audio player, language manager and configuration are shared objects, so changes to
 * them reach beyond the page.
 */
#include "SettingsPagesFixture.h"

#include "HeadlessWindow.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/IniFile.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "pages/OpenWebPage.h"

using namespace engine;

namespace {

class GameSettingConTest : public salon_test::SettingsPagesTest {
protected:
    static constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.sunnysalon.game";
    static constexpr const char* kPrivacy = "https://www.sunnysalon.example/privacy-policy/";
    static constexpr const char* kTerms = "https://www.sunnysalon.example/service-terms/";

    // Both checks go by object name in the live scene, so they notice a page that was opened or
    // destroyed by any route, not just through the page's own pointer.
    bool GateOpen() const { return Find("ParentalGate") != nullptr; }
    bool SettingsOpen() const { return Find("GameSetting") != nullptr; }
    // A missing object or toggle is recorded as a failure with its path and then read as off, so
    // the test carries on instead of crashing on a null pointer.
    bool IsOn(const std::string& path) const {
        SceneObject* object = Find(path);
        auto* toggle = object != nullptr ? object->GetComponent<ui::Toggle>() : nullptr;
        EXPECT_NE(toggle, nullptr) << path;
        return toggle != nullptr && toggle->IsOn();
    }
};

struct Link {
    const char* button;
    const char* url;
};
// Button names are relative to GameSetting/setting/setting/. The addresses are written out in full
// rather than built with OpenWebPage, so a mistake in its building of them shows up here.
const Link kLinks[] = {{"btn_evaluation", "https://play.google.com/store/apps/details?id=com.sunnysalon.game"},
                       {"btn_privacypolicy", "https://www.sunnysalon.example/privacy-policy/"},
                       {"btn_serviceTerms", "https://www.sunnysalon.example/service-terms/"}};

TEST_F(GameSettingConTest, WithoutTheGrownUpFlagLinksOpenAtOnce) {
    OpenSettings();
    for (const Link& link : kLinks) {
        // The list grows with each opened page. Clearing it lets the comparison below demand
        // exactly one entry, which also catches a link that opens twice.
        opened.clear();
        Tap(std::string("GameSetting/setting/setting/") + link.button);
        EXPECT_EQ(opened, std::vector<std::string>{link.url}) << link.button;
        EXPECT_FALSE(GateOpen()) << link.button;
    }
    EXPECT_TRUE(SettingsOpen());
}

TEST_F(GameSettingConTest, WithTheFlagARefusedGateOpensNothingAndLeavesTheSettings) {
    SetChild(true);
    GameSettingCon& settings = OpenSettings();
    // One settings page serves the three links in turn, so a gate that is left behind, or a link
    // still waiting from the round before, would upset the next round.
    for (const Link& link : kLinks) {
        Tap(std::string("GameSetting/setting/setting/") + link.button);
        EXPECT_TRUE(opened.empty()) << link.button << " opened before the gate";
        ASSERT_TRUE(GateOpen()) << link.button;
        EXPECT_EQ(Find("ParentalGate")->Parent(), canvas) << "the gate goes under the canvas";
        // The reference is taken while the gate exists. After the quit tap it tells whether that
        // very gate is gone, which a search by name alone could not.
        Ref<ParentalGate> gate = settings.parentalGate;
        Tap("ParentalGate/number/btn_quit");
        EXPECT_FALSE(gate.IsAlive()) << link.button;
        EXPECT_FALSE(GateOpen());
        EXPECT_TRUE(SettingsOpen());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(GameSettingConTest, WithTheFlagAPassedGateOpensTheWaitingLinkOnce) {
    SetChild(true);
    GameSettingCon& settings = OpenSettings();
    for (const Link& link : kLinks) {
        opened.clear();
        Tap(std::string("GameSetting/setting/setting/") + link.button);
        Ref<ParentalGate> gate = settings.parentalGate;
        ASSERT_TRUE(gate.IsAlive()) << link.button;
        // With 2020 the gate stays open and empties its entry. The emptying matters for the next
        // step: the entry holds four digits at most, so 1985 could not be typed after a leftover
        // 2020.
        TypeYear("2020");
        Tap("ParentalGate/number/btn_check");
        EXPECT_TRUE(opened.empty()) << "a child's year opens nothing";
        TypeYear("1985");
        Tap("ParentalGate/number/btn_check");
        // The address must be there once, although the check button was tapped twice: the first
        // check, with the refused year, must neither open the link nor use it up.
        EXPECT_EQ(opened, std::vector<std::string>{link.url}) << link.button;
        EXPECT_FALSE(gate.IsAlive());
        EXPECT_FALSE(GateOpen());
        EXPECT_TRUE(SettingsOpen());
    }
}

// A child's quick double tap on a link, with the mouse of a real (headless)
// window: the first tap opens the gate, and the second, made before the gate
// was ever drawn, must not type the key that appears under the finger.
TEST_F(GameSettingConTest, ADoubleTapOnALinkTypesNothingIntoTheGateItOpens) {
    SetChild(true);
    GameSettingCon& settings = OpenSettings();
    Window window;
    ASSERT_TRUE(salon_test::OpenHeadless(window));
    engine->Get<RenderSystem>().Attach(&window);
    // The scripted finger is taken away, because the taps in this test arrive as mouse events of
    // the window attached above.
    engine->Get<Input>().SetSource(nullptr);
    const Vec2 at = CentreOf(*Find("GameSetting/setting/setting/btn_privacypolicy"));
    // Canvas points count y upwards from the bottom, window pixels downwards from the top of a 720
    // pixel high window. A button at y 200 is therefore pressed at pixel y 520.
    const Vec2 pixel{at.x, 720 - at.y};
    auto tap = [&] {
        window.SimulateMouse(MouseAction::Press, pixel);
        window.SimulateMouse(MouseAction::Release, pixel);
    };
    // Events are pumped before the step, so a tap queued since the last frame is seen by the frame
    // that follows. Pumping afterwards would delay it by one frame and change the timing tested
    // here.
    auto runFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            window.PumpEvents();
            Step();
        }
    };
    tap();
    runFrames(1);
    // One frame has run since the first tap, so this one is already queued while the gate is
    // opening. The eight frames after it leave time for a wrongly accepted key to show in the
    // date.
    tap();
    runFrames(8);
    Ref<ParentalGate> gate = settings.parentalGate;
    ASSERT_TRUE(gate.IsAlive());
    EXPECT_EQ(gate->date, "") << "the second tap, queued before the gate was drawn";
    // A child's double tap a fifth of a second apart: the gate is drawn by then,
    // but the second tap is still the one that opened it.
    runFrames(6);
    // The gate has now been up for several frames, so being drawn is no longer what holds the tap
    // back; the settling time has to do it.
    tap();
    runFrames(4);
    EXPECT_EQ(gate->date, "") << "a tap this soon after the gate shows types nothing";

    // The settling time is turned into frames at 60 a second. The cast rounds down, but the 19
    // frames already run since the first tap more than make up for the lost fraction.
    runFrames(static_cast<int>(ParentalGate::kSettleSeconds * 60));
    tap();
    runFrames(4);
    // The length is compared and not the digit, since which key lies under the privacy button
    // depends on the layout of both pages.
    EXPECT_EQ(gate->date.size(), 1u) << "a tap made once the gate is shown types the key under the finger";
    EXPECT_TRUE(opened.empty());
    // The window is local to this test while the engine belongs to the fixture, so the renderer
    // has to let go of it before it is destroyed.
    engine->Get<RenderSystem>().Attach(nullptr);
}

TEST_F(GameSettingConTest, LinksUseTheHostsOfTheSettingsFile) {
    SalonConfig::Current().Read(IniFile::Parse("[web]\nsite_host = salon.test\nstore_host = store.test\n"));
    // The ampersand would start a new query parameter if it went into the address as it is. It has
    // to come out as %26, so that the whole id stays one value.
    GameManager::Instance()->bundleID = "org.salon&x";
    EXPECT_EQ(OpenWebPage::StoreUrl(), "https://store.test/store/apps/details?id=org.salon%26x");
    EXPECT_EQ(OpenWebPage::PrivacyPolicyUrl(), "https://salon.test/privacy-policy/");
    EXPECT_EQ(OpenWebPage::ServiceTermsUrl(), "https://salon.test/service-terms/");

    LogCapture log;
    // An empty host, a host that brings its own path and query, and one with a space: none of them
    // may become the front of an address.
    for (const char* bad : {"", "evil.test/path?", "a b"}) {
        SalonConfig::Current().siteHost = bad;
        OpenWebPage::instance().OpenPrivacyPolicy();
    }
    GameManager::Instance()->bundleID = "";
    OpenWebPage::instance().OpenEvaluationAppstore();
    OpenWebPage::instance().OpenPage("");
    // The message after the check is evaluated on failure alone, so front() is not called on the
    // empty list of a passing run.
    EXPECT_TRUE(opened.empty()) << opened.front();
    EXPECT_TRUE(log.Contains("not a host name")) << log.Text();
}

TEST_F(GameSettingConTest, SwitchesShowAndSetTheAudioSwitches) {
    AudioPlayer& audio = AudioPlayer::Instance();
    // Sound is switched off before the page opens. A page that merely showed its toggles in their
    // default state, without asking the player, would then be caught.
    audio.SetOnSound(false);
    OpenSettings();
    EXPECT_TRUE(IsOn("GameSetting/setting/setting/toggle_music"));
    EXPECT_FALSE(IsOn("GameSetting/setting/setting/toggle_sound"));
    EXPECT_TRUE(IsOn("GameSetting/setting/setting/toggle_voice"));

    struct Switch {
        const char* name;
        // A pointer to the getter lets one loop read three different switches of the same player.
        bool (AudioPlayer::*state)() const;
    };
    const Switch switches[] = {{"toggle_music", &AudioPlayer::OnBgMusic},
                               {"toggle_sound", &AudioPlayer::OnSound},
                               {"toggle_voice", &AudioPlayer::OnVoice}};
    for (const Switch& s : switches) {
        const std::string path = std::string("GameSetting/setting/setting/") + s.name;
        // The expected values follow from the starting state, so both directions are covered:
        // sound goes off, on, off, while music and voice go on, off, on.
        const bool before = (audio.*s.state)();
        Tap(path);
        EXPECT_EQ((audio.*s.state)(), !before) << s.name;
        EXPECT_EQ(IsOn(path), !before) << s.name;
        Tap(path);
        EXPECT_EQ((audio.*s.state)(), before) << s.name;
    }
}

TEST_F(GameSettingConTest, ChoosingALanguageRefreshesTheTextsAndTellsTheListeners) {
    GameSettingCon& settings = OpenSettings();
    int told = 0;
    std::string toldIn;
    settings.onLanguageChanged.Add([&] {
        ++told;
        // The language is read inside the listener, which proves that the manager had already
        // switched when the listeners were told. Reading it after the tap would not show the
        // order.
        toldIn = LanguageManager::Instance().GetLanguageName();
    });
    const std::string at = "GameSetting/setting/setting/";
    EXPECT_EQ(TextOf(at + "btn_evaluation/txt_evaluation"), "Rate Us");
    EXPECT_FALSE(Find(at + "chooseLanguage")->ActiveSelf());

    Tap(at + "btn_chooselanguage");
    ASSERT_TRUE(Find(at + "chooseLanguage")->ActiveSelf());
    Tap(at + "chooseLanguage/Korean");
    EXPECT_EQ(LanguageManager::Instance().GetLanguageName(), "Korean");
    EXPECT_FALSE(Find(at + "chooseLanguage")->ActiveSelf()) << "choosing hides the chooser";
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldIn, "Korean");
    const std::pair<const char*, const char*> texts[] = {
        {"btn_chooselanguage/txt_chooselanguage", "한국어"},
        {"btn_evaluation/txt_evaluation", "평가하기"},
        {"btn_serviceTerms/txt_serviceTerms", "이용약관"},
        {"btn_privacypolicy/txt_privacypolicy", "개인정보 처리방침"},
    };
    // The font is taken after the switch. Each text must have moved to it along with its new
    // words, or the Korean could be set in a font chosen for another language.
    const std::string korean = LanguageManager::Instance().GetFont()->Pattern();
    for (const auto& [path, shown] : texts) {
        EXPECT_EQ(TextOf(at + path), shown) << path;
        EXPECT_EQ(TextAt(at + path)->font, korean) << path;
    }
    // The page's own table is keyed by the English text. A missing key gives the empty default and
    // so fails the comparison.
    EXPECT_EQ(settings.UIjsondata.value("Rate Us", ""), "평가하기");

    // The chooser lies over the language button, so it has a close button of its own;
    // it marks the language in use, and only that one.
    Tap(at + "btn_chooselanguage");
    EXPECT_FALSE(OnTop(*Find(at + "btn_chooselanguage")));
    for (const std::string& name : LanguageManager::LanguageNames()) {
        SceneObject* tick = Find(at + "chooseLanguage/" + name + "/current");
        ASSERT_NE(tick, nullptr) << name;
        EXPECT_EQ(tick->ActiveSelf(), name == "Korean") << name;
    }
    Tap(at + "chooseLanguage/btn_back");
    EXPECT_FALSE(Find(at + "chooseLanguage")->ActiveSelf());
    // Closing the chooser with its back button is not a choice, so the count stays at the one from
    // picking Korean.
    EXPECT_EQ(told, 1);
}

TEST_F(GameSettingConTest, TheChooserNamesEveryLanguageInItsOwnWordsAndScript) {
    OpenSettings();
    LanguageManager& language = LanguageManager::Instance();
    const std::string chooser = "GameSetting/setting/setting/chooseLanguage/";
    Tap("GameSetting/setting/setting/btn_chooselanguage");
    for (const std::string& name : LanguageManager::LanguageNames()) {
        ui::Text* label = TextAt(chooser + name + "/txt");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(OnTop(*Find(chooser + name))) << name;
        // The language changes behind the page's back, and the label is compared with that
        // language's own word for it. The label was filled in while another language was current,
        // so it must not depend on the current one.
        language.setLangeuage(name);
        EXPECT_EQ(label->text, language.GetTargetStr("Language")) << name;
        // The glyphs are looked for in the label's own font, because a font that suits the current
        // language may lack the script of another one in the list.
        EXPECT_TRUE(Font::Find(label->font)->HasGlyphs(label->text)) << name << " in " << label->font;
    }
}

TEST_F(GameSettingConTest, AnUnknownLanguageButtonChangesNothing) {
    GameSettingCon& settings = OpenSettings();
    int told = 0;
    settings.onLanguageChanged.Add([&] { ++told; });
    SceneObject& stray = canvas->CreateChild("Klingon");
    LogCapture log;
    // The handler is called directly with an object of that name, since the chooser has no such
    // button to tap. The language, the listeners and the log then show that the name was turned
    // down.
    settings.LanguageBtnClick(&stray);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageName(), "English");
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(log.Contains("Klingon")) << log.Text();
}

TEST_F(GameSettingConTest, QuitDropsTheLanguageListenersAndCloses) {
    GameSettingCon& settings = OpenSettings();
    int told = 0;
    settings.onLanguageChanged.Add([&] { ++told; });
    settings.QuitBtnClick(Find("GameSetting/setting/QuitBtn"));
    // The listeners must be gone as soon as the handler returns. The page itself goes with the
    // next step, so this is the last moment at which settings may be used.
    EXPECT_TRUE(settings.onLanguageChanged.IsEmpty());
    Step();
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(told, 0);

    // The first half called the handler itself. A second page is opened to show that the button is
    // really connected to it.
    OpenSettings();
    Tap("GameSetting/setting/QuitBtn");
    EXPECT_FALSE(SettingsOpen()) << "the close button closes the page";
}

TEST_F(GameSettingConTest, ClosingTheSettingsTakesAnOpenGateAlong) {
    SetChild(true);
    GameSettingCon& settings = OpenSettings();
    Tap("GameSetting/setting/setting/btn_privacypolicy");
    ASSERT_TRUE(GateOpen());
    // The gate hangs under the canvas and not under the settings page, so destroying the page
    // would not take it along by itself; the closing has to deal with it.
    settings.QuitBtnClick(nullptr);
    Step(2);
    EXPECT_FALSE(GateOpen());
    EXPECT_TRUE(opened.empty());
}

} // namespace
